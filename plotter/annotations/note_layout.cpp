#include "annotations/note_layout.h"

#include <algorithm>
#include <cmath>

#include "annotations/data_places.h"
#include "annotations/note_lines.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"
#include "text/note_chain.h"

inline namespace kv_annotations {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
// The single-precision bounds of a plot fraction that still counts as inside the plot rectangle.
const double kInsideLow = static_cast<double>(-0.00001f), kInsideHigh = static_cast<double>(1.00001f);

// A plot-space coordinate: fractions of low..high inside, steps of unit beyond either edge.
int32_t PlotSpace(double f, double low, double high, int unit) {
  const double rl = std::round(low), rh = std::round(high);
  if (f < kInsideLow) return kv_TruncatedPlotCoordinate(rl + f * unit);
  if (f > kInsideHigh) return kv_TruncatedPlotCoordinate(rh + (f - 1) * unit);
  return kv_TruncatedPlotCoordinate(rl + f * (high - low));
}

// Moves the rectangle so that the anchor point lies where its anchor bits say, for a box of w x h.
void ApplyAnchor(NoteRecord &note, int w, int h) {
  const int dx = (note.Anchor & 3) == 1 ? w / 2 : (note.Anchor & 3) == 2 ? w : 0;
  const int dy = (note.Anchor & 12) == 4 ? h / 2 : (note.Anchor & 12) == 8 ? h : 0;
  note.Left -= dx, note.Right -= dx;
  note.Top -= dy, note.Bottom -= dy;
}

}  // namespace

void kv_NotePositionToDevice(const PlotDocument &doc, NoteRecord &note, const View3DProjection *view) {
  if ((note.Flags & kNoteDataSpace) == 0) {
    const double *r = doc.Drawn.PlotRect;
    note.Left = PlotSpace(note.PosX, r[kX0], r[kX1], doc.Drawn.FontCharWidth[kFontNumbers]);
    note.Top = PlotSpace(note.PosY, r[kY1], r[kY0], doc.Drawn.FontLineHeight[kFontNumbers]);
    return;
  }
  const POINT p = kv_DataToDevice(doc, view, note.PosX, note.PosY, note.PosZ);
  note.Left = p.x, note.Top = p.y;
}

HFONT kv_NoteFont(const PlotDocument &doc, const NoteRecord &note, bool &owned) {
  HFONT font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontNote]);
  owned = false;
  if ((note.Flags & kNoteVertical) == 0) return font;
  LOGFONTA lf{};
  if (GetObjectA(font, sizeof lf, &lf) == 0) return font;
  lf.lfEscapement = lf.lfOrientation = 900;
  HFONT turned = CreateFontIndirectA(&lf);
  if (turned == nullptr) return font;
  owned = true;
  return turned;
}

void kv_LayoutNote(const NoteOutput &out, NoteRecord &note) {
  const PlotDocument &doc = out.doc;
  if ((note.Flags & kNoteHasText) == 0) {
    note.Left = note.Right = static_cast<int32_t>(doc.Drawn.PlotRect[kX0]);
    note.Top = note.Bottom = static_cast<int32_t>(doc.Drawn.PlotRect[kY1]);
    return;
  }
  kv_NotePositionToDevice(doc, note, out.view);
  if ((note.Flags & kNoteButton) != 0) {
    RECT client{};
    GetClientRect(kv_HandleFrom<HWND>(note.ButtonWindow), &client);
    note.Right = note.Left + client.right;
    note.Bottom = note.Top + client.bottom;
    if (note.Anchor != 0) ApplyAnchor(note, client.right + 1, client.bottom + 1);
    return;
  }
  const int cw7 = doc.Drawn.FontCharWidth[kFontNote], lh7 = doc.Drawn.FontLineHeight[kFontNote];
  const bool vertical = (note.Flags & kNoteVertical) != 0;
  POINT pen{note.Left + cw7, note.Top + lh7 / 2};
  note.Right = pen.x, note.Bottom = pen.y;
  SetTextAlign(out.target, TA_LEFT | TA_TOP);
  if (out.reference != out.target) SetTextAlign(out.reference, TA_LEFT | TA_TOP);
  kv_NoteLines(out, note, pen, POINT{0, 0}, kAlignStart, 0, [&](POINT at, SIZE s) {
    if (vertical)
      note.Bottom = std::max<int32_t>(note.Bottom, at.y + s.cx + cw7);
    else
      note.Right = std::max<int32_t>(note.Right, at.x + s.cx + cw7);
  });
  if (out.context.device.kind == kOutputEnhMetafile) note.Right += cw7;
  if (vertical)
    note.Right = pen.x + lh7 / 2;
  else
    note.Bottom = pen.y + lh7 / 2;
  if (note.Anchor != 0) ApplyAnchor(note, note.Right - note.Left, note.Bottom - note.Top);
}

void kv_LayoutNotes(const NoteOutput &out) {
  kv_ForEachNote(out.doc, [&out](NoteRecord &note, uint32_t) { kv_LayoutNote(out, note); });
}

}  // namespace kv_annotations
