// Settings keywords: contour options (every kind), open-high-low-close groups (XY) and one-dimensional plots.
#include <algorithm>

#include "files/keyword_context.h"
#include "files/stat_values.h"
#include "support/number_text.h"

// Writes the contour settings of a document of any kind, then the open-high-low-close groups of XY
// documents or the statistics settings of one-dimensional ones. Several settings depend on another
// one, such as the contour method or the plot type, and are written only when that one calls for
// them. The values come straight from the document, apart from some statistics lines whose text is
// built by the kv_Stat functions.
inline namespace kv_files {

namespace {

// Writes one of two forms, never both: the list of custom levels, one per line after their count,
// or a single line with the number of levels and the range they span.
void WriteLevels(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (d.CustomLevels != 0) {
    // The custom list holds 256 levels; a larger count would read past it.
    int count = std::min(d.NumLevels, kMaxContourLevels);
    // The limited count is written, not NumLevels, so it agrees with the lines that follow: 300
    // levels give "256" and 256 lines.
    c.Entry("ContourLevelsEx", kv_FormatC("%d", count));
    for (int i = 1; i <= count; ++i) c.unit.Line(kv_FormatC("%.12g", d.ContourLevelValue[i]));
    return;
  }
  c.Entry("ContourLevels", kv_FormatC("%d,%.12g,%.12g", d.NumLevels, d.Settled.ContourLow, d.Settled.ContourHigh));
}

void WriteContour(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  // The method decides which of these entries appear, yet ContourLabels is written before
  // ContourMethod, so whoever reads the lines in order meets the labels first.
  if (d.ContourMethod == 1 || d.ContourMethod == 6) c.Entry("ContourLabels", kv_FormatC("%d", d.LabelLines));
  c.Entry("ContourLegend", kv_FormatC("%d", d.ShowLegend));
  if (d.LegendSide != 1) c.Entry("ContourLegendSide", kv_FormatC("%d", d.LegendSide));
  c.Entry("ContourLegendFreq", kv_FormatC("%d", d.LegendFreq));
  WriteLevels(c);
  c.Entry("ContourMethod", kv_FormatC("%d", d.ContourMethod));
  if (d.ContourMethod == 4) c.Entry("ContourBarWidth", kv_FormatC("%g,%g", d.ContourBarWidth[1], d.ContourBarWidth[2]));
  if (d.ContourMethod == 3) c.Entry("ContourWFPenWidth", kv_FormatC("%g", d.ContourWFPenWidth));
  c.Entry("ContourDrawSides", kv_FormatC("%d", d.DrawSides));
  c.Entry("ContourDrawSidesColor", kv_FormatC("%d", d.ContourDrawSidesColor));
  // The value is the constant "1"; a contour map whose first curve has no symbol is recognised by
  // the missing keyword.
  if (kv_KindTraits(d.DocumentKind).contourMap && d.SymbolType[1] != 0) c.Entry("ContourSymbols", "1");
  if (d.Settled.View3D != 0) c.Entry("ContourXYZKey", kv_FormatC("%d", d.ShowXYZKey));
}

void WriteOhlcGroups(KeywordContext &c) {
  for (int k = 1; k <= c.curves; ++k) {
    // Role 1 marks the curve that carries the group's settings; the high, low and close curves are
    // named in its entry and get none through their own roles.
    if (c.doc.OHLCRole[k] != 1) continue;
    const OhlcSettings &g = c.doc.OHLCGroup[k];
    c.Entry("OHLC", kv_FormatC("%d,%d,%d,%d,%d,%d,%d", k, g.HighCurve, g.LowCurve, g.CloseCurve, g.Flags, g.UpColor,
                               g.DownColor));
  }
}

void WriteOneDimensional(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  if (d.Settled.stat_logscale != 0) c.Key("stat_logscale");
  c.Entry("stat_plottype", kv_FormatC("%d", d.stat_plottype));
  c.Entry("stat_meanformat", kv_StatMeanFormatText(d));
  c.Entry("stat_drawlegend", kv_FormatC("%d", d.stat_drawlegend));
  c.Entry("stat_groupinfo", kv_FormatC("%d,%d", d.GroupInfo, d.GroupInfoDigits));
  c.Entry("stat_grandmean", kv_FormatC("%d,%d", d.GrandMeanFlags, d.GrandMeanWidth));
  c.Entry("stat_grandmeancolor", kv_FormatC("%d", d.stat_grandmeancolor));
  c.Entry("stat_rotated", kv_FormatC("%d", d.stat_rotated));
  c.Entry("stat_LimitsAsCL", kv_FormatC("%d", d.stat_LimitsAsCL));
  // A plot type other than 0 needs only the dot options; type 0 goes on to the box, whisker and
  // outlier entries.
  if (d.stat_plottype != 0) {
    c.Entry("stat_dotoptions", kv_StatDotOptionsText(d));
    return;
  }
  // BoxBasis picks which pair of limits fills the fourth and fifth fields: percentages when it is
  // 0, the SE and SD limits otherwise. With basis 0, a box limit of 25 and a whisker limit of 10,
  // those fields read "25,10", and the other pair is not saved.
  bool median = d.BoxBasis == 0;
  c.Entry("stat_bwoptions",
          kv_FormatC("%d,%d,%d,%g,%g,%g,%g", d.BoxBasis, d.DrawWhiskers, d.LimitFunction,
                     median ? d.BoxLimitPercent : d.BoxLimitSE, median ? d.WhiskerLimitPercent : d.WhiskerLimitSD,
                     d.OutlierLimit, d.ExtremeLimit));
  c.Entry("stat_box", kv_StatBoxText(d));
  c.Entry("stat_whiskers", kv_StatWhiskersText(d));
  c.Entry("stat_outliers", kv_StatOutliersText(d));
}

}  // namespace

void kv_WriteContourStatKeywords(KeywordContext &c) {
  WriteContour(c);
  if (c.xy()) WriteOhlcGroups(c);
  if (c.dims == 1) WriteOneDimensional(c);
}

}  // namespace kv_files
