// Writing a settings file, section by section in the order a new file holds them.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/font_line.h"
#include "files/saved_notes.h"
#include "files/settings_file.h"
#include "files/settings_section.h"
#include "files/stat_values.h"
#include "support/io_messages.h"
#include "support/messages.h"
#include "support/number_text.h"
#include "support/status_bar.h"
#include "support/frame_link.h"
#include "support/program_setup.h"
#include "documents/scale_type_names.h"

// Saves one plot document, with some program-wide settings, as a settings file. Each section has
// its own builder, which fills a SettingsSection with key and value texts, and kv_SaveSettingsFile
// builds and commits the sections one after another in a fixed order. The first commit that fails
// ends the chain, so the sections after it are neither built nor written. Format, Fonts and
// Contour take the document as non-const because building them also changes some of its fields.
// Curve, label, picture and reference line arrays are read from index 1, and their counts are
// clamped to the array limits before the loops.
inline namespace kv_files {

namespace {

using Mode = SettingsSection::Mode;

std::string Dec(int value) { return kv_FormatC("%d", value); }
// Six significant digits, so 0.12345678 is written as 0.123457. Values that need more digits go
// through Real12.
std::string Real(double value) { return kv_FormatC("%g", value); }
std::string Real12(double value) { return kv_FormatC("%.12g", value); }
// The cast gives %x the unsigned argument it requires; a negative value comes out as its two's
// complement bits, -1 as 0xffffffff.
std::string Hex32(int32_t value) { return kv_FormatC("0x%08x", static_cast<uint32_t>(value)); }
// Only the low 16 bits are kept, so -5 is written as 0xFFFB; the sign has to be restored from bit
// 15 when the value is read.
std::string Hex16(int32_t value) { return kv_FormatC("0x%04X", static_cast<unsigned>(value) & 0xFFFFu); }
// Any bit counts, so callers can pass a masked flag word: a result of 4 is written as 1, not 4.
std::string Flag(int value) { return value != 0 ? "1" : "0"; }
// The fixed-width integer fields; a value wider than the field is written whole.
std::string Int4(int value) { return kv_FormatC("%4d", value); }
// Three digits with leading zeros, so ("LineType", 7) gives LineType007; TextKey pads to two
// digits instead, as in Legend07.
std::string CurveKey(const char *stem, int k) { return kv_FormatC("%s%03d", stem, k); }
std::string TextKey(const char *stem, int k) { return kv_FormatC("%s%02d", stem, k); }

// strnlen keeps the read inside the field even when the text fills it and leaves no NUL.
std::string NulText(const char *field, size_t size) { return std::string(field, strnlen(field, size)); }

// A text field is empty when it holds only blanks, or a NUL followed by blanks.
bool BlankText(const char *field, size_t size) {
  // The scan covers the whole field and does not stop at a NUL, so a character left behind one
  // still counts as text.
  for (size_t i = 0; i < size; ++i)
    if (field[i] != ' ' && field[i] != '\0') return false;
  return true;
}

// The length of a path without trailing blanks, up to its NUL.
size_t PathLength(const char *path, size_t size) {
  // The NUL is looked for first, then blanks are dropped backwards from it: "ab  " gives 2 and a
  // field of blanks gives 0.
  size_t length = strnlen(path, size);
  while (length > 0 && path[length - 1] == ' ') --length;
  return length;
}

SettingsSection Styles(const PlotDocument &d) {
  SettingsSection s("Styles", Mode::Replace);
  // A count outside the range would run the loops below past the per-curve arrays; a negative
  // count gives no curve keys at all.
  const int curves = std::clamp(d.NumCurves, 0, kMaxCurves);
  if (d.DocumentKind == kKindXY)
    for (int k = 1; k <= curves; ++k) s.Put(CurveKey("LineType", k), Hex32(d.LineType[k]));
  for (int k = 1; k <= curves; ++k) s.Put(CurveKey("SymbolType", k), Hex32(d.SymbolType[k]));
  for (int k = 1; k <= curves; ++k) s.Put(CurveKey("LineWidth", k), Real(d.LineWidth[k]));
  s.Put("MinorGridLineWidth", Real(d.MinorGridLineWidth));
  s.Put("MajorGridLineWidth", Real(d.MajorGridLineWidth));
  s.Put("AxisLineWidth", Real(d.AxisLineWidth));
  s.Put("SymbolClip", Dec(d.SymbolClip));
  s.Put("OutlineSymbols", Dec(d.OutlineSymbols));
  for (int k = 1; k <= curves; ++k) s.Put(CurveKey("SymbolOpacity", k), Dec(d.SymbolOpacity[k]));
  for (int k = 1; k <= curves; ++k) s.Put(CurveKey("SymbolSize", k), Real(d.SymbolSize[k]));
  s.Put("symbol units", Dec(d.SymbolUnits));
  s.Put("MajorGridLineType", Dec(d.MajorGridLineType));
  s.Put("MinorGridLineType", Dec(d.MinorGridLineType));
  // The same field as OutlineSymbols above, written under a second key; a change to one line
  // belongs in both.
  s.Put("symbol outlines", Dec(d.OutlineSymbols));
  s.Put("symbolfillbackground", Dec(d.symbolfillbackground));
  s.Put("TickLength", Dec(d.TickLength));
  s.Put("MinorTickLength", Dec(d.MinorTickLength));
  s.Put("TickOptions", Dec(d.TickOptions));
  // The array is written from its last element to its first, so the first number of the value is
  // element 2.
  s.Put("PointLabelLeader",
        kv_FormatC("%d,%d,%d", d.PointLabelLeader[2], d.PointLabelLeader[1], d.PointLabelLeader[0]));
  // Width comes before height here, while notearrows in PutNotes writes height before width from
  // the same fields; each key has its own order.
  s.Put("NoteLeader", kv_FormatC("%d,%d,%d", d.NoteArrowHeadWidth, d.NoteArrowHeadHeight, d.NoteArrowLineWidth));
  return s;
}

void PutNotes(SettingsSection &s, const PlotDocument &d) {
  int written = 0;
  bool arrows = false;
  for (const NoteRecord &note : kv_SavedNotes(d)) {
    // A note is left out when its text flag is off, its text is empty, or the text has no NUL
    // within the field. The last test is also what allows note.Text to be passed as a plain C
    // string below.
    if ((note.Flags & kNoteHasText) == 0 || strnlen(note.Text, sizeof note.Text) == sizeof note.Text ||
        note.Text[0] == '\0')
      continue;
    // Numbers count the notes written, not their places in the list, so keys stay without gaps: if
    // the second of three notes is skipped, the third becomes note2.
    ++written;
    s.Put(
        kv_FormatC("noteparams%d", written),
        kv_FormatC("%.12g,%.12g,%.12g,%d,%d,%d,%.12g,%.12g,%.12g,%d,%d", note.PosX, note.PosY, note.PosZ, note.Flags,
                   note.Anchor, note.TabStops, note.ArrowX, note.ArrowY, note.ArrowZ, note.Background, note.CurveLink));
    s.Put(kv_FormatC("note%d", written), note.Text);
    arrows = arrows || (note.Flags & kNoteArrow) != 0;
  }
  // One arrow shape serves the whole document, so it is written once, and only if at least one of
  // the notes written has an arrow.
  if (arrows)
    s.Put("notearrows", kv_FormatC("%d,%d,%d", d.NoteArrowHeadHeight, d.NoteArrowHeadWidth, d.NoteArrowLineWidth));
}

SettingsSection Labels(const PlotDocument &d) {
  SettingsSection s("Labels", Mode::Merge);
  s.PutText("Title1", d.Title1);
  s.PutText("Title2", d.Title2);
  s.PutText("Title3", d.Title3);
  s.PutText("Title4", d.Title4);
  s.PutText("XAxis", d.XAxis);
  s.PutText("YAxis1", d.YAxis[1]);
  s.PutText("YAxis2", d.YAxis[2]);
  s.PutText("Legend00", d.Lname);
  // Legends and curve labels go through all kMaxCurves slots, not just the curves in use, unlike
  // the per-curve keys of Styles.
  for (int k = 1; k <= kMaxCurves; ++k) s.PutText(TextKey("Legend", k), d.Legend[k]);
  for (int k = 1; k <= kMaxCurves; ++k) s.PutText(TextKey("Label", k), d.CurveLabel[k]);
  PutNotes(s, d);
  int written = 0;
  const int labels = std::clamp(d.NumAxisTextLabels, 0, kMaxAxisTextLabels);
  for (int i = 1; i <= labels; ++i) {
    const AxisTextLabel &label = d.AxisTextLabels[i];
    if (BlankText(label.Text, sizeof label.Text)) continue;
    // Blank labels use up no number, so xylabel and xylabeltext keys run from 1 without gaps and
    // always come in pairs.
    ++written;
    s.Put(kv_FormatC("xylabel%d", written), kv_FormatC("%g,%d,%d", label.Value, label.Axis, label.Offset));
    s.Put(kv_FormatC("xylabeltext%d", written), NulText(label.Text, sizeof label.Text));
  }
  return s;
}

void PutGrainSizes(SettingsSection &s, const PlotDocument &d) {
  s.Put("GrainSizeOpts", Dec(d.GrainSizeOpts));
  s.Put("GrainSizeOther", Dec(d.GrainSizeOther));
  s.Put("GrainSizeOptsEx", Dec(d.GrainSizeOptsEx));
  // These classes come from a program-wide table, so the values do not depend on which document is
  // saved.
  for (int k = 1; k <= kUserGrainSizeClasses; ++k) {
    const UserGrainSize &grain = g_UserGrainSizes[k];
    std::string name = NulText(grain.Description, sizeof grain.Description);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // Something must follow the comma: a class of size 0.5 named "Silt" gives "0.5,Silt", and one
    // without a name gives "0.5, ".
    if (name.empty()) name = " ";
    s.Put(kv_FormatC("UserGrainSize%d", k), kv_FormatC("%g,", grain.Size) + name);
  }
}

void PutScaleOptions(SettingsSection &s, PlotDocument &d) {
  // Only the options of the current scale type are put; a type without options of its own adds no
  // key.
  switch (d.ScaleType) {
    case kGrainSizeScale: PutGrainSizes(s, d); break;
    case kPolarScale:
      // The angle unit is also carried as bit 0x400 of the options, and it is set in the document
      // itself, not just in the text: with unit 1, options of 3 become 1027.
      if (d.PolarAngleUnit == 1) d.PolarOptions |= 0x400;
      s.Put("PolarOptions", Dec(d.PolarOptions));
      break;
    case kBarChartScale:
      s.Put("BarChartOptions", Dec(d.BarChartOptions));
      s.Put("BarWidth", Real(d.BarWidth));
      s.Put("BarGroupWidth", Real(d.BarGroupWidth));
      break;
    case kTripartiteScale: s.Put("TripartiteOptions", Dec(d.TripartiteOptions)); break;
    case kTriangleScale:
      s.Put("TriangleOptions", Dec(d.TriangleOptions));
      s.Put("TriangleClassColor", Hex32(d.TriangleClassColor));
      break;
    // The five probability scales share one flag word and one key.
    case kLinearProbabilityScale:
    case kLogProbabilityScale:
    case kProbabilityLinearScale:
    case kProbabilityLogScale:
    case kProbabilityProbabilityScale: s.Put("ProbabilityOptions", Dec(d.ProbabilityFlags)); break;
    default: break;
  }
}

void PutPictures(SettingsSection &s, const PlotDocument &d) {
  const BackgroundImage &bg = d.Background;
  // The background needs both a loaded image and a path of at least two characters; otherwise
  // neither of its keys is put.
  if (bg.ImageHandle != 0 && PathLength(bg.ImagePath, sizeof bg.ImagePath) > 1) {
    s.Put("BgImage", NulText(bg.ImagePath, sizeof bg.ImagePath));
    s.Put("BgImageParmsEx", kv_FormatC("%d,%d,%d,%d,%d,%d,%d", bg.ImageFlags, bg.CropX1, bg.CropY1, bg.CropX2,
                                       bg.CropY2, bg.Opacity, bg.TransparentColor));
  }
  int written = 0;
  const int pictures = std::clamp(d.NumPlacedImages, 0, kMaxPlacedImages);
  for (int i = 1; i <= pictures; ++i) {
    const PlacedImage &image = d.Settled.PlacedImages[i];
    if (PathLength(image.ImagePath, sizeof image.ImagePath) <= 1) continue;
    // Skipped pictures use up no number, and Image and ImageParms of one picture carry the same
    // one.
    ++written;
    s.Put(TextKey("Image", written), NulText(image.ImagePath, sizeof image.ImagePath));
    s.Put(TextKey("ImageParms", written), kv_FormatC("%d,%g,%g,%g,%g", image.ImageFlags, image.ImageX, image.ImageY,
                                                     image.ImageWidth, image.ImageHeight));
  }
}

SettingsSection Format(PlotDocument &d) {
  SettingsSection s("Format", Mode::Merge);
  // Two values share one number: the scale type in the low byte and the polar angle unit in the
  // byte above. Type 3 with unit 1 gives 259, written right-aligned in six columns. A scale type
  // above 255 would run into the unit's bits.
  const int scaling = static_cast<int16_t>(d.ScaleType | (d.PolarAngleUnit << 8));
  s.Put("scaling", kv_FormatC("%6d", scaling));
  s.Put("unit conversion 1", Real(d.Settled.UnitConversion1));
  s.Put("unit conversion 2", Real(d.Settled.UnitConversion2));
  s.PutText("unit label 1", d.Settled.UnitLabel1);
  s.PutText("unit label 2", d.Settled.UnitLabel2);
  s.Put("gridtype", Int4(d.GridType));
  s.Put("UserSize", Dec(d.UserSize));
  s.Put("width", kv_FieldGeneral14(d.PlotWidth));
  s.Put("TickMethod", Dec(d.TickMethod));
  s.Put("DeltaX", Real12(d.Settled.TickInterval[1]));
  s.Put("DeltaY", Real12(d.Settled.TickInterval[2]));
  s.Put("DeltaZ", Real12(d.Settled.TickInterval[3]));
  s.Put("height", kv_FieldGeneral14(d.PlotHeight));
  s.Put("XTicks", Int4(d.Settled.NumTicks[1]));
  s.Put("YTicks", Int4(d.Settled.NumTicks[2]));
  s.Put("ZTicks", Int4(d.Settled.NumTicks[3]));
  // Values from 0 to 9 get a leading zero, so 3 is written as 03; others are written as they are.
  s.Put("YAxisType", d.YAxisType >= 0 && d.YAxisType < 10 ? kv_FormatC("%02d", d.YAxisType) : Dec(d.YAxisType));
  s.Put("YPoly1", kv_FieldGeneral14(d.YPoly1));
  s.Put("YPoly2", kv_FieldGeneral14(d.YPoly2));
  s.Remove("AxisNum");
  // Axis assignments are put only for an XY document whose Y axis type is not 0.
  if (d.DocumentKind == kKindXY && d.YAxisType != 0)
    for (int k = 1; k <= std::clamp(d.NumCurves, 0, kMaxCurves); ++k)
      s.Put(CurveKey("AxisNum", k), Hex32(d.AxisNum[k]));
  if (d.UseMargins != 0)
    s.Put("Margins", kv_FormatC("%g,%g,%g,%g", d.Margins[1], d.Margins[2], d.Margins[3], d.Margins[4]));
  s.Put("PrintOrientation", Dec(g_PrintOrientation));
  PutScaleOptions(s, d);
  // Thirteen numbers in fixed order: the flags, low and high of X, of the four Y axes, and of Z.
  // The flags are doubled, which moves each one bit up, so manual scale flags of 3 are written as
  // 6 and a reader has to halve them.
  std::string extents = kv_FormatC("%d", 2 * d.ManualScaleFlags) +
                        kv_FormatC(",%.12g,%.12g", d.Settled.ExtentXLow, d.Settled.ExtentXHigh);
  for (int axis = 1; axis <= 4; ++axis)
    extents += kv_FormatC(",%.12g,%.12g", d.Settled.ExtentYLow[axis], d.Settled.ExtentYHigh[axis]);
  extents += kv_FormatC(",%.12g,%.12g", d.Settled.ExtentZLow, d.Settled.ExtentZHigh);
  s.Put("Extents", extents);
  s.Put("minorgridlines", kv_FormatC("%d,%d", d.MinorGridLines[1], d.MinorGridLines[2]));
  s.Put("arrowheads", Int4(d.Arrowheads));
  s.Put("numberformats",
        kv_FormatC("%d,%d,%d,%d", d.NumberFormatX, d.NumberFormatY, d.NumberFormatZ, d.NumberFormatY2));
  s.Put("SplitDateTime", Dec(d.SplitDateTime));
  s.Put("timeformat", NulText(d.TimeFormat, sizeof d.TimeFormat));
  // The date pattern is put only when it is set and differs from the program's default. Both sides
  // are compared up to their NUL, so leftover bytes behind it do not count as a difference.
  if (d.DateFormat[0] != '\0' &&
      NulText(d.DateFormat, sizeof d.DateFormat) != NulText(g_DefaultDateFormat, sizeof g_DefaultDateFormat))
    s.Put("dateformat", NulText(d.DateFormat, sizeof d.DateFormat));
  s.Put("decimalplaces",
        kv_FormatC("%d,%d,%d,%d", d.decimalplaces[1], d.decimalplaces[2], d.decimalplaces[3], d.decimalplaces[4]));
  s.Put("labeldir", kv_FormatC("%d,%d,%d,%d", d.LabelDir[1], d.LabelDir[2], d.LabelDir[3], d.LabelDir[4]));
  for (int k = 1; k <= std::clamp(d.NumCurves, 0, kMaxCurves); ++k)
    s.Put(CurveKey("FillStyle", k), Hex32(d.FillStyle[k]));
  PutPictures(s, d);
  return s;
}

SettingsSection Colors(const PlotDocument &d) {
  SettingsSection s("Colors", Mode::Replace);
  s.Put("WindowBackground", Hex32(d.bkColor));
  s.Put("PlotBackground", Hex32(d.bkPlotColor));
  // Once an XY document has a curve, the colours of all kMaxCurves slots are written, not only
  // those in use.
  if (d.DocumentKind == kKindXY && d.NumCurves > 0)
    for (int k = 1; k <= kMaxCurves; ++k) s.Put(CurveKey("Color", k), Hex32(d.CurveColor[k]));
  s.Put("gridcolor", kv_FieldHex8(d.GridColor));
  s.Put("axiscolor", kv_FieldHex8(d.AxisColor));
  s.Put("minorgridcolor", kv_FieldHex8(d.MinorGridColor));
  s.Put("bordercolor", kv_FieldHex8(d.BorderColor));
  // These Font keys hold colours; the keys of the same names in the Fonts section hold the font
  // descriptions.
  for (int slot = 1; slot <= kFontSlots; ++slot) s.Put(kv_FormatC("Font%d", slot), kv_FieldHex8(d.FontColor[slot]));
  return s;
}

SettingsSection Fonts(PlotDocument &d) {
  SettingsSection s("Fonts", Mode::Merge);
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    // Works on the document's own font slot, before the line is built from it.
    kv_ClearFaceNameTail(d.FontSlot[slot]);
    s.Put(kv_FormatC("Font%d", slot), kv_FontLine(d.FontSlot[slot]));
  }
  s.Put("HorzYAxis", Dec(d.HorzYAxis));
  s.Put("TopDownY2", Dec(d.TopDownY2));
  return s;
}

SettingsSection Legend(const PlotDocument &d) {
  SettingsSection s("Legend", Mode::Merge);
  s.Put("LineLength", kv_FieldGeneral13(d.LegendLineLength));
  s.Put("MaxRows", Int4(d.MaxLegendRows));
  // Three bits of one flag word become separate keys: flags of 5 give Frame 1, Opaque 0 and Hide
  // 1.
  s.Put("Frame", Flag(d.LegendFlags & 1));
  s.Put("Opaque", Flag(d.LegendFlags & 2));
  s.Put("Hide", Flag(d.LegendFlags & 4));
  s.Put("NumSymbols", Dec(d.NumLegendSymbols));
  s.Put("Legend_bkColor", Hex32(d.Legend_bkColor));
  s.Put("Location", kv_FormatC("%g,%g", d.LegendLocation[0], d.LegendLocation[1]));
  s.Put("Alignment", Dec(d.LegendAlignment));
  return s;
}

SettingsSection Flags(const PlotDocument &d) {
  SettingsSection s("Flags", Mode::Merge);
  // The status bar and black-and-white printing states belong to the program, not the document;
  // only Date is taken from d.
  s.Put("Status Bar", Flag(kv_StatusBar().StatusBarShown));
  s.Put("Date", Flag(d.Date));
  s.Put("PrintBW", Flag(g_PrintBW));
  return s;
}

SettingsSection Toolbar() {
  SettingsSection s("ToolBar", Mode::Merge);
  s.Put("Visible", Flag(g_Toolbar.Visible));
  s.Put("Style", Hex16(g_Toolbar.Style));
  s.Put("X", Hex16(g_Toolbar.X));
  s.Put("Y", Hex16(g_Toolbar.Y));
  s.Put("Columns", Hex16(g_Toolbar.Columns));
  return s;
}

SettingsSection Contour(PlotDocument &d, bool default_file) {
  SettingsSection s("Contour", Mode::Merge);
  s.Put("DrawMethod", Dec(d.ContourMethod));
  s.Put("NumLevels", Dec(d.NumLevels));
  s.Put("ShowLegend", Dec(d.ShowLegend));
  s.Put("ShowGrid", Dec(d.ContourGrid));
  s.Put("ShowPlanes", Dec(d.Contour3DAxes));
  s.Put("ColorScheme", Dec(d.ContourColorScheme));
  s.Put("DrawSides", Dec(d.DrawSides));
  s.Put("LabelLines", Dec(d.LabelLines));
  s.Put("LegendSide", Dec(d.LegendSide));
  // The clamped count is stored back in the document, so the NumUserColors key, the loop below and
  // the document agree on it.
  d.NumUserColors = std::clamp(d.NumUserColors, 0, kMaxUserColors);
  s.Put("NumUserColors", Dec(d.NumUserColors));
  s.Put("LegendFreq", Dec(d.LegendFreq));
  std::string colours;
  // This list starts at index 0, unlike the curve arrays. Colours are eight hexadecimal digits
  // without 0x, as in "000000ff,00ff0000"; with no user colours the value is empty.
  for (int k = 0; k < d.NumUserColors; ++k)
    colours += kv_FormatC(k == 0 ? "%08x" : ",%08x", static_cast<uint32_t>(d.CustomColors[k]));
  s.Put("CustomColors", colours);
  s.Put("View3D", Dec(d.Settled.View3D));
  s.Put("Azimuth", Dec(d.Azimuth));
  s.Put("Elevation", Dec(d.Elevation));
  s.Put("ResetExtents", Dec(d.ResetExtents));
  s.Put("Lighting", kv_FormatC("%d,%g", d.Lighting, d.LightingLevel));
  // The contour range fits the data of one plot, so it is not put when the target is the file of
  // default settings.
  if (!default_file) s.Put("ContourLoHi", kv_FormatC("%g,%g", d.Settled.ContourLow, d.Settled.ContourHigh));
  s.Put("ShowXYZKey", Dec(d.ShowXYZKey));
  s.Put("GreaterSymbol", Dec(d.ContourGreaterSymbol));
  return s;
}

SettingsSection OneDimensional(const PlotDocument &d) {
  SettingsSection s("1D", Mode::Merge);
  s.Put("stat_plottype", Dec(d.stat_plottype));
  s.Put("stat_meanformat", kv_StatMeanFormatText(d));
  s.Put("stat_grandmean", kv_FormatC("%d,%d", d.GrandMeanFlags, d.GrandMeanWidth));
  s.Put("stat_grandmeancolor", Dec(d.stat_grandmeancolor));
  s.Put("stat_drawlegend", Dec(d.stat_drawlegend));
  s.Put("stat_groupinfo", kv_FormatC("%d,%d", d.GroupInfo, d.GroupInfoDigits));
  s.Put("stat_rotated", Dec(d.stat_rotated));
  // Plot type 0 gets the box and whisker keys and every other type the dot options, never both in
  // one save.
  if (d.stat_plottype == 0) {
    s.Put("stat_bwoptions",
          kv_FormatC("%d,%d,%d,%g,%g,%g,%g,%g,%g", d.BoxBasis, d.DrawWhiskers, d.LimitFunction, d.BoxLimitPercent,
                     d.BoxLimitSE, d.WhiskerLimitPercent, d.WhiskerLimitSD, d.OutlierLimit, d.ExtremeLimit));
    s.Put("stat_box", kv_StatBoxText(d));
    s.Put("stat_whiskers", kv_StatWhiskersText(d));
    s.Put("stat_outliers", kv_StatOutliersText(d));
  } else {
    s.Put("stat_dotoptions", kv_StatDotOptionsText(d));
  }
  return s;
}

SettingsSection PrintLayout() {
  SettingsSection s("Print Layout", Mode::Merge);
  const int count = std::clamp(g_PrintLayoutCount, 0, kMaxPrintLayoutDocs);
  s.Put("NumDocs", Dec(count));
  // DocList is put only when there are documents to list; three of them might give "1,4,2".
  if (count > 0) {
    std::string list;
    for (int i = 1; i <= count; ++i) list += kv_FormatC(i == 1 ? "%d" : ",%d", g_MultiPrintDocs[i]);
    s.Put("DocList", list);
  }
  s.Put("Arrangement", Dec(g_PrintArrangement));
  s.Put("Spacing", Real(g_PrintSpacing));
  return s;
}

SettingsSection ReferenceLines(const PlotDocument &d) {
  SettingsSection s("RefLines", Mode::Replace);
  for (int i = 1; i <= std::clamp(d.NumRefLines, 0, kMaxRefLines); ++i) {
    const ReferenceLine &line = d.RefLines[i];
    // Options and text of a line share its number, as in RefLine01Options and RefLine01Text.
    s.Put(TextKey("RefLine", i) + "Options", kv_FormatC("%d,%d,%d,%d,%g", line.RefLineFlags, line.RefLineType,
                                                        line.RefLineColor, line.RefLineWidth, line.RefLineValue));
    s.PutText(TextKey("RefLine", i) + "Text", line.RefLineText);
  }
  return s;
}

}  // namespace

// Returns 1 when every section was committed and 0 otherwise. A number of 0 or less means document
// 1. A missing document or file name returns 0 without a message; a failed write is reported to
// the user first.
int kv_SaveSettingsFile(int n, const char *file_name) {
  PlotDocument *doc = kv_Document(n <= 0 ? 1 : n);
  if (doc == nullptr || file_name == nullptr) return 0;
  PlotDocument &d = *doc;
  const bool default_file = strcasecmp(file_name, kv_Setup().DefaultSettingsPath) == 0;
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  // Each && runs its right side only after a successful commit, which fixes the order of the
  // sections. For a document that is not one-dimensional the || yields true without building the
  // 1D section, so leaving it out does not count as a failure.
  bool written = Styles(d).Commit(file_name) && Labels(d).Commit(file_name) && Format(d).Commit(file_name) &&
                 Colors(d).Commit(file_name) && Fonts(d).Commit(file_name) && Legend(d).Commit(file_name) &&
                 Flags(d).Commit(file_name) && Toolbar().Commit(file_name) &&
                 Contour(d, default_file).Commit(file_name) &&
                 (d.DocumentKind != kKindOneD || OneDimensional(d).Commit(file_name)) &&
                 PrintLayout().Commit(file_name) && ReferenceLines(d).Commit(file_name);
  // Read at once, since SetCursor and the message below make further system calls that can replace
  // the error code; it is set again before returning, so the caller can still query it.
  const DWORD error = written ? 0 : GetLastError();
  SetCursor(previous);
  if (written) return 1;
  char message[4096];
  std::snprintf(message, sizeof message, "Failed writing to %s: %s (error code=0x%08x).", file_name,
                kv_FileErrorText(error).c_str(), static_cast<unsigned>(error));
  kv_ReportMessage(kv_ActiveOwner(), message);
  SetLastError(error);
  return 0;
}

}  // namespace kv_files
