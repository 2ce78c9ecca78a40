// Settings keywords: manual extents, axis inversion, plot size, ticks, tick labels, margins, multiple axes, the
// notes and the number formats of the axes.
#include <cstring>

#include "files/keyword_context.h"
#include "files/line_forms.h"
#include "files/note_text.h"
#include "files/saved_notes.h"
#include "support/number_text.h"

// Writes the settings that place and scale the axes, then the notes, then the number formats, in
// the order in which kv_WriteScaleNoteKeywords calls its helpers. Each helper reads the document
// through the KeywordContext and decides from mode fields and from c.xy() or c.three_d() which
// entries apply and how many values they carry. Notes come from kv_SavedNotes rather than straight
// from the document, because that list also holds the keys of vector curves. Keywords with text or
// lists put their extra lines directly behind them through c.unit.
inline namespace kv_files {

namespace {

void WriteManualExtents(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  // The flags are bits: 1 for X, 2 for Y, 4 for Z. A value of 3 writes X and Y only.
  if (d.ManualScaleFlags == 0) return;
  if (d.ManualScaleFlags & 1) c.Entry("ManualScaleX", kv_FormatC("%.12g,%.12g", d.ManualXLow, d.ManualXHigh));
  if (d.ManualScaleFlags & 2) {
    c.Entry("ManualScaleY", kv_FormatC("%.12g,%.12g", d.ManualYLow[1], d.ManualYHigh[1]));
    // The second Y axis uses the same keyword again, so only the order of the two entries tells
    // the axes apart.
    if (c.xy() && d.YAxisType == 2)
      c.Entry("ManualScaleY", kv_FormatC("%.12g,%.12g", d.ManualYLow[2], d.ManualYHigh[2]));
  }
  if ((d.ManualScaleFlags & 4) && c.three_d())
    c.Entry("ManualScaleZ", kv_FormatC("%.12g,%.12g", d.ManualZLow, d.ManualZHigh));
}

void WriteTicksAndSize(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  bool three = c.three_d();
  if (c.xy() && d.InvertAxis != 0) c.Entry("Invert Axis", kv_FormatC("%d", d.InvertAxis));
  if (d.UserSize != 0) c.Entry("Manual Size", kv_FormatC("%.4g,%.4g", d.PlotWidth, d.PlotHeight));
  // Methods 1 and 2 exclude each other; with another TickMethod neither ticks entry is written.
  if (d.TickMethod == 1)
    c.Entry("NumTicks",
            three ? kv_FormatC("%d,%d,%d", d.Settled.NumTicks[1], d.Settled.NumTicks[2], d.Settled.NumTicks[3])
                  : kv_FormatC("%d,%d", d.Settled.NumTicks[1], d.Settled.NumTicks[2]));
  if (d.TickMethod == 2)
    c.Entry("TickInterval", three ? kv_FormatC("%.12g,%.12g,%.12g", d.Settled.TickInterval[1],
                                               d.Settled.TickInterval[2], d.Settled.TickInterval[3])
                                  : kv_FormatC("%.12g,%.12g", d.Settled.TickInterval[1], d.Settled.TickInterval[2]));
  if (three && (d.LabelDir[1] != 0 || d.LabelDir[2] != 0 || d.LabelDir[3] != 0))
    c.Entry("LabelDir", kv_FormatC("%d,%d,%d", d.LabelDir[1], d.LabelDir[2], d.LabelDir[3]));
  // LabelDir[3] is not looked at here, so a direction set for the third axis alone writes nothing
  // outside 3D.
  if (!three && (d.LabelDir[1] != 0 || d.LabelDir[2] != 0))
    c.Entry("LabelDir", kv_FormatC("%d,%d", d.LabelDir[1], d.LabelDir[2]));
  if (d.UseMargins != 0)
    c.Entry("Margins", kv_FormatC("%.4g,%.4g,%.4g,%.4g", d.Margins[1], d.Margins[2], d.Margins[3], d.Margins[4]));
}

void WriteMultipleAxes(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (!c.xy()) return;
  if (d.DataProcessMode == 0 && d.YAxisType == 1) {
    c.Entry("Multiple Axes", " 1");
    c.unit.Line(kv_FormatC("%.16g,%.16g", d.YPoly1, d.YPoly2));
  } else if (d.DataProcessMode == 0 && d.YAxisType == 2) {
    c.Entry("Multiple Axes", " 2");
    // kv_WriteGroupedLines writes no line for a count of 0; the empty line keeps at least one line
    // behind the keyword.
    if (c.curves == 0) c.unit.Line("");
    // No separator is needed because each number fills two columns: axes 1, 2, 1 become " 1 2 1".
    // With 45 curves the lines hold 20, 20 and 5.
    kv_WriteGroupedLines(c.unit, c.curves, 20, "", [&d](int k) { return kv_FieldInt(d.AxisNum[k], 2); });
  }
  if ((d.XAxisMode != 0 || d.YAxisType != 0) && d.GridType != 0)
    c.Entry("IndependentTicks", kv_FieldInt(d.IndependentTicks, 2));
}

// Writes the note when it has text; returns true when it was written with an arrow.
bool WriteNote(KeywordContext &c, const NoteRecord &note) {
  // False here also means no arrow, so a note without text cannot cause the NoteArrows entry.
  if ((note.Flags & kNoteHasText) == 0 || note.Text[0] == '\0') return false;
  if (c.three_d())
    c.Entry("Note3D",
            kv_FormatC("%.12g,%.12g,%.12g,%d,%d,%d,%.12g,%.12g,%.12g,%d", note.PosX, note.PosY, note.PosZ, note.Flags,
                       note.Anchor, note.TabStops, note.ArrowX, note.ArrowY, note.ArrowZ, note.Background));
  else if (note.CurveLink == 0)
    c.Entry("NoteV3", kv_FormatC("%.12g,%.12g,%d,%d,%d,%.12g,%.12g,%d", note.PosX, note.PosY, note.Flags, note.Anchor,
                                 note.TabStops, note.ArrowX, note.ArrowY, note.Background));
  else
    c.Entry("NoteV4",
            kv_FormatC("%.12g,%.12g,%d,%d,%d,%.12g,%.12g,%d,%d", note.PosX, note.PosY, note.Flags, note.Anchor,
                       note.TabStops, note.ArrowX, note.ArrowY, note.Background, note.CurveLink));
  // Every line but the last ends with a backslash and n, which shows that the text goes on.
  for (const std::string &line : kv_NoteTextLines(note.Text, sizeof note.Text)) c.unit.Line(line);
  return (note.Flags & kNoteArrow) != 0;
}

void WriteButtonText(KeywordContext &c, const NoteRecord &note) {
  std::string text(note.ButtonText, strnlen(note.ButtonText, sizeof note.ButtonText));
  // For a text of blanks alone find_last_not_of gives npos, and adding 1 wraps to 0, so trimmed is
  // empty. Such a text is still written, while "Note" with trailing blanks is not.
  std::string trimmed = text.substr(0, text.find_last_not_of(' ') + 1);
  if (text.empty() || trimmed == "Note") return;
  c.Entry("NoteButtonEx", kv_FieldInt(note.Number, 4));
  c.unit.Line(text);
}

void WriteNotes(KeywordContext &c) {
  bool arrows = false;
  for (const NoteRecord &note : kv_SavedNotes(c.doc)) {
    // WriteNote stands on the left of the || on purpose: the other way round, no note after the
    // first one with an arrow would be written.
    arrows = WriteNote(c, note) || arrows;
    WriteButtonText(c, note);
  }
  const PlotDocument &d = c.doc;
  // The arrow sizes belong to the document, so they are written once, after all notes.
  if (arrows)
    c.Entry("NoteArrows", kv_FormatC("%d,%d,%d", d.NoteArrowHeadHeight, d.NoteArrowHeadWidth, d.NoteArrowLineWidth));
}

void WriteNumberFormats(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  c.Entry("NumberFormats", kv_FormatC("%d,%d", d.NumberFormatX, d.NumberFormatY));
  if (c.three_d()) c.Entry("NumberFormatZ", kv_FormatC("%d", d.NumberFormatZ));
  if (!c.xy()) return;
  // In an XY document NumberFormatZ holds the format of the second X axis. It is written only when
  // it differs from the first: formats 1 and 3 give NumberFormatX2 "3", 1 and 1 give nothing.
  if (d.XAxisMode != 0 && d.NumberFormatZ != d.NumberFormatX)
    c.Entry("NumberFormatX2", kv_FormatC("%d", d.NumberFormatZ));
  if (d.YAxisType != 0 && d.NumberFormatY2 != d.NumberFormatY)
    c.Entry("NumberFormatY2", kv_FormatC("%d", d.NumberFormatY2));
}

}  // namespace

void kv_WriteScaleNoteKeywords(KeywordContext &c) {
  WriteManualExtents(c);
  WriteTicksAndSize(c);
  WriteMultipleAxes(c);
  WriteNotes(c);
  WriteNumberFormats(c);
}

}  // namespace kv_files
