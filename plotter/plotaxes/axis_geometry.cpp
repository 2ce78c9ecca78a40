/*
 * Works out where an axis, its ticks and its labels lie, without drawing anything. A frame reduces
 * the X or Y axis, turned or not, to positions along it and across it, and kv_AddCrossLine turns
 * these back into x and y as it appends a line to the plan. The other helpers settle which ticks
 * exist, which of them carry labels and what value they show. Tick numbers start at 1.
 */
#include "plotaxes/axis_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "axes/rounding.h"
#include "documents/plot_document.h"
#include "support/device_coordinates.h"
#include "documents/scale_type_names.h"

inline namespace kv_plotaxes {

namespace {

enum PlotRectIndex { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

int Edge(const PlotDocument &doc, int i) { return kv_NearestInt(doc.Drawn.PlotRect[i]); }

}  // namespace

AxisFrame kv_XAxisFrame(const PlotDocument &doc) {
  if (kv_HorizontalBars(doc)) return {Edge(doc, kY0), Edge(doc, kY1), Edge(doc, kX0), Edge(doc, kX1), -1, true};
  // Y0 is the bottom edge and y grows downward, so away from the plot is +1 here but -1 across the
  // left edge X0.
  return {Edge(doc, kX0), Edge(doc, kX1), Edge(doc, kY0), Edge(doc, kY1), 1, false};
}

AxisFrame kv_YAxisFrame(const PlotDocument &doc) {
  if (kv_HorizontalBars(doc)) return {Edge(doc, kX0), Edge(doc, kX1), Edge(doc, kY0), Edge(doc, kY1), 1, false};
  return {Edge(doc, kY0), Edge(doc, kY1), Edge(doc, kX0), Edge(doc, kX1), -1, true};
}

bool kv_RunCrossesZero(double start, double step, int count) {
  double end = start + (count - 1) * step;
  // A run that starts or ends on zero gives the product 0 and does not count as crossing.
  return start * end < 0.0;
}

int kv_ZeroPosition(int base, int opp, double start, double step, int count) {
  double end = start + (count - 1) * step;
  // For -2 by 1 over 5 ticks the end is 2 and the ratio 2 / 4, so with base 400 and opp 100 zero
  // lies at 400 - 150 = 250.
  return kv_TruncInt(base + (opp - base) * kv_SafeRatio(-start, end - start));
}

TickSpan kv_RunSpan(bool inset, double start, double step, int count, double lo, double hi) {
  if (!inset) return {start, step, count};
  const double low = std::min(lo, hi), high = std::max(lo, hi);
  // lo and hi may come in either order; the sign of step decides the direction, so 0..10 with step
  // -2 becomes 10 by -10.
  return step < 0 ? TickSpan{high, low - high, 2} : TickSpan{low, high - low, 2};
}

void kv_AddCrossLine(AxisPlan &plan, const AxisFrame &f, int p, int c0, int c1, AxisPen pen, int mask, bool plain) {
  if (f.swapped)
    plan.lines.push_back({c0, p, c1, p, pen, mask, plain});
  else
    plan.lines.push_back({p, c0, p, c1, pen, mask, plain});
}

LabelThinning kv_LabelThinning(int count, int q, int extent) {
  LabelThinning thin{count > 1 ? count - 1 : 0, count, false};
  const long long room = static_cast<long long>(count - 1) * q;  // labels of the widest font on the most ticks
  // With count 10, q 50 and extent 120 the room is 450; 450, 225 and 150 are too large and 450 / 4
  // = 112 fits, so k is 3.
  for (int k = 0; k < count - 1; ++k)
    if (room / (k + 1) < extent) {
      thin.k = k;
      break;
    }
  const int after = (count - 1) % (thin.k + 1);  // ticks from the last labelled one to the last
  // In that example ticks 1, 5 and 9 fall on the step and one tick is left over; 1 * 120 < 450, so
  // 10 replaces 9.
  thin.lastReplaces = after != 0 && static_cast<long long>(after) * extent < room;
  return thin;
}

bool kv_ThinnedIn(int i, const LabelThinning &thin) {
  if (thin.k < 1 || i == thin.count) return true;
  if (i % (thin.k + 1) != 1) return false;
  // Drops the last stepped label: with count 10 and k 3 the limit is 6, so 9 goes and 5 stays.
  return !(thin.lastReplaces && i > thin.count - thin.k - 1);
}

int kv_ShortTickShift(DrawContext &context) {
  const PlotDocument &doc = context.doc;
  if (doc.TickLength >= 80) return 0;
  return context.device.Length(80 - doc.TickLength, context.layout.scale);
}

bool kv_TicksInside(const PlotDocument &doc) { return (doc.TickOptions & 1) != 0; }
bool kv_TicksOutside(const PlotDocument &doc) { return (doc.TickOptions & 2) != 0; }

bool kv_DateEndReadsAsValue(int format, double value) { return format != 6 || value == std::floor(value); }

double kv_TickValue(double start, int i, int sign, double d) {
  double v = start + (i - 1) * sign * d;
  // Summing leaves residue: -0.3 + 3 * 0.1 is about 5.6e-17, which would not read as 0.
  return std::fabs(v) < d * 1e-5 ? 0.0 : v;
}

double kv_WrapLongitude(const PlotDocument &doc, double v, int format) {
  // At most one turn is added or taken off, 190 becoming -170, so v has to lie within -540..540.
  if (doc.ScaleType != kMercatorScale || (format != 16 && format != 17)) return v;
  if (v < -180.0) return v + 360.0;
  if (v > 180.0) return v - 360.0;
  return v;
}

OwnTicks kv_OwnTickRun(double lo2, double hi2, double step2, int sign) {
  // Written as a negated comparison so that a NaN step is refused along with 0.
  if (!(std::fabs(step2) > 0.0) || !std::isfinite(step2)) return {0.0, 0};
  double t0 = std::trunc(lo2 / step2) * step2;
  // trunc goes towards zero and may land outside the range. For 3..9 by 2 upward, 2 is moved to 4
  // and the end is 8, which makes 3 ticks. step2 is taken as a positive size, with the direction
  // in sign alone.
  if (sign > 0 && t0 < lo2) t0 += step2;
  if (sign < 0 && t0 > lo2) t0 -= step2;
  double t1 = std::trunc(hi2 / step2) * step2;
  if (sign > 0 && t1 > hi2) t1 -= step2;
  if (sign < 0 && t1 < hi2) t1 += step2;
  double count = std::fabs(t1 - t0) / std::fabs(step2) + 1;
  // Compared while still a double, so a huge count never reaches the conversion to int.
  return {t0, count < kMaxOwnTicks ? kv_NearestInt(count) : kMaxOwnTicks};
}

void kv_AddStyledTick(AxisPlan &plan, const TickStyle &style, bool opposite, bool major, int p, AxisPen pen, int mask) {
  const AxisFrame &f = style.f;
  int len = major ? style.L : style.l;
  int base = f.base, opp = f.opp, out = f.out, w = style.w;
  bool y = style.yAxis;
  if (!opposite) {
    // A line leaves out its end point, so the end is set one unit beyond the edge to cover the
    // edge itself.
    if (style.grid) return kv_AddCrossLine(plan, f, p, y ? base : opp, y ? opp - out : base + out, pen, mask);
    int extra = y ? 0 : 1;  // the X ticks reach one unit further outside
    // Half the line width w is added so that the full length shows beyond the axis line.
    kv_AddCrossLine(plan, f, p, style.outside ? base + out * (w + len + extra) : base,
                    style.inside ? base - out * (w + len + 1) : base, pen, mask);
    return;
  }
  if (style.grid) return kv_AddCrossLine(plan, f, p, opp, opp + out * (w + (y ? style.L : style.l) + 1), pen, mask);
  int from = opp;
  if (style.outside)
    from = y ? opp - out * (w + len) : (major ? opp - out * (w + len + 1) : opp - out * (w + len) + out);
  kv_AddCrossLine(plan, f, p, from, style.inside ? opp + out * (w + len + 1) : opp, pen, mask);
}

int kv_TurnedOffset(int h, float factor) { return kv_TruncatedPlotCoordinate(static_cast<double>(factor) * h); }

// Keeps references to the drawing and the output, so both must outlive it. A step of 0 counts as
// rising.
LinearAxis::LinearAxis(DrawContext &drawing, const AxisOutput &output, const AxisFrame &frame, double step,
                       int labelDir, LabelMeasure measureLabel)
    : context(drawing),
      axes(output),
      doc(drawing.doc),
      f(frame),
      measure(std::move(measureLabel)),
      sign(step < 0 ? -1 : 1),
      d(std::fabs(step)),
      L(output.majorTickLength),
      l(output.minorTickLength),
      w(drawing.doc.Drawn.LinePixelWidths[2] / 2),
      h(drawing.doc.Drawn.FontLineHeight[1]),
      cw(drawing.doc.Drawn.FontCharWidth[1]),
      gridType(output.GridType(drawing.doc)),
      inTicks(kv_TicksInside(drawing.doc)),
      outTicks(kv_TicksOutside(drawing.doc)),
      xAtZero(false),
      yAtZero(false),
      z(0),
      dir(labelDir),
      dateAxis(false),
      days(0) {}

}  // namespace kv_plotaxes
