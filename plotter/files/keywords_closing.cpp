// The last settings keywords: legend switches, ticks, third and fourth titles, triangle and tripartite options,
// vectors, second axes, custom axis labels, cut-off, shifts, zoom steps and hot links; then the closing "Stop".
#include <algorithm>
#include <cstring>

#include "documents/hot_link_table.h"
#include "files/keyword_context.h"
#include "support/number_text.h"
#include "support/text_utils.h"
#include "documents/scale_type_names.h"

// Writes the last group of settings keywords and ends the section with "Stop". Each helper reads
// the document through the context and appends to the same unit, so the order of the calls in
// kv_WriteClosingKeywords is the order in the file. Switches are bare keywords, while other
// settings add value lines. The hot links are the one part taken from a program-wide table instead
// of the document, matched by the document's slot number.
inline namespace kv_files {

namespace {

constexpr int kUserTripartiteUnits = 127;

// A text field's text, blank-padded to the field's whole width.
template <size_t N>
std::string WholeField(const char (&field)[N]) {
  // Cutting at the text's length first keeps whatever bytes follow the text in the field out of
  // the file: 3 characters in a field of 20 give those 3 and 17 blanks.
  std::string text(field, static_cast<size_t>(kv_TextLength(field)));
  text.resize(N, ' ');
  return text;
}

void WriteLegendAndTitles(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  // The two flag bits work in opposite senses: a clear bit 1 writes TransparentLegend, a set bit 2
  // writes HideLegend.
  if ((d.LegendFlags & 2) == 0) c.Key("TransparentLegend");
  if ((d.LegendFlags & 4) != 0) c.Key("HideLegend");
  if (c.xy())
    for (int k = 1; k <= c.curves; ++k)
      if (d.HideLegendEntry[k] != 0) c.Entry("HideLegendEntry", kv_FieldZeroFilled(k, 4));
  // The three values go together: changing just the minor length to 30 writes "1,80,30". Nothing
  // is written only when all three have their usual values.
  if (!(d.TickLength == 80 && d.MinorTickLength == 40 && d.TickOptions == 1))
    c.Entry("TickOptions", kv_FormatC("%d,%d,%d", d.TickOptions, d.TickLength, d.MinorTickLength));
  if (kv_TextLength(d.Title3) > 0) {
    c.Key("Title3");
    c.unit.Text(d.Title3);
  }
  if (kv_TextLength(d.Title4) > 0) {
    c.Key("Title4");
    c.unit.Text(d.Title4);
  }
}

void WriteScaleOptions(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (!c.xy()) return;
  if (c.scale == kTriangleScale) {
    c.Entry("TriangleOptions", kv_FieldZeroFilled(d.TriangleOptions, 4));
    c.Entry("TriangleClassColor", kv_FieldHex8(d.TriangleClassColor));
  }
  if (c.scale == kTripartiteScale) c.Entry("TripartiteOptions", kv_FieldZeroFilled(d.TripartiteOptions, 4));
  // This test is independent of the scale type, so an XY document with any scale writes its own
  // conversions and labels when it has this unit setting.
  if (d.PolarAngleUnit == kUserTripartiteUnits) {
    c.Entry("Units", kv_FieldGeneral14(d.Settled.UnitConversion1) + " " + kv_FieldGeneral14(d.Settled.UnitConversion2));
    c.unit.Line(WholeField(d.Settled.UnitLabel1));
    c.unit.Line(WholeField(d.Settled.UnitLabel2));
  }
}

void WriteVector(KeywordContext &c, int i) {
  const PlotDocument &d = c.doc;
  const VectorSettings &v = d.Vectors[i];
  // The first two colours travel on this line; the full colour list follows only when there are
  // more than two.
  c.Entry("VectorPlot", kv_FormatC("%d,%d,%d,%d,%d,%d,%d", i, v.AngleCurve, v.MagnitudeCurve, v.Colors[0], v.Colors[1],
                                   v.LengthLow, v.LengthHigh));
  // The colour and magnitude tables hold eight entries.
  int colours = std::clamp(v.NumColors, 0, 8);
  if (v.NumColors > 2) {
    c.Entry("VectorColors", kv_FormatC("%d", i));
    // The clamped count is written, so it matches the number of colour lines: 5 colours give "5"
    // and five lines, 12 give "8" and eight lines.
    c.unit.Line(kv_FormatC("%d", colours));
    for (int k = 0; k < colours; ++k) c.unit.Line(kv_FormatC("%d", v.Colors[k]));
  }
  if (kv_TextLength(v.Heading) > 0) {
    c.Entry("VectorHeading", kv_FormatC("%d", i));
    c.unit.Text(v.Heading);
  }
  if ((d.VectorPlotOptions & 0x40) != 0) {
    c.Entry("VectorMagnitudes", kv_FormatC("%d", i));
    for (int k = 0; k < colours; ++k) c.unit.Line(kv_FormatC("%g", v.Magnitudes[k]));
  }
  // These three values belong to the whole document, so they are repeated unchanged after each
  // vector curve.
  c.Entry("VectorPlotOptions", kv_FormatC("%d,%d,%d", d.VectorPlotOptions, d.VectorArrowHeight, d.VectorLineWidth));
}

void WriteVectors(KeywordContext &c) {
  if (!c.xy() || c.curves <= 2) return;
  // A curve number must lie within the curves in use and differ from the vector's own curve. For
  // curve 1 of 3, angle curve 2 and magnitude curve 3 pass, while 1, 0 or 4 is refused and the
  // vector is skipped.
  auto valid = [&c](int curve, int i) { return curve >= 1 && curve <= c.curves && curve != i; };
  for (int i = 1; i <= c.curves; ++i) {
    const VectorSettings &v = c.doc.Vectors[i];
    if (valid(v.AngleCurve, i) && valid(v.MagnitudeCurve, i)) WriteVector(c, i);
  }
}

void WriteAxes(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  // The scale line has 16 significant digits, and the title is written without a length test,
  // unlike the Y2Axis title below.
  if (c.xy() && d.XAxisMode != 0) {
    c.Entry("X2Axis", kv_FormatC("%.16g,%.16g", d.X2Offset, d.X2Factor));
    c.unit.TextOrBlank(d.X2Axis);
  }
  // The bound keeps a larger count from reading past the label table; a count of 0 or less writes
  // nothing. Labels with empty text are skipped, so fewer entries than the count may appear.
  int labels = std::min(d.NumAxisTextLabels, kMaxAxisTextLabels);
  for (int i = 1; i <= labels; ++i) {
    const AxisTextLabel &label = d.AxisTextLabels[i];
    if (label.Text[0] == '\0') continue;
    c.Entry("XYLabel", kv_FormatC("%.12g,%d,%d", label.Value, label.Axis, label.Offset));
    c.unit.TextOrBlank(label.Text);
  }
  if (c.xy() && d.YCutoff != 0) c.Entry("YCutoff", kv_FieldListReal(d.YCutoffMin) + kv_FieldListReal(d.YCutoffMax));
  if (d.HorzYAxis != 0) c.Key("YAxisHorizontal");
  if (d.TopDownY2 != 0) c.Key("Y2TopDown");
  if (kv_TextLength(d.YAxis[2]) > 0) {
    c.Key("Y2Axis");
    c.unit.Text(d.YAxis[2]);
  }
  // The fourth title is specific to documents with four values per point, while the Y2Axis title
  // above is written for any kind that has one.
  if (c.dims == 4 && kv_TextLength(d.YAxis[3]) > 0) {
    c.Key("AmpAxis");
    c.unit.Text(d.YAxis[3]);
  }
}

void WriteShiftsAndZoom(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (c.xy() && d.DataProcessMode != 0) {
    // Only the shifts in use are written here, at most 4, whereas the DataProcess entry of
    // kv_WriteDisplayKeywords writes all four sets of the same coefficients.
    int shifts = std::min(d.NumShifts, 4);
    for (int i = 1; i <= shifts; ++i)
      c.Entry("Shift", kv_FieldGeneral14(d.DataProcessCoefA[i]) + " " + kv_FieldGeneral14(d.DataProcessCoefB[i]) + " " +
                           kv_FieldGeneral14(d.DataProcessCoefC[i]) + " ");
  }
  if (d.Zoomed == 0 || d.ZoomState == 0) return;
  c.Entry("Zoom", kv_FieldInt(d.ZoomState, 2));
  const ZoomHistory &z = d.Zooms;
  int steps = std::min(d.ZoomState, 10);
  // A step is one line of ten numbers: the X range, then the low and high ends of Y axes 1 to 4.
  // Steps go out from 1 upwards, so their order in the file is their index.
  for (int i = 1; i <= steps; ++i)
    c.unit.Line(kv_FormatC("%.12g,%.12g,%.12g,%.12g,%.12g,%.12g,%.12g,%.12g,%.12g,%.12g", z.XLow[i], z.XHigh[i],
                           z.YLow[i][1], z.YHigh[i][1], z.YLow[i][2], z.YHigh[i][2], z.YLow[i][3], z.YHigh[i][3],
                           z.YLow[i][4], z.YHigh[i][4]));
}

// The hot links of the document, in table order: first and last curve, service, topic, item and class.
void WriteLinks(KeywordContext &c) {
  // A record outside the table has number 0, and without this return it would claim any link whose
  // Document is 0.
  if (c.number == 0) return;
  for (int i = 1; i <= kv_HotLinks().Count && i <= kMaxHotLinks; ++i) {
    const HotLink &link = kv_HotLinks().Links[i];
    if (link.Document != c.number) continue;
    c.Entry("Link", kv_FieldInt(link.FirstCurve, 12) + kv_FieldInt(link.LastCurve, 12));
    // The length is bounded by the field size, so a text that fills its field without a NUL is not
    // read past its end.
    for (const char *text : {link.Service, link.Topic, link.Item, link.Class})
      c.unit.TextOrBlank(text, strnlen(text, kHotLinkTextSize));
  }
}

}  // namespace

void kv_WriteClosingKeywords(KeywordContext &c) {
  WriteLegendAndTitles(c);
  WriteScaleOptions(c);
  WriteVectors(c);
  WriteAxes(c);
  WriteShiftsAndZoom(c);
  WriteLinks(c);
  // "Stop" has to remain the last call, since it closes the section.
  c.Key("Stop");
}

}  // namespace kv_files
