/*
 * Turns the values of each group into figures on the device. Values go through
 * kv_StatValueToDevice and group numbers through kv_GroupPosition; the helpers take these two
 * coordinates and swap them for rotated plots, so box and dot figures are written once for both
 * orientations. Group lists are used from index 1, and groups without values are skipped.
 * Statistics are computed per group just before drawing, while dot stacking and sizes are settled
 * once for all groups, so that their piles share one scale.
 */
#include "onedplot/group_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "axes/rounding.h"
#include "drawing/document_fonts.h"
#include "drawing/plot_symbols.h"
#include "onedplot/stat_strokes.h"
#include "onedplot/value_axis.h"
#include "support/number_utils.h"

inline namespace kv_onedplot {

namespace {

// Dots are handed over in batches of this size, so the point buffer never grows beyond its
// reserved room.
constexpr int kDotBatch = 1024;

bool Rotated(const PlotDocument &doc) { return doc.stat_rotated != 0; }

// A point given by its group coordinate (across the value axis) and its value coordinate.
POINT At(const PlotDocument &doc, int across, int along) {
  return Rotated(doc) ? POINT{along, across} : POINT{across, along};
}

// A line across the value axis at value coordinate v, or along it at group coordinate g.
void Across(DrawContext &context, int from, int to, int v, int width, COLORREF colour, int type) {
  const POINT a = At(context.doc, from, v), b = At(context.doc, to, v);
  kv_StatStyledLine(context, a.x, a.y, b.x, b.y, width, colour, type);
}
void Along(DrawContext &context, int g, int from, int to, int width, COLORREF colour, int type) {
  const POINT a = At(context.doc, g, from), b = At(context.doc, g, to);
  kv_StatStyledLine(context, a.x, a.y, b.x, b.y, width, colour, type);
}

// A line across the value axis at value coordinate v, halfWidth either side of group coordinate p, ending at the
// plot's frame as the boxes do where a group's slot is narrower than the line.
void AcrossGroup(DrawContext &context, int p, int halfWidth, int v, int width, COLORREF colour, int type) {
  const double *r = context.doc.Drawn.PlotRect;
  const bool rotated = Rotated(context.doc);
  // On a rotated plot the groups run vertically, and the top and bottom edges are ordered first so
  // that the limits hold whichever is larger. With a frame starting at 100, a line of half width
  // 20 around 105 starts at 100 and not at 85.
  const int first = kv_NearestInt(rotated ? std::min(r[kTop], r[kBottom]) : r[kLeft]);
  const int last = kv_NearestInt(rotated ? std::max(r[kTop], r[kBottom]) : r[kRight]);
  Across(context, std::max(p - halfWidth, first), std::min(p + halfWidth, last), v, width, colour, type);
}

// The line is cut at the plot's edge, and an end bar is drawn only where the whisker ends strictly
// inside the value range. A whisker down to -5 on an axis starting at 0 therefore runs to the edge
// without a bar, showing that it continues.
void Whisker(DrawContext &context, int p, const GroupBoxStatistics &s, int K, COLORREF colour) {
  const PlotDocument &doc = context.doc;
  const int width = kv_StatMils(context, doc.WhiskerWidth);
  int low = kv_StatValueToDevice(doc, s.WhiskerLow), high = kv_StatValueToDevice(doc, s.WhiskerHigh);
  const double *r = doc.Drawn.PlotRect;
  if (Rotated(doc)) {
    low = std::max(low, kv_NearestInt(r[kLeft]));
    high = std::min(high, kv_NearestInt(r[kRight]));
  } else {
    // Device y grows downward, so the low end has the larger coordinate and the comparisons are
    // the reverse of the rotated case.
    low = std::min(low, kv_NearestInt(r[kBottom]));
    high = std::max(high, kv_NearestInt(r[kTop]));
  }
  Along(context, p, low, high, width, colour, 1);
  if (s.WhiskerLow > doc.Settled.ExtentYLow[1]) AcrossGroup(context, p, K / 2, low, width, colour, 1);
  if (s.WhiskerHigh < doc.Settled.ExtentYHigh[1]) AcrossGroup(context, p, K / 2, high, width, colour, 1);
}

void Box(DrawContext &context, int p, const GroupBoxStatistics &s, int B, const StatColours &c) {
  const PlotDocument &doc = context.doc;
  HDC target = context.target;
  const double *r = doc.Drawn.PlotRect;
  const int l = kv_NearestInt(r[kLeft]), t = kv_NearestInt(r[kTop]);
  const int right = kv_NearestInt(r[kRight]) + 1, bottom = kv_NearestInt(r[kBottom]) + 1;
  const int v0 = kv_StatValueToDevice(doc, s.BoxLow), v1 = kv_StatValueToDevice(doc, s.BoxHigh);
  // Rectangle excludes its right and bottom edges, hence the + 1. With p = 100 and B = 20 the
  // sides are 90 and 111, which covers 90 to 110, even about p. The two value ends are ordered
  // because their device order depends on the orientation.
  RECT box = Rotated(doc) ? RECT{std::min(v0, v1), p - B / 2, std::max(v0, v1) + 1, p + B / 2 + 1}
                          : RECT{p - B / 2, std::min(v0, v1), p + B / 2 + 1, std::max(v0, v1) + 1};
  // The limits right and bottom already lie one past the frame, so a box cut by the frame still
  // covers the frame's last pixel.
  box = {std::clamp<LONG>(box.left, l, right), std::clamp<LONG>(box.top, t, bottom),
         std::clamp<LONG>(box.right, l, right), std::clamp<LONG>(box.bottom, t, bottom)};
  HBRUSH brush = CreateSolidBrush(c.box);
  const bool border = doc.BoxBorderWidth >= 1;
  // PS_INSIDEFRAME keeps a wide border within the rectangle, whereas PS_SOLID centres it on the
  // edge. A border width below 1 selects the null pen and leaves only the fill.
  HPEN pen = border ? CreatePen(context.device.kind == 0 ? PS_SOLID : PS_INSIDEFRAME,
                                kv_StatMils(context, doc.BoxBorderWidth), c.boxBorder)
                    : static_cast<HPEN>(GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(target, brush), oldPen = SelectObject(target, pen);
  Rectangle(target, box.left, box.top, box.right, box.bottom);
  // A GDI object must be out of the DC before it is deleted. The null pen is a stock object, so
  // only a pen created here is deleted.
  SelectObject(target, oldBrush);
  SelectObject(target, oldPen);
  DeleteObject(brush);
  if (border) DeleteObject(pen);
}

// halfWidth matters only when the centre is drawn as a line; a symbol takes its size from the
// document.
void Centre(DrawContext &context, const PlotClipRegions &plot, int p, double value, int halfWidth,
            const StatColours &c) {
  const PlotDocument &doc = context.doc;
  const int v = kv_StatValueToDevice(doc, value);
  if (doc.MeanAsLine != 0) {
    AcrossGroup(context, p, halfWidth, v, kv_StatMils(context, doc.MeanLineWidth), c.mean, doc.MeanLineType);
    return;
  }
  const POINT at = At(doc, p, v);
  kv_StatSymbols(context, &at, 1, doc.MeanSymbol, kv_StatMils(context, kv_MeanSymbolMils(doc)), c.mean, &plot);
}

// Whether a shape symbol painted again where it stands leaves every pixel as it was: on a raster target, neither
// blended nor anti-aliased, overwriting. Glyph symbols are left out, as their text is blended into what lies below.
bool RepaintChangesNothing(const DrawContext &context, int code) {
  return code > 0 && code < kSymbolGlyphBase && !context.device.Metafile() && !context.antiAlias &&
         context.lines.symbolOpacity >= 100 && GetROP2(context.target) == R2_COPYPEN;
}

// The marks of one kind in one colour, each device point once where painting it again changes nothing: many values
// of a large group fall on one pixel, and ascending values give their points in turn.
void DrawMarks(DrawContext &context, const PlotClipRegions &plot, std::vector<POINT> &points, int code, int size,
               COLORREF colour) {
  // std::unique removes only neighbouring repeats. Values that are not ascending may keep some,
  // which costs time but changes no pixel. Where painting twice would show, as with blended
  // symbols, every point has to stay.
  if (RepaintChangesNothing(context, code))
    points.erase(std::unique(points.begin(), points.end(),
                             [](const POINT &a, const POINT &b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
  kv_StatSymbols(context, points.data(), static_cast<int>(points.size()), code, size, colour, &plot);
}

// Sorts the values beyond the fences into outliers and extremes, then draws each kind in one go.
// Both use the mean symbol's size.
void Marks(DrawContext &context, const PlotClipRegions &plot, int p, const GroupValues &g, const GroupBoxStatistics &s,
           const StatColours &c) {
  const PlotDocument &doc = context.doc;
  std::vector<POINT> outliers, extremes;
  // Returns whether the value was marked, so that the scan from the low end can stop at the first
  // unmarked value.
  auto mark = [&](double y) {
    const ValueMark m = kv_MarkValue(doc, s, y);
    if (m != ValueMark::None)
      (m == ValueMark::Extreme ? extremes : outliers).push_back(At(doc, p, kv_StatValueToDevice(doc, y)));
    return m != ValueMark::None;
  };
  if (!g.ascending()) {
    for (double y : g) mark(y);
  } else {
    // The unmarked values lie between the fences: only the two ends of ascending values are looked at.
    const double *low_end = g.begin();
    while (low_end != g.end() && mark(*low_end)) ++low_end;
    // Stopping at low_end keeps a value from being marked twice when every value is marked. For 1,
    // 9, 10, 11, 30 with 1 and 30 outside, the first loop marks 1 and stops at 9; this one stops
    // after 30, which is then marked.
    const double *high_start = g.end();
    while (high_start != low_end && kv_MarkValue(doc, s, high_start[-1]) != ValueMark::None) --high_start;
    std::for_each(high_start, g.end(), mark);
  }
  const int size = kv_StatMils(context, kv_MeanSymbolMils(doc));
  DrawMarks(context, plot, extremes, doc.ExtremeSymbol, size, c.extreme);
  DrawMarks(context, plot, outliers, doc.OutlierSymbol, size, c.outlier);
}

}  // namespace

// Maps the group range linearly onto the plot, left to right or, when rotated, from top to bottom.
// With a range of 0.5 to 3.5 on a plot from 100 to 400, group 1 lands at 100 + 0.5 * 300 / 3 =
// 150. Halves such as 1.5 give the boundaries between slots.
int kv_GroupPosition(const PlotDocument &doc, double t) {
  const double *r = doc.Drawn.PlotRect;
  const double span = doc.Settled.ExtentXHigh - doc.Settled.ExtentXLow;
  if (Rotated(doc))
    return kv_NearestInt(r[kTop] - kv_SafeRatio((t - doc.Settled.ExtentXLow) * (r[kTop] - r[kBottom]), span));
  return kv_NearestInt(r[kLeft] + kv_SafeRatio((t - doc.Settled.ExtentXLow) * (r[kRight] - r[kLeft]), span));
}

void kv_DrawBoxPlots(DrawContext &context, const PlotClipRegions &plot, std::vector<GroupValues> &groups,
                     const StatColours &colours) {
  const PlotDocument &doc = context.doc;
  // Whisker end bars take the box's width, so both values come from BoxWidth.
  const int B = kv_StatMils(context, doc.BoxWidth), K = kv_StatMils(context, doc.BoxWidth);
  for (size_t t = 1; t < groups.size(); ++t) {
    if (groups[t].empty()) continue;
    const GroupBoxStatistics s = kv_BoxStatistics(doc, groups[t]);
    const int p = kv_GroupPosition(doc, static_cast<double>(t));
    // The order sets what covers what: the filled box hides the whisker's middle part, and the
    // centre has to come after the box to stay visible.
    if (doc.DrawWhiskers != 0) Whisker(context, p, s, K, colours.whisker);
    if (doc.DrawBox != 0) Box(context, p, s, B, colours);
    Centre(context, plot, p, s.Centre, B / 2, colours);
    if (doc.OutlierFlags != 0) Marks(context, plot, p, groups[t], s, colours);
  }
}

DotSizes kv_DotSizes(DrawContext &context, const DotStacking &stacking) {
  const PlotDocument &doc = context.doc;
  DotSizes s{kv_StatMils(context, 250), kv_StatMils(context, kv_DotSymbolMils(doc)), 0, 0};
  s.step = kv_NearestInt(s.dot * 1.25);
  // The middle of the figure is half of its whole extent, pile plus gap. With a largest pile of 5,
  // step 10 and gap 30 this is (50 + 30) / 2 = 40.
  s.halfWidth = (stacking.maxStack * s.step + s.gap) / 2;
  // The figure reaches half a dot beyond its pile on one side and the mean symbol's half size on the other.
  const double mean = kv_StatMils(context, kv_MeanSymbolMils(doc)) / 2.0;
  // Half the distance between neighbouring groups, less one pixel to keep figures apart.
  const double slot = std::abs(kv_GroupPosition(doc, 1.5) - kv_GroupPosition(doc, 0.5)) / 2.0 - 1;
  // The smaller of the two ratios satisfies both sides. With slot 23, mean 3, halfWidth 40 and dot
  // 8 they are 20 / 40 = 0.5 and 23 / 44 = 0.52, so k is 0.5; a gap of 30 becomes 15, the dot 4,
  // the step 5 and halfWidth 20. The result is used only when halfWidth is positive and k lies
  // between 0 and 1; otherwise the sizes stay as they are.
  const double k = std::min((slot - mean) / s.halfWidth, slot / (s.halfWidth + s.dot / 2.0));
  if (s.halfWidth > 0 && k > 0 && k < 1) {
    s.gap = std::max(2, kv_NearestInt(s.gap * k));
    s.dot = std::max(1, kv_NearestInt(s.dot * k));
    // The step is derived again from the reduced dot, not scaled itself, so the spacing stays in
    // proportion after rounding. The lower bounds keep dots and steps from vanishing.
    s.step = std::max(1, kv_NearestInt(s.dot * 1.25));
    s.halfWidth = (stacking.maxStack * s.step + s.gap) / 2;
  }
  return s;
}

void kv_DrawDotGraphs(DrawContext &context, const PlotClipRegions &plot, const std::vector<GroupValues> &groups,
                      const StatColours &colours) {
  const PlotDocument &doc = context.doc;
  DrawResult &result = context.result;
  // The stacking comes first because the sizes depend on its largest pile. Its stack indices are
  // stored by position within each group, so the values must keep their order until the dots are
  // drawn.
  const DotStacking stacking = kv_DotStacking(doc, groups);
  const DotSizes sizes = kv_DotSizes(context, stacking);
  const int gap = sizes.gap, D = sizes.dot, step = sizes.step, halfWidth = sizes.halfWidth;
  result.Drawn.DotBinWidth = stacking.binWidth;
  result.Drawn.DataMinimum = stacking.minimum;
  result.Drawn.DotBinning = stacking.histogram ? 1 : 0;
  result.Drawn.GroupWidth = gap;
  result.Drawn.GroupOffset = halfWidth;
  const int clWidth = std::max(1, kv_StatMils(context, doc.CLLineWidth));
  std::vector<POINT> dots;
  dots.reserve(kDotBatch);
  // All points of a batch share one symbol, size and colour; clearing keeps the reserved memory
  // for the next batch.
  auto flush = [&] {
    kv_StatSymbols(context, dots.data(), static_cast<int>(dots.size()), doc.DotSymbol, D, colours.dot, &plot);
    dots.clear();
  };
  for (size_t t = 1; t < groups.size(); ++t) {
    const GroupValues &g = groups[t];
    if (g.empty()) continue;
    const DotGroupStatistics s = kv_DotStatistics(doc, g);
    // G is where the confidence bar and mean stand, halfWidth past the group's place; the pile
    // grows back from there, so pile and bar together are centred on the group.
    const int G = kv_GroupPosition(doc, static_cast<double>(t)) + halfWidth;
    for (size_t j = 0; j < g.size(); ++j) {
      // With G = 120, gap 15 and step 5, a dot of stack index 2 stands at 120 - 7 - 10 = 103.
      const int across = G - gap / 2 - stacking.stackIndex[t][j] * step;
      dots.push_back(At(doc, across, kv_StatValueToDevice(doc, kv_DotValue(stacking, g[j]))));
      if (dots.size() == kDotBatch) flush();
    }
    // Flushing the rest now puts the group's dots beneath its own confidence bar and mean.
    if (!dots.empty()) flush();
    const int low = kv_StatValueToDevice(doc, s.LimitLow), high = kv_StatValueToDevice(doc, s.LimitHigh);
    Along(context, G, low, high, clWidth, colours.confidence, doc.CLLineType);
    if (doc.CLSymbol != 0) {
      const POINT ends[2] = {At(doc, G, low), At(doc, G, high)};
      kv_StatSymbols(context, ends, 2, doc.CLSymbol, kv_StatMils(context, kv_CLSymbolMils(doc)), colours.confidence,
                     &plot);
    }
    Centre(context, plot, G, s.Mean, gap / 2, colours);
  }
}

void kv_DrawGroupSummaries(DrawContext &context, const std::vector<GroupValues> &groups) {
  const PlotDocument &doc = context.doc;
  HDC target = context.target, reference = context.reference;
  // The limit keeps the number format short enough for its buffer. Three digits give " %.3g",
  // which prints 12.3456 as " 12.3"; the leading blank separates the value from its label.
  const int digits = std::clamp(doc.GroupInfoDigits, 1, 16);
  char format[16];
  std::snprintf(format, sizeof format, " %%.%dg", digits);
  HFONT font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontNumbers]);
  SelectObject(target, font);
  if (reference != target) SelectObject(reference, font);
  SetTextColor(target, static_cast<COLORREF>(doc.FontColor[kFontNumbers]));
  // The label column is measured once from a single text, chosen by whether the sample size is
  // shown, so all blocks are aligned alike.
  const char *widest = (doc.GroupInfo & 8) ? "Sample size:" : "Std. dev.:";
  SIZE label{};
  GetTextExtentPoint32A(reference, widest, static_cast<int>(std::strlen(widest)), &label);
  const int w1 = doc.Drawn.FontCharWidth[kFontNumbers], h1 = doc.Drawn.FontLineHeight[kFontNumbers];
  // Median and IQR are shown only when both BoxBasis and stat_plottype are 0. The %CV row needs
  // one of them to be exactly 1, so another nonzero BoxBasis on plot type 0 gives a mean without
  // it.
  const bool mean = doc.BoxBasis != 0 || doc.stat_plottype != 0;
  const bool coefficient = doc.stat_plottype == 1 || doc.BoxBasis == 1;
  const double *r = doc.Drawn.PlotRect;
  for (size_t t = 1; t < groups.size(); ++t) {
    if (groups[t].empty()) continue;
    const GroupSummaryFigures f = kv_SummaryFigures(doc, groups[t]);
    // Half a position before the group is the start of its slot, from which the block is laid out.
    const int slot = kv_GroupPosition(doc, static_cast<double>(t) - 0.5);
    int x, y;
    if (doc.stat_rotated != 0) {
      x = static_cast<int>(r[kLeft] + label.cx + w1);
      y = slot + h1 / 2;
    } else {
      x = slot + label.cx + w1;
      y = static_cast<int>(r[kTop] + h1 / 2);
    }
    // Labels end at x and values begin there, so the two columns meet at one line. Each row moves
    // y down, and figures that are switched off leave no empty row.
    auto row = [&](const char *name, const char *value) {
      SetTextAlign(target, TA_RIGHT | TA_TOP);
      TextOutA(target, x, y, name, static_cast<int>(std::strlen(name)));
      SetTextAlign(target, TA_LEFT | TA_TOP);
      TextOutA(target, x, y, value, static_cast<int>(std::strlen(value)));
      y += h1;
    };
    char text[64];
    // Returns the shared buffer, so the text has to be drawn before the next figure is formatted;
    // row does this at once.
    auto number = [&](double v) {
      std::snprintf(text, sizeof text, format, v);
      kv_LocalizeDecimal(text, sizeof text);
      return text;
    };
    // The bits of GroupInfo choose the rows: 9, that is 1 + 8, gives the mean or median and the
    // sample size.
    if (doc.GroupInfo & 1) row(mean ? "Mean:" : "Median:", number(mean ? f.SummaryMean : f.Median));
    if (doc.GroupInfo & 2) row(mean ? "Std. dev.:" : "IQR:", number(mean ? f.SummaryDeviation : f.InterQuartileRange));
    if ((doc.GroupInfo & 4) && coefficient) row("%CV:", f.HasCoefficient ? number(f.CoefficientOfVariation) : "DIV0");
    // The sample size is a whole count and bypasses the digits setting, which could otherwise turn
    // it into exponent form.
    if (doc.GroupInfo & 8) {
      std::snprintf(text, sizeof text, " %d", f.SampleSize);
      row("Sample size:", text);
    }
  }
  SetTextAlign(target, TA_LEFT | TA_TOP);
}

void kv_DrawGrandLine(DrawContext &context, double grandValue, const StatColours &colours) {
  const PlotDocument &doc = context.doc;
  const int v = kv_StatValueToDevice(doc, grandValue);
  const double *r = doc.Drawn.PlotRect;
  // At least one device unit, so a thin line does not round away to nothing.
  const int width = std::max(1, kv_StatMils(context, doc.GrandMeanWidth));
  if (doc.stat_rotated != 0)
    kv_StatLine(context, v, kv_NearestInt(r[kBottom]), v, kv_NearestInt(r[kTop]), width, colours.grandMean);
  else
    kv_StatLine(context, kv_NearestInt(r[kLeft]), v, kv_NearestInt(r[kRight]), v, width, colours.grandMean);
}

}  // namespace kv_onedplot
