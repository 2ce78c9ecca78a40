/*
 * Draws the axes, grid or frame that the document's scale type calls for, by choosing among the
 * routines for each kind of axis. Ranges are first turned into runs whose direction follows the
 * inversion flags, and the X and Y routines then take these runs in pairs. Linear plots may also
 * get axes through zero, and a last pass may draw the X axis again over the Y axis's lines. Both
 * the first pass and the last read the same X run, so a scale that changes the run must store it
 * back.
 */
#include "plotaxes/scale_axes.h"

#include <utility>

#include "axes/rounding.h"
#include "axes/scale_types.h"
#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "drawing/shapes.h"
#include "plotaxes/axis_geometry.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/grain_size_axis.h"
#include "plotaxes/line_switches.h"
#include "plotaxes/linear_axes.h"
#include "plotaxes/log_axes.h"
#include "plotaxes/mercator_axis.h"
#include "plotaxes/polar_axes.h"
#include "plotaxes/probability_axes.h"
#include "plotaxes/triangle_frame.h"
#include "plotaxes/tripartite_grid.h"
#include "drawing/formatted_text.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_plotaxes {

namespace {

enum PlotRectIndex { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

// A tick run as the axis routines take it: from the first value drawn at the low end, by a signed step.
struct Run {
  double from, to, step;
};

// Reversal swaps the ends and negates the step together, so stepping still leads from one end to
// the other: 0 to 10 by 2 becomes 10 to 0 by -2.
Run Derive(double first, double last, double step, bool reversed) {
  return reversed ? Run{last, first, -step} : Run{first, last, step};
}

struct YRuns {
  double from[2], to[2], step[2];
};

// One flag turns both Y axes round; each keeps its own range and step.
YRuns DeriveY(const double (&first)[2], const double (&last)[2], const double (&step)[2], bool reversed) {
  YRuns y{};
  for (int i = 0; i < 2; ++i) {
    Run r = Derive(first[i], last[i], step[i], reversed);
    y.from[i] = r.from, y.to[i] = r.to, y.step[i] = r.step;
  }
  return y;
}

void DrawLinearPair(DrawContext &context, const AxisOutput &axes, const Run &x, int xCount, const YRuns &y,
                    int yCount) {
  kv_DrawLinearXAxis(context, axes, x.from, x.step, xCount, y.from, y.step, yCount);
  kv_DrawLinearYAxis(context, axes, y.from, y.step, yCount, x.from, x.step, xCount);
}

// The X axis alone, for the second pass.
void DrawXAxisAgain(DrawContext &context, const AxisOutput &axes, int scale, const Run &x, int xCount, const YRuns &y,
                    int yCount) {
  // Scales without a case here, such as the bar chart and hydraulic ones, get no second pass.
  // Grain size shares the logarithmic X axis.
  switch (scale) {
    case kLinearScale:
    case kLinearLogScale:
    case kLinearProbabilityScale:
    case kMercatorScale: kv_DrawLinearXAxis(context, axes, x.from, x.step, xCount, y.from, y.step, yCount); return;
    case kLogLinearScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kLogProbabilityScale: kv_DrawLogXAxis(context, axes, x.from, x.to, x.step); return;
    case kProbabilityLinearScale:
    case kProbabilityLogScale:
    case kProbabilityProbabilityScale: kv_DrawProbabilityXAxis(context, axes); return;
    case kGrainSizeScale: kv_DrawLogXAxis(context, axes, x.from, x.to, x.step); return;
    default: return;
  }
}

}  // namespace

void kv_DrawScaleAxes(DrawContext &context, const AxisOutput &given, double &xFirst, double &xLast, double xStep,
                      int xCount, const double (&yFirst)[2], const double (&yLast)[2], const double (&yStep)[2],
                      int yCount) {
  const PlotDocument &doc = context.doc;
  // Kept before the scoped settings below, because the axes at zero go back to the drawing's own
  // choice.
  const bool antiAlias = context.antiAlias;

  int shown = kv_ShownCurves(doc).Count();
  // Bit 1 of InvertAxis reverses X and bit 2 reverses Y.
  Run x = Derive(xFirst, xLast, xStep, (doc.InvertAxis & 1) != 0);
  YRuns y = DeriveY(yFirst, yLast, yStep, (doc.InvertAxis & 2) != 0);
  int scale = kv_EffectiveScaleType(doc.ScaleType);
  const ScopedAntiAlias axisLines(
      context, antiAlias && (scale == kTripartiteScale || scale == kPolarScale || scale == kTriangleScale));
  {
    const ScopedClip unclipped(context, false);
    // Independent Y axes of more than one curve take grid type 2 in place of 0.
    AxisOutput axes = given;
    // The change is made on a copy, so the caller's output keeps its grid type.
    if (doc.YAxisType == 2 && shown > 1 && doc.GridType == 0) axes.gridType = 2;
    switch (scale) {
      case kLinearLogScale:
        kv_DrawLinearXAxis(context, axes, x.from, x.step, xCount, y.from, y.step, yCount);
        kv_DrawLogYAxis(context, axes, y.from, y.to, y.step);
        break;
      case kLogLinearScale:
        kv_DrawLogXAxis(context, axes, x.from, x.to, x.step);
        kv_DrawLinearYAxis(context, axes, y.from, y.step, yCount, x.from, x.step, xCount);
        break;
      case kLogLogScale:
        kv_DrawLogXAxis(context, axes, x.from, x.to, x.step);
        kv_DrawLogYAxis(context, axes, y.from, y.to, y.step);
        break;
      case kLinearScale:
      case kBarChartScale:
      case kHydraulicScale: DrawLinearPair(context, axes, x, xCount, y, yCount); break;
      // The tripartite grid takes the steps as given, without the inversion applied to the runs.
      case kTripartiteScale: kv_DrawTripartiteGrid(context, axes, xStep, yStep, xCount, yCount); break;
      case kGrainSizeScale: {
        // Sizes fall from left to right unless the grain-size option turns the axis round.
        bool increasing = (static_cast<uint32_t>(doc.GrainSizeOpts) & 0x80000000u) != 0;
        // Swaps the ends when their order disagrees with the option. With the option off, 0.01 to
        // 100 becomes 100 to 0.01. Both are reference parameters, so the caller sees the new order
        // as well.
        if ((xFirst > xLast) == increasing) std::swap(xFirst, xLast);
        // Replaces the run derived from the inversion flag, so that the second pass follows the
        // order just settled. The step keeps its sign.
        x = Run{xFirst, xLast, xStep};
        kv_DrawLogXAxis(context, axes, xFirst, xLast, xStep);
        kv_DrawGrainSizeAxis(context, axes);
        kv_DrawLinearYAxis(context, axes, yFirst, yStep, yCount, xFirst, xStep, xCount);
        break;
      }
      case kPolarScale: kv_DrawPolarAxes(context, axes, yFirst[0], yStep[0], xCount, yCount); break;
      case kTriangleScale: {
        int count = xCount;
        kv_DrawTriangleFrame(context, axes, count);
        break;
      }
      case kLinearProbabilityScale:
        kv_DrawLinearXAxis(context, axes, x.from, x.step, xCount, y.from, y.step, yCount);
        // The probability axis finds its own ticks; the step only tells it whether Y is reversed.
        kv_DrawProbabilityYAxis(context, axes, y.step);
        break;
      case kLogProbabilityScale:
        kv_DrawLogXAxis(context, axes, x.from, x.to, x.step);
        kv_DrawProbabilityYAxis(context, axes, y.step);
        break;
      case kProbabilityLinearScale:
        kv_DrawProbabilityXAxis(context, axes);
        kv_DrawLinearYAxis(context, axes, y.from, y.step, yCount, x.from, x.step, xCount);
        break;
      case kProbabilityLogScale:
        kv_DrawProbabilityXAxis(context, axes);
        kv_DrawLogYAxis(context, axes, y.from, y.to, y.step);
        break;
      case kProbabilityProbabilityScale:
        kv_DrawProbabilityXAxis(context, axes);
        kv_DrawProbabilityYAxis(context, axes, y.step);
        break;
      case kMercatorScale:
        kv_DrawLinearXAxis(context, axes, x.from, x.step, xCount, y.from, y.step, yCount);
        kv_DrawMercatorYAxis(context, axes, y.from, y.step, yCount, x.from, x.step, xCount);
        break;
    }
    // Drawn after both linear axes, so the lines through zero lie on top of their grid.
    if (scale == kLinearScale && doc.AxesAtZero != 0) {
      const ScopedAntiAlias drawingsOwn(context, antiAlias);
      kv_DrawAxesAtZero(context, axes, x.from, x.step, xCount, y.from[0], y.step[0], yCount);
    }
  }

  // The minor X grid lines of another colour are drawn again, without labels, over the Y axis's lines.
  if (scale != kPolarScale && scale != kTriangleScale && doc.MinorGridLines[2] > 1 &&
      doc.GridColor != doc.MinorGridColor) {
    // Labels are turned off because the first pass has already placed them; drawing them twice
    // would thicken anti-aliased text.
    AxisOutput linesOnly = given;
    linesOnly.labels = false;
    linesOnly.minorX = 0;
    DrawXAxisAgain(context, linesOnly, scale, x, xCount, y, yCount);
  }
}

// Draws a vertical line at x = 0 and a horizontal one at y = 0, each only when zero lies strictly
// within that axis's range. Y positions follow the first Y axis's run.
void kv_DrawAxesAtZero(DrawContext &context, const AxisOutput &axes, double xFrom, double xStep, int xCount,
                       double yFrom, double yStep, int yCount) {
  HDC dc = context.target;
  const PlotDocument &doc = context.doc;
  if (doc.AxesAtZero == 0 || doc.ScaleType != kLinearScale) return;
  // With arrowheads off the length is 0, and the plain line then ends where the boxed one does.
  int arrow = doc.Arrowheads != 0 ? doc.Drawn.FontLineHeight[1] : 0;
  int w = doc.Drawn.LinePixelWidths[2];
  const bool plain = axes.GridType(doc) == 0;
  const TickSpan xs = kv_RunSpan(axes.xInset, xFrom, xStep, xCount, doc.Settled.ExtentXLow, doc.Settled.ExtentXHigh);
  const TickSpan ys =
      kv_RunSpan(axes.yInset, yFrom, yStep, yCount, doc.Settled.ExtentYLow[1], doc.Settled.ExtentYHigh[1]);
  xFrom = xs.start, yFrom = ys.start;
  // A run of n ticks spans n - 1 steps: from -4 by 2 with 6 ticks ends at 6. The product -24 is
  // negative, so the axis crosses zero. A range that starts or ends at zero gives 0 and draws no
  // line, since the line would fall on the frame.
  double xEnd = xFrom + (xs.count - 1) * xs.step, yEnd = yFrom + (ys.count - 1) * ys.step;
  bool xCrosses = xFrom * xEnd < 0, yCrosses = yFrom * yEnd < 0;
  if (!xCrosses && !yCrosses) return;
  const double *r = doc.Drawn.PlotRect;
  // Zero is placed in proportion to the range. For -4 to 6 on a rectangle from 100 to 600 it lies
  // at 100 + 500 * 4 / 10 = 300. This also holds for a reversed run, where both differences change
  // sign.
  int px0 = kv_NearestInt(r[kX0] + (r[kX1] - r[kX0]) * (0 - xFrom) / (xEnd - xFrom));
  int py0 = kv_NearestInt(r[kY0] + (r[kY1] - r[kY0]) * (0 - yFrom) / (yEnd - yFrom));
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(doc.AxisColor));
  SelectObject(dc, brush);
  if (axes.frame != nullptr) SelectObject(dc, axes.frame);
  COLORREF colour = static_cast<COLORREF>(doc.AxisColor);
  // Only grid type 0, which has no box around the plot, can carry arrowheads; otherwise a bare
  // line joins the points.
  auto draw = [&](POINT head, POINT tail) {
    POINT points[2] = {head, tail};
    if (plain)
      kv_DrawArrowPolyline(context, dc, arrow, 0, 2, points, colour, w);
    else
      Polyline(dc, points, 2);
  };
  // The head lies one and a half arrow lengths past the top edge and the tail half a length past
  // the bottom, less half the pen width. With edges at 50 and 450, a pen of 2 and an arrow of 20,
  // the line runs from 21 to 459; inside a box it runs from 51 to 449.
  if (xCrosses) {
    if (plain)
      draw({px0, kv_NearestInt(r[kY1] + w / 2 - 1.5 * arrow)}, {px0, kv_NearestInt(r[kY0] - w / 2 + arrow / 2)});
    else
      draw({px0, kv_NearestInt(r[kY1] + w / 2)}, {px0, kv_NearestInt(r[kY0] - w / 2)});
  }
  if (yCrosses) {
    if (plain)
      draw({kv_NearestInt(r[kX1] - w / 2 + 1.5 * arrow), py0}, {kv_NearestInt(r[kX0] + w / 2 - arrow / 2), py0});
    else
      draw({kv_NearestInt(r[kX1] - w / 2), py0}, {kv_NearestInt(r[kX0] + w / 2), py0});
  }
  // GDI does not delete a brush while it is selected, so a stock brush takes its place first. The
  // frame pen belongs to the axis output and is not deleted here.
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  DeleteObject(brush);
}

}  // namespace kv_plotaxes
