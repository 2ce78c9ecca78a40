/*
 * Draws what surrounds a contour plot: DrawTicks describes each axis in an Axis record and
 * DrawAxis walks its ticks, placing a mark and, where there is room, a label. Then come the date
 * stamp, caption, axis titles, plot titles and custom labels. Everything works on the shared
 * ContourContext, whose layout sizes and pixel ranges must be set beforehand. On a display the
 * rectangles of the drawn texts are also stored in the result. DrawAxisTitles leaves behind
 * xAxisBlockBottom, from which a colour key below the plot takes its top.
 */
#include "contourplot/contour_axes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "axes/number_format.h"
#include "axes/rounding.h"
#include "contourplot/contour_pens.h"
#include "contourplot/contour_texts.h"
#include "plotaxes/date_ticks.h"
#include "plotaxes/tick_labels.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/text_placement.h"
#include "rendering/date_caption.h"
#include "rendering/substitute_texts.h"
#include "support/output_kind.h"
#include "support/text_utils.h"
#include "xyplot/axis_text_labels.h"

inline namespace kv_contourplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
constexpr int kFormatNone = 12;
constexpr int kMaxTicks = 1001;

// One axis as DrawAxis needs it. Data values shownMin and shownMax map to pixels minPx and maxPx,
// while low, high and step generate the ticks, so ticks can fall outside the shown range.
// DrawTicks fills the members by position, so their order matters.
struct Axis {
  bool x;
  double low, high, step;
  int format, slot, dir;
  int minPx, maxPx;
  double shownMin, shownMax;
  HFONT font;
};

std::string LabelText(const ContourContext &c, const Axis &a, double v) {
  const PlotDocument &d = c.doc;
  // Rounding can leave a tiny remainder where zero is meant: -0.3 + 3 * 0.1 gives about 5.6e-17,
  // which would be printed as such. This comes before the power of ten, so that such a tick on a
  // logarithmic axis reads exactly 1.
  if (std::fabs(v) < std::fabs(a.step) / 100000) v = 0;
  if (c.mesh && (d.LogFlags3D & (a.x ? 0x100 : 0x200)) != 0) v = std::pow(10.0, v);
  return kv_TickLabelText(d, v, 0.0, a.slot, a.slot, a.x ? 0 : 1);
}

// Measures the labels of the evenly spaced ticks up to high, for the thinning of labels whose
// width lies along the axis. The length is clamped so that the terminator stays inside the buffer
// even if the formatter reports an error or a longer text.
int WidestLabel(const ContourContext &c, const Axis &a, int n) {
  const PlotDocument &d = c.doc;
  int widest = 0;
  for (int i = 1; i <= n; ++i) {
    const double v = (i - 1) * a.step + a.low;
    if (v > a.high) continue;
    char text[40] = {};
    const int length = kv_FormatNumberFor(kv_DrawnNumbers(d), text, 32, v, 0.0, a.format, d.ThousandsSeparators[a.slot],
                                          d.decimalplaces[a.slot]);
    text[std::clamp(length, 0, 32)] = '\0';
    widest = std::max<int>(widest, kv_MeasureSlotText(c, text, kFontNumbers).cx);
  }
  return widest;
}

// k of the label thinning: tick i is labelled when k < 1 or i mod (k + 1) = 1.
int LabelSkip(int n, int gap, int size, double length) {
  if (!(length > 0)) return -1;  // no room along the axis: no labels
  int k = 0;
  while (static_cast<double>(static_cast<long long>(n - 1) * (gap + size) / (k + 1)) >= length && k < n) ++k;
  return k;
}

void RecordLabel(ContourContext &c, int slot, POINT anchor, SIZE size, int flags, int dir) {
  DrawResult &r = c.result;
  if (!c.context.device.Display() || r.Drawn.TickLabelRectCount[slot] >= kMaxTickLabelRects) return;
  // The count is raised first, so entries start at 1 and the last one used is kMaxTickLabelRects.
  const int k = ++r.Drawn.TickLabelRectCount[slot];
  kv_AlignTextRect(anchor, size, flags, dir, r.Drawn.TickLabelRects[slot][k]);
}

void DrawAxis(ContourContext &c, const Axis &a) {
  const PlotDocument &d = c.doc;
  const int tick = d.Drawn.FontCharWidth[kFontNumbers], gap = tick, h = d.Drawn.FontLineHeight[kFontNumbers];
  // The count is rounded to the nearest, so a quotient just under a whole number does not lose the
  // last tick. It is capped at kMaxTicks, which bounds the loop for a very small step.
  int n = kv_NearestInt(std::clamp((a.high - a.low) / a.step + 1, 0.0, static_cast<double>(kMaxTicks)));
  // Steps of 15 or more in the two date formats follow the calendar. They get one tick more,
  // because the first and last are pinned to low and high and the ones between come from
  // kv_NextDateTickExact.
  const int dateStep = (a.format == 6 || a.format == 13) && a.step >= 15.0 ? kv_NearestInt(a.step) : 0;
  const int thinningCount = a.x ? n : n + (dateStep != 0);
  if (dateStep != 0) ++n;
  const double length =
      a.x ? d.Drawn.PlotRect[kX1] - d.Drawn.PlotRect[kX0] : d.Drawn.PlotRect[kY0] - d.Drawn.PlotRect[kY1];
  const int dirOther = a.x ? d.LabelDir[2] : d.LabelDir[1];
  const float k35 = 0.35f;
  int size, dx = 0, dy = 0, hAlign, vAlign;
  // Here size is the room one label takes along the axis. For direction 2 that is the line height
  // on X and the text width on Y; for upright labels it is the other way round. The offsets dx and
  // dy centre a line on its tick where the alignment alone does not.
  if (a.dir == 1) {
    size = h, dx = dy = static_cast<int>(-k35 * h), hAlign = kAlignEnd, vAlign = kAlignTop;
  } else if (a.dir == 2) {
    size = a.x ? h : WidestLabel(c, a, n);
    dx = a.x ? -(h / 2) : 0;
    hAlign = a.x ? kAlignEnd : kAlignMiddle, vAlign = a.x ? kAlignTop : kAlignBottom;
  } else {
    size = a.x ? WidestLabel(c, a, n) : h;
    dy = a.x ? 0 : -(h / 2);
    hAlign = a.x ? kAlignMiddle : kAlignEnd, vAlign = kAlignTop;
  }
  const int skip = LabelSkip(thinningCount, gap, size, length);
  const int edge =
      a.x ? kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY0]) : kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kX0]);
  std::optional<int> guard;  // the last labelled Y tick: the next needs a line's room from it
  int32_t serial = kv_NearestInt(a.low);
  for (int i = 1; i <= n; ++i) {
    double v = (i - 1) * a.step + a.low;
    if (dateStep != 0) {
      // Each calendar tick is found from the one before, so serial must advance before any of the
      // skips below.
      v = i == 1 ? a.low : i == n ? a.high : kv_NextDateTickExact(dateStep, serial);
      serial = kv_NearestInt(v);
    }
    // For these pairs of label directions the first Y tick is left out altogether, its mark
    // included.
    if (!a.x && i == 1 && ((a.dir == 2 && dirOther != 2) || (a.dir == 1 && dirOther == 0))) continue;
    // Linear mapping: with 0 to 10 shown on pixels 100 to 600, the value 2.5 lands on 225.
    const int p =
        kv_ClampedPlotCoordinate((v - a.shownMin) * (a.maxPx - a.minPx) / (a.shownMax - a.shownMin) + a.minPx);
    bool visible;
    if (a.x)
      visible = p >= std::min(a.minPx, a.maxPx) && p <= std::max(a.minPx, a.maxPx);
    else if (c.yDirection < 0)
      visible = c.yMinPx <= p && p <= c.yMaxPx;
    else
      visible = c.mesh ? c.yMaxPx <= p && p <= c.yMinPx : c.yMaxPx - 2 <= p && p <= c.yMinPx + 2;
    if (!visible) continue;
    POINT mark[2];
    if (a.x)
      mark[0] = {p, edge}, mark[1] = {p, edge + tick};
    else
      mark[0] = {edge, p}, mark[1] = {edge - tick, p};
    Polyline(c.target, mark, 2);
    // Zero skip needs its own test, since i % 1 is 0 and would not equal 1. A skip of -1 labels
    // nothing; the mark above is drawn regardless.
    const bool thinned = skip >= 0 && (skip < 1 || i % (skip + 1) == 1);
    if (!thinned) continue;
    if (!a.x) {
      // Ticks on calendar dates are unevenly spaced, so even count thinning can leave two labels
      // too close. The guard moves only when a label is placed, and the comparison follows the
      // direction in which pixels run.
      const bool room = !guard || (c.yDirection < 0 ? *guard + h < p : p < *guard - h);
      if (!room) continue;
      guard = p;
    }
    const std::string text = LabelText(c, a, v);
    const POINT anchor = a.x ? POINT{p + dx, edge + tick + gap + dy} : POINT{edge - tick - gap + dx, p + dy};
    const SIZE drawn = kv_DrawSlotText(c, text.c_str(), a.font, static_cast<COLORREF>(d.FontColor[kFontNumbers]),
                                       anchor.x, anchor.y, hAlign, vAlign);
    RecordLabel(c, a.slot, anchor, drawn, hAlign + vAlign, a.dir);
  }
}

void DrawTicks(ContourContext &c) {
  const PlotDocument &d = c.doc;
  const bool any = d.NumberFormatX != kFormatNone || d.NumberFormatY != kFormatNone || d.NumAxisTextLabels != 0;
  // Ticks belong to pass 0 alone. With no number format on either axis they are still drawn if
  // custom axis labels exist.
  if (d.Contour3DAxes == 0 || c.context.pass != 0 || !any) return;
  HPEN pen = CreatePen(PS_SOLID, kv_ContourPenWidth(c, 0), static_cast<COLORREF>(d.AxisColor));
  SelectObject(c.target, pen);
  const Axis x{true,          c.axisXLow, c.axisXHigh, c.xTickStep, d.NumberFormatX, 1,
               d.LabelDir[1], c.xMinPx,   c.xMaxPx,    c.shownXMin, c.shownXMax,     c.xLabelFont};
  const Axis y{false,         c.axisYLow, c.axisYHigh, c.yTickStep, d.NumberFormatY, 2,
               d.LabelDir[2], c.yMinPx,   c.yMaxPx,    c.shownYMin, c.shownYMax,     c.yLabelFont};
  // A step of zero or less would break the division by step in DrawAxis.
  if (c.xTickStep > 0) DrawAxis(c, x);
  if (c.yTickStep > 0) DrawAxis(c, y);
  // The stock pen replaces the axis pen in the target first, because a selected pen cannot be
  // deleted.
  SelectObject(c.target, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

void DrawDateAndCaption(ContourContext &c) {
  kv_DrawDateStamp(c.target, c.doc, c.rect.right, c.rect.top);
  kv_DrawCaption(c.context, c.target, c.reference, c.doc, c.rect.right, c.rect.bottom, c.rect);
}

// Draws the lines of a title from (x, y) on, one line height apart along y (or along x when turned); returns the
// widest line and the summed heights.
SIZE DrawLines(ContourContext &c, const char *title, int slot, int x, int y, int hAlign, int vAlign, bool alongX) {
  const int step = c.doc.Drawn.FontLineHeight[slot];
  SIZE total{0, 0};
  for (const std::string &line : kv_TitleLines(title)) {
    const SIZE s = kv_DrawSlotText(c, line.c_str(), kv_SlotFont(c.doc, slot),
                                   static_cast<COLORREF>(c.doc.FontColor[slot]), x, y, hAlign, vAlign);
    // The returned height sums the drawn heights, while the lines advance by the font's line
    // height; the two can differ when formatting changes the size of a line.
    total.cx = std::max(total.cx, s.cx), total.cy += s.cy;
    (alongX ? x : y) += step;
  }
  return total;
}

void DrawAxisTitles(ContourContext &c) {
  const PlotDocument &d = c.doc;
  const int tick = d.Drawn.FontCharWidth[kFontNumbers], gap = tick;
  const double x0 = d.Drawn.PlotRect[kX0], y0 = d.Drawn.PlotRect[kY0], x1 = d.Drawn.PlotRect[kX1],
               y1 = d.Drawn.PlotRect[kY1];
  // Set before the early return, so that a key below the plot has a position even without axes.
  // With the plot bottom at 500, tick and gap 8 and labels 16 high it is 540; an X title then
  // moves it to the title's lower edge.
  c.xAxisBlockBottom = kv_TruncatedPlotCoordinate(y0 + tick + gap + c.maxXLabelHeight + gap);
  if (d.Contour3DAxes == 0) return;
  const bool screen = c.context.device.Display();
  if (kv_TextPresent(c.context.texts.XAxis)) {
    const int h4 = d.Drawn.FontLineHeight[kFontXAxis];
    const int x = kv_TruncatedPlotCoordinate((x0 + x1) * 0.5);
    // The text is aligned by its bottom, so adding one line height puts the top of the first line
    // at y - h4, from which the recorded rectangle starts.
    const int y = kv_TruncatedPlotCoordinate(y0 + tick + gap + c.maxXLabelHeight + gap + h4);
    const SIZE s = DrawLines(c, c.context.texts.XAxis, kFontXAxis, x, y, kAlignMiddle, kAlignBottom, false);
    c.xAxisBlockBottom = y - h4 + s.cy;
    if (screen) c.result.Drawn.LayoutRect[5] = {x - s.cx / 2, y - h4, x + s.cx / 2, y - h4 + s.cy};
  }
  if (kv_TextPresent(c.context.texts.YAxis[1])) {
    const int h5 = d.Drawn.FontLineHeight[kFontYAxis];
    const int m = static_cast<int>(kv_TitleLines(c.context.texts.YAxis[1]).size());
    const double inner = x0 - tick - gap - c.maxYLabelWidth - gap;
    if (d.HorzYAxis != 0) {
      int w = 0;
      for (const std::string &line : kv_TitleLines(c.context.texts.YAxis[1]))
        w = std::max<int>(w, kv_MeasureSlotText(c, line.c_str(), kFontYAxis).cx);
      const int x = kv_TruncatedPlotCoordinate(inner - w / 2);
      // Moving up by half the height of all lines centres the block on the plot's height.
      const int y = kv_TruncatedPlotCoordinate((y0 + y1) * 0.5) - m * h5 / 2;
      const SIZE s = DrawLines(c, c.context.texts.YAxis[1], kFontYAxis, x, y, kAlignMiddle, kAlignTop, false);
      if (screen) c.result.Drawn.LayoutRect[6] = {x - s.cx / 2, y, x + s.cx / 2, y + s.cy};
    } else {
      // The lines advance to the right, so the first starts a full block width left of the labels,
      // though not beyond the output's left edge. The text runs along Y, hence cx and cy change
      // places in the recorded rectangle.
      const int x = std::max(kv_TruncatedPlotCoordinate(inner - m * h5), static_cast<int>(c.rect.left));
      const int y = kv_TruncatedPlotCoordinate((y0 + y1) * 0.5);
      const SIZE s = DrawLines(c, c.context.texts.YAxis[1], kFontYAxis, x, y, kAlignMiddle, kAlignTop, true);
      if (screen) c.result.Drawn.LayoutRect[6] = {x, y - s.cx / 2, x + s.cy, y + s.cx / 2};
    }
  }
}

void DrawTitles(ContourContext &c) {
  const PlotDocument &d = c.doc;
  const int h = d.Drawn.FontLineHeight[kFontNumbers];
  // The height of all titles is summed first to find where the stack begins, then they are drawn
  // downward. With the plot top at 200, number lines of 16, one line of 30 and two of 20, y starts
  // at 192 - 30 - 40 = 122 and the second title at 152. Both loops must count lines and heights
  // alike, or the stack would not end at the intended place.
  int y = kv_TruncatedPlotCoordinate(d.Drawn.PlotRect[kY1] - h / 2);
  for (int k = 1; k <= 4; ++k)
    if (kv_TextPresent(c.context.texts.Title[k]))
      y -= static_cast<int>(kv_TitleLines(c.context.texts.Title[k]).size()) *
           d.Drawn.FontLineHeight[k == 1 ? kFontTitle1 : kFontTitle2];
  if (d.LegendSide == 2 && d.ShowLegend != 0) y -= c.legend.boxHeight;
  // At the output's top edge the stack keeps its spacing and ends lower instead.
  y = std::max(y, static_cast<int>(c.rect.top));
  const int x = kv_TruncatedPlotCoordinate((d.Drawn.PlotRect[kX0] + d.Drawn.PlotRect[kX1]) * 0.5);
  for (int k = 1; k <= 4; ++k) {
    if (!kv_TextPresent(c.context.texts.Title[k])) continue;
    const int slot = k == 1 ? kFontTitle1 : kFontTitle2;
    const SIZE s = DrawLines(c, c.context.texts.Title[k], slot, x, y, kAlignMiddle, kAlignTop, false);
    if (c.context.device.Display()) c.result.Drawn.LayoutRect[k] = {x - s.cx / 2, y, x + s.cx / 2, y + s.cy};
    y += static_cast<int>(kv_TitleLines(c.context.texts.Title[k]).size()) * d.Drawn.FontLineHeight[slot];
  }
}

}  // namespace

// Uses the same count and calendar rules as DrawAxis, so a change to one needs the same change in
// the other. A step that is zero, negative or not a number gives an empty list. Because the count
// is rounded, the last value can pass high: 0 to 9 by 2.5 gives 4.6, hence five values ending at
// 10.
std::vector<double> kv_ContourTickValues(double low, double high, double step, int format) {
  std::vector<double> values;
  if (!(step > 0)) return values;
  int n = kv_NearestInt(std::clamp((high - low) / step + 1, 0.0, static_cast<double>(kMaxTicks)));
  const int dateStep = (format == 6 || format == 13) && step >= 15.0 ? kv_NearestInt(step) : 0;
  if (dateStep != 0) ++n;
  int32_t serial = kv_NearestInt(low);
  for (int i = 1; i <= n; ++i) {
    double v = (i - 1) * step + low;
    if (dateStep != 0) {
      v = i == 1 ? low : i == n ? high : kv_NextDateTickExact(dateStep, serial);
      serial = kv_NearestInt(v);
    }
    values.push_back(v);
  }
  return values;
}

void kv_DrawContourAxes(ContourContext &c) {
  DrawTicks(c);
  DrawDateAndCaption(c);
  DrawAxisTitles(c);
  DrawTitles(c);
  if (c.doc.NumAxisTextLabels > 0) kv_DrawXYLabels(c.context);
  // Text drawn later starts from the default alignment, whatever the steps above have set.
  SetTextAlign(c.target, TA_LEFT | TA_TOP);
}

}  // namespace kv_contourplot
