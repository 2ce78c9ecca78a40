// Settings keywords: axis, grid and border colours, grid lines, font colours, grain-size sieve labels, line
// widths, hidden curves and the legend.
#include <algorithm>

#include "files/keyword_context.h"
#include "files/line_forms.h"
#include "support/number_text.h"
#include "support/text_utils.h"
#include "documents/scale_type_names.h"

// Writes the colours, grain-size labels, line widths and legend settings of a document as keyword
// lines, most of them followed by value lines. Many settings are left out when they equal a fixed
// value, so the absence of a keyword carries meaning too. The helpers share nothing but the
// context and run in the order set by kv_WriteAxisLegendKeywords, which is also the order in the
// file.
inline namespace kv_files {

namespace {

constexpr int kDefaultGridColor = 0xC0C0C0;

void WriteColours(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (d.AxisColor != 0) c.Entry("AxisColor", kv_FieldHex8(d.AxisColor));
  if (d.GridColor != kDefaultGridColor) c.Entry("GridColor", kv_FieldHex8(d.GridColor));
  // The minor colour is compared with the major one, not with a constant: it is left out when both
  // are equal, even if GridColor itself was written.
  if (c.xy() && d.MinorGridColor != d.GridColor) c.Entry("MinorGridColor", kv_FieldHex8(d.MinorGridColor));
  if (c.dims == 3 && d.BorderColor != 0) c.Entry("BorderColor", kv_FieldHex8(d.BorderColor));
  if (c.xy()) {
    c.Entry("GridLineType", kv_FormatC("%d,%d", d.MajorGridLineType, d.MinorGridLineType));
    c.Entry("GridLinesOnTop", kv_FormatC("%d", d.GridLinesOnTop));
  }
  // Slots count from 1, and each coloured slot gets its own entry starting with a two-digit slot
  // number, so slot 3 starts with "03,".
  for (int slot = 1; slot <= kFontSlots; ++slot)
    if (d.FontColor[slot] != 0)
      c.Entry("FontColor", kv_FieldZeroFilled(slot, 2) + "," + kv_FieldHex8(d.FontColor[slot]));
}

void WriteGrainSizes(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (!c.xy() || c.scale != kGrainSizeScale) return;
  if (d.GrainSizeOpts != 0) c.Entry("Grain Flags", kv_FieldHex8(d.GrainSizeOpts));
  if (d.GrainSizeOther != 0) c.Entry("Grain Flags Other", kv_FieldHex8(d.GrainSizeOther));
  // Bit 0 of GrainSizeOpts switches the user's sieves on; without it their flags and texts stay
  // out of the file.
  if ((d.GrainSizeOpts & 1) == 0 || d.GrainSizeOptsEx == 0) return;
  c.Entry("Grain FlagsEx", kv_FieldHex8(d.GrainSizeOptsEx));
  for (int i = 1; i <= 4; ++i) {
    // Bit i-1 stands for sieve i: flags of 5 write sieves 1 and 3. The flags line above is what
    // tells which sieves the following pairs of lines belong to.
    if ((d.GrainSizeOptsEx & (1 << (i - 1))) == 0) continue;
    const UserGrainSize &sieve = d.UserGrainSizes[i];
    c.unit.Line(kv_FormatC("%.12g", sieve.Size));
    // At least one character is taken, so that a sieve has two lines, size and description, even
    // when its text is empty.
    int length = std::max(kv_TextLength(sieve.Description), 1);
    c.unit.Line(std::string_view(sieve.Description, static_cast<size_t>(length)));
  }
}

void WriteLineWidths(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (d.MajorGridLineWidth != 16) c.Entry("GridLineWidth", kv_FormatC("%g", d.MajorGridLineWidth));
  if (d.MinorGridLineWidth != 16) c.Entry("GridLineWidthThin", kv_FormatC("%g", d.MinorGridLineWidth));
  c.Entry("Grid Type", kv_FieldZeroFilled(d.GridType, 2));
  // One width other than 0 is enough to write the widths of all curves, because a width is matched
  // to its curve by position alone.
  if (c.xy() && std::any_of(d.LineWidth + 1, d.LineWidth + 1 + c.curves, [](double w) { return w != 0; })) {
    c.Key("LineWidths");
    kv_WriteGroupedLines(c.unit, c.curves, 20, ",", [&d](int k) { return kv_FormatC("%g", d.LineWidth[k]); });
  }
  // Three-dimensional documents keep two widths in entries 1 and 2 of the same table, written for
  // these two contour methods only.
  if (c.three_d() && (d.ContourMethod == 1 || d.ContourMethod == 6))
    c.Entry("LineWidth", kv_FormatC("%g,%g", d.LineWidth[1], d.LineWidth[2]));
}

void WriteLegend(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (kv_TextLength(d.Lname) > 0) c.Entry("Lname", kv_WholeField(d.Lname));
  if (c.xy())
    for (int k = 1; k <= c.curves; ++k)
      if (d.CurveHidden[k] != 0) c.Entry("Hide", kv_FormatC("%d", k));
  if (d.MaxLegendRows != 10) c.Entry("MaxLegendRows", kv_FieldZeroFilled(d.MaxLegendRows, 3));
  if ((d.LegendFlags & 1) == 0) c.Key("NoLegendFrame");
  // The default 0.5 inches, with the window's ends taken in single precision.
  if (d.LegendLineLength < static_cast<double>(0.49f) || d.LegendLineLength > static_cast<double>(0.51f))
    c.Entry("LegendLineLength", kv_FieldGeneral10(d.LegendLineLength));
  if (d.NumLegendSymbols != 2) c.Entry("NumLegendSymbols", kv_FormatC("%d", d.NumLegendSymbols));
  // The value left out is -1, so a background colour of 0 is still written.
  if (d.Legend_bkColor != -1) c.Entry("Legend_bkColor", kv_FormatC("%d", d.Legend_bkColor));
}

}  // namespace

void kv_WriteAxisLegendKeywords(KeywordContext &c) {
  WriteColours(c);
  WriteGrainSizes(c);
  WriteLineWidths(c);
  WriteLegend(c);
}

}  // namespace kv_files
