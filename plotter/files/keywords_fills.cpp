// Settings keywords of XY documents: error bars, bubbles, bar charts, curve colours and filled regions.
#include <algorithm>

#include "files/keyword_context.h"
#include "files/line_forms.h"
#include "support/number_text.h"
#include "support/text_utils.h"
#include "documents/scale_type_names.h"

// Writes the error bars, bubbles, bar-chart options, curve colours and filled regions of XY
// documents; any other kind gets nothing from here. Most entries start with a curve number, so
// curves without the feature can be left out. The extra lines and keywords of a filled region must
// stay directly behind its FillRegion entry, because some of them do not name the region.
inline namespace kv_files {

namespace {

// The error-bar entry of one direction and curve.
void WriteErrorBar(KeywordContext &c, int direction, int k) {
  const PlotDocument &d = c.doc;
  int type = d.ErrorBarType[direction][k];
  int method = d.ErrorBarMethod[direction][k];
  int colour = d.ErrorBarColor[k];
  int frequency = d.ErrorBarFrequency[k];
  std::string line;
  // The method decides where the fourth and fifth fields come from, and each form has seven
  // fields. Methods with a single amount put "0.0" in the fifth: curve 2, type 1, method 1, 5
  // percent, colour 0 and frequency 1 give "2,1,1,5,0.0,0,1".
  switch (method) {
    case 1:
      line = kv_FormatC("%d,%d,%d,%g,0.0,%d,%d", k, type, method, d.ErrorBarPercent[direction][k], colour, frequency);
      break;
    case 2:
      line = kv_FormatC("%d,%d,%d,%g,%g,%d,%d", k, type, method, d.ErrorBarPlus[direction][k],
                        d.ErrorBarMinus[direction][k], colour, frequency);
      break;
    case 3:
      // Here the two fields are the numbers of the curves that supply the amounts, hence the
      // integer format.
      line = kv_FormatC("%d,%d,%d,%d,%d,%d,%d", k, type, method, d.ErrorBarSourceCurves[direction][1][k],
                        d.ErrorBarSourceCurves[direction][2][k], colour, frequency);
      break;
    default:
      line = kv_FormatC("%d,%d,%d,%g,0.0,%d,%d", k, type, method, d.ErrorBarFixed[direction][k], colour, frequency);
      break;
  }
  c.Entry("ErrorBar", line);
}

void WriteErrorBars(KeywordContext &c) {
  int written = 0;
  // All curves of direction 0 come first, then those of direction 1; a curve with bars in both
  // gets two entries.
  for (int direction = 0; direction <= 1; ++direction)
    for (int k = 1; k <= c.curves; ++k)
      if (c.doc.ErrorBarType[direction][k] > 0) {
        WriteErrorBar(c, direction, k);
        ++written;
      }
  // The widths are shared by all error bars, so they are pointless in a file without any, and they
  // are written only when they differ from 20 and 250.
  if (written == 0) return;
  if (c.doc.ErrorBarPenWidth != 20) c.Entry("ErrorBarPenWidth", kv_FieldZeroFilled(c.doc.ErrorBarPenWidth, 4));
  if (c.doc.ErrorBarWidth != 250) c.Entry("ErrorBarWidth", kv_FieldZeroFilled(c.doc.ErrorBarWidth, 4));
}

void WriteBubbles(KeywordContext &c) {
  for (int k = 1; k <= c.curves; ++k) {
    const BubbleSettings &b = c.doc.Bubbles[k];
    // A symbol of 0 means the curve has no bubbles, whatever its other bubble settings hold.
    if (b.Symbol == 0) continue;
    c.Entry("BubblesEx", kv_FormatC("%d,%d,%d,%g,%g,%d,%d,%g,%g,%d", k, b.Symbol, b.AmplitudeCurve, b.SizeLow,
                                    b.SizeHigh, b.ColorLow, b.ColorHigh, b.LimitLow, b.LimitHigh, b.Flags));
  }
}

void WriteBarChart(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  c.Entry("BarChartOptions", kv_FormatC("%d", d.BarChartOptions));
  c.Entry("BarWidth", kv_FormatC("%g", d.BarWidth));
  c.Entry("BarGroupWidth", kv_FormatC("%g", d.BarGroupWidth));
  for (int k = 1; k <= c.curves; ++k) c.Entry("FillStyle", kv_FormatC("%d,%d", k, d.FillStyle[k]));
  // Labels that use the Y axis format need no entry, so this compares with that format and not
  // with a fixed number.
  if (d.BarLabelFmt != d.NumberFormatY) c.Entry("BarLabelFmt", kv_FormatC("%d", d.BarLabelFmt));
}

void WriteColours(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  int count = c.curves;
  // A bar chart of one curve with this option takes a colour for each point instead of one for the
  // curve: 12 points give 12 colours. The clamp keeps a long curve within the colour table.
  if (c.scale == kBarChartScale && c.curves == 1 && (d.BarChartOptions & 128) != 0)
    count = std::clamp(d.NumPoints[1], 0, kMaxCurves);
  c.Key("ColorsEx");
  // A single colour is written directly as eight hexadecimal digits: a value of 255 gives
  // "000000ff".
  if (count == 1) {
    c.unit.Line(kv_FormatC("%08x", static_cast<unsigned>(d.CurveColor[1])));
    return;
  }
  kv_WriteGroupedLines(c.unit, count, 10, ",", [&d](int k) { return kv_FieldHex8(d.CurveColor[k]); });
}

std::string RegionLine(const FillRegion &r) {
  // The second field tells how long the line is: -2 adds a reference value and a second colour, -6
  // only the reference value, and anything else ends after five fields.
  if (r.SecondCurve == -2)
    return kv_FormatC("%d,%d,%d,%d,%d,%g,%d", r.FirstCurve, r.SecondCurve, r.BrushStyle, r.FillColor, r.HatchStyle,
                      r.YRef, r.ColorBelow);
  if (r.SecondCurve == -6)
    return kv_FormatC("%d,%d,%d,%d,%d,%g", r.FirstCurve, r.SecondCurve, r.BrushStyle, r.FillColor, r.HatchStyle,
                      r.YRef);
  return kv_FormatC("%d,%d,%d,%d,%d", r.FirstCurve, r.SecondCurve, r.BrushStyle, r.FillColor, r.HatchStyle);
}

void WriteFillRegions(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  // A count above the size of the table is cut, and a count of 0 or less writes no region.
  int regions = std::min(d.NumFillRegions, kMaxFillRegions);
  for (int r = 1; r <= regions; ++r) {
    const FillRegion &region = d.FillRegions[r];
    c.Entry("FillRegion", RegionLine(region));
    if (region.BrushStyle == 3) {
      std::string pattern;
      // Each row of the pattern becomes two hexadecimal digits, leading zero included, so the
      // digits can be split without separators: a row of 15 gives "0F".
      for (uint8_t row : region.FillPattern) pattern += kv_FormatC("%02X", row);
      c.unit.Line(pattern);
    }
    for (int label = 1; label <= 2; ++label) {
      int length = kv_TextLength(d.FillLabel[r][label]);
      if (length <= 0) continue;
      // The label number comes before the region number, the reverse of the table's index order:
      // label 1 of region 2 is "1,2".
      c.Entry("FillLabel", kv_FormatC("%d,%d", label, r));
      c.unit.Line(std::string_view(d.FillLabel[r][label], static_cast<size_t>(length)));
    }
    // This entry holds no region number and belongs to the region written just before it, so it
    // cannot be moved out of the loop.
    if (region.FillCombine != 0) c.Entry("FillRegionCombine", kv_FormatC("%d", region.FillCombine));
  }
  // One switch for the whole document, written after the regions and only if there are some.
  if (regions > 0 && d.FillIntersections != 0) c.Key("FillIntersections");
}

}  // namespace

void kv_WriteFillKeywords(KeywordContext &c) {
  if (!c.xy()) return;
  WriteErrorBars(c);
  WriteBubbles(c);
  // The bar-chart entries depend on the scale type; colours and regions follow for every XY
  // document.
  if (c.scale == kBarChartScale) WriteBarChart(c);
  WriteColours(c);
  WriteFillRegions(c);
}

}  // namespace kv_files
