/*
 * Draws the error bars of one batch of curve points, in up to two passes: Y errors first, then X
 * errors. Each pass builds a BarDirection, which reads the curve's settings once in Prepare and
 * then, for each chosen point, works out both end values, maps them to the plot, draws their caps
 * and joins them with a line. The passes share one pen, and on outputs other than metafiles a pass
 * collects its lines in a path and strokes them together. The caller's pen is selected again
 * before the error-bar pen is deleted.
 */
#include "xyplot/xy_error_bars.h"

#include <algorithm>
#include <cmath>

#include "axes/scale_transforms.h"
#include "documents/data_blocks.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"

inline namespace kv_xyplot {

namespace {

// Device Y grows downward, so the rectangle's kY1 is the smaller coordinate and kY0 the larger;
// the range tests and clamps below rely on that order.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
// These numbers are compared with the document's ErrorBarMethod values, so they cannot be
// renumbered on their own.
enum Method { kFixed = 0, kPercent = 1, kCustom = 2, kCurves = 3 };

double DeviceUnitsPerMil(DrawContext &context) { return context.device.Mils(1, context.layout.scale); }

// Y of curve c at point p when the curve exists and reaches p.
bool ErrorCurveValue(const PlotDocument &doc, int c, int p, double &value) {
  // Curve numbers start at 1, and the bounds are tested before NumPoints is indexed. On false the
  // value is left untouched, so callers set it to 0 first.
  if (c < 1 || c > doc.NumCurves || c > kMaxCurves || doc.NumPoints[c] < p) return false;
  value = kv_Y(doc, p, c);
  return true;
}

// The plot coordinate of an end value; a value the axis cannot show (a logarithm of 0 or less) lies beyond the
// edge of its small values, so the bar runs to that edge without a cap.
int EndCoordinate(const AxisTransform &t, double v) {
  int32_t p = 0;
  if (kv_AxisToPlot(t, v, p)) return p;
  // One unit outside the edge is enough: the range test in End then skips the cap, and Draw clamps
  // the line back to the edge.
  const double beyond = t.span >= 0 ? -1 : 1;
  return kv_ClampedPlotCoordinate(t.reversed ? t.b - beyond : t.a + beyond);
}

// One error direction of one curve, e being 0 for Y and 1 for X. Draw relies on the flags, method
// and amounts that Prepare loads, so it may run only after Prepare has returned true.
class BarDirection {
 public:
  BarDirection(const PlotDocument &doc, int curve, int e, int axis)
      : doc_(doc), curve_(curve), e_(e), t_(e == 1 ? kv_XAxisTransform(doc) : kv_YAxisTransform(doc, axis)) {}

  // The display flags, X bars horizontal and Y bars not; false when this direction draws nothing.
  bool Prepare() {
    const int32_t flags = doc_.ErrorBarType[e_][curve_];
    if (flags == 0) return false;
    // Bit 4 makes Draw go horizontal and the low two bits choose the ends, so an X setting of 3
    // becomes 7: horizontal, both ends.
    flags_ = e_ == 1 ? flags | 4 : flags > 4 ? flags - 4 : flags;
    method_ = doc_.ErrorBarMethod[e_][curve_];
    const double fixed = doc_.ErrorBarFixed[e_][curve_], percent = doc_.ErrorBarPercent[e_][curve_];
    plus_ = doc_.ErrorBarPlus[e_][curve_], minus_ = doc_.ErrorBarMinus[e_][curve_];
    if (method_ == kFixed && fixed == 0) return false;
    if (method_ == kPercent && percent == 0) return false;
    // One positive amount is enough to go on; End leaves out the other side.
    if (method_ == kCustom && plus_ <= 0 && minus_ <= 0) return false;
    return true;
  }

  void Draw(HDC target, const POINT &pt, int p, int half) const {
    const bool horizontal = (flags_ & 4) != 0;
    const double w0 = horizontal ? kv_X(doc_, p, curve_) : kv_Y(doc_, p, curve_);
    const int plusCurve = doc_.ErrorBarSourceCurves[e_][1][curve_],
              minusCurve = doc_.ErrorBarSourceCurves[e_][2][curve_];
    if (method_ == kCurves) {
      double a = 0, b = 0;
      // Two readable zero errors draw nothing, not even caps. If just one is zero or cannot be
      // read, the bar is still drawn.
      if (ErrorCurveValue(doc_, plusCurve, p, a) && ErrorCurveValue(doc_, minusCurve, p, b) && a == 0 && b == 0) return;
    }
    // End draws its cap as it goes and moves the current position, so the joining line needs its
    // own MoveToEx afterwards.
    const POINT plus = End(target, pt, p, w0, +1, horizontal, half);
    const POINT minus = End(target, pt, p, w0, -1, horizontal, half);
    const double *r = doc_.Drawn.PlotRect;
    auto clampX = [r](LONG x) {
      return std::clamp<LONG>(x, kv_ClampedPlotCoordinate(r[kX0]), kv_ClampedPlotCoordinate(r[kX1]));
    };
    auto clampY = [r](LONG y) {
      return std::clamp<LONG>(y, kv_ClampedPlotCoordinate(r[kY1]), kv_ClampedPlotCoordinate(r[kY0]));
    };
    // With a plot from 100 to 500, an X end at 620 gives a line that stops at 500 and has no cap.
    MoveToEx(target, clampX(plus.x), clampY(plus.y), nullptr);
    LineTo(target, clampX(minus.x), clampY(minus.y));
  }

 private:
  // The plus (sign +1) or minus end of the bar at device point pt, with its cap when it lies in the plot area.
  POINT End(HDC target, const POINT &pt, int p, double w0, int sign, bool horizontal, int half) const {
    const int shown = flags_ & 3;
    const double amount = sign > 0 ? plus_ : minus_;
    // Low bits of 1 show the plus end alone and 2 the minus end alone. A hidden end returns the
    // point itself, which leaves a one-sided bar.
    if (shown == (sign > 0 ? 2 : 1) || (method_ == kCustom && amount <= 0)) return pt;
    double v = w0;
    double source = 0;
    switch (method_) {
      // A value of 50 with 10 percent gives ends at 55 and 45; for -50 the plus end is -55,
      // farther from zero.
      case kPercent: v = w0 * (1 + sign * doc_.ErrorBarPercent[e_][curve_] * 0.01); break;
      case kCustom: v = w0 + sign * amount; break;
      case kCurves:
        if (ErrorCurveValue(doc_, doc_.ErrorBarSourceCurves[e_][sign > 0 ? 1 : 2][curve_], p, source))
          v = w0 + sign * source;
        break;
      default: v = w0 + sign * doc_.ErrorBarFixed[e_][curve_]; break;
    }
    const double *r = doc_.Drawn.PlotRect;
    const int c = EndCoordinate(t_, v);
    if (horizontal) {
      if (r[kX0] <= c && c <= r[kX1]) {
        MoveToEx(target, c, pt.y - half, nullptr);
        LineTo(target, c, pt.y + half);
      }
      return {c, pt.y};
    }
    if (r[kY1] <= c && c <= r[kY0]) {
      MoveToEx(target, pt.x - half, c, nullptr);
      LineTo(target, pt.x + half, c);
    }
    return {pt.x, c};
  }

  const PlotDocument &doc_;
  int curve_, e_;
  AxisTransform t_;
  int flags_ = 0, method_ = 0;
  double plus_ = 0, minus_ = 0;
};

}  // namespace

HPEN kv_ErrorBarPen(DrawContext &context, int curve) {
  const PlotDocument &doc = context.doc;
  const int32_t kind = context.device.kind;
  int w = kv_TruncatedPlotCoordinate(doc.ErrorBarPenWidth * DeviceUnitsPerMil(context));
  if (w < 1 || kind == 0) w = 1;
  return kv_DevicePen(context.device, PS_SOLID | PS_ENDCAP_FLAT, w, static_cast<COLORREF>(doc.ErrorBarColor[curve]));
}

int kv_ErrorBarHalfWidth(DrawContext &context) {
  return kv_ClampedPlotCoordinate(context.doc.ErrorBarWidth * 0.5 * DeviceUnitsPerMil(context));
}

void kv_DrawBatchErrorBars(DrawContext &context, int curve, int axis, const CurveBatch &batch, HGDIOBJ curvePen,
                           const PlotClipRegions &regions) {
  HDC target = context.target;
  const PlotDocument &doc = context.doc;
  // Leaves before a pen is made or selected, so the target keeps its current pen.
  if (doc.ErrorBarType[0][curve] == 0 && doc.ErrorBarType[1][curve] == 0) return;
  // A frequency of 0 takes the curve's symbol frequency, which is at least 1.
  const int f =
      doc.ErrorBarFrequency[curve] != 0 ? doc.ErrorBarFrequency[curve] : std::max(1, doc.SymbolFrequency[curve]);
  const int half = kv_ErrorBarHalfWidth(context);
  const bool paths = context.device.kind != kOutputMetafile;
  const double *r = doc.Drawn.PlotRect;
  HPEN pen = kv_ErrorBarPen(context, curve);
  for (int e = 0; e <= 1; ++e) {
    BarDirection bars(doc, curve, e, axis);
    if (!bars.Prepare()) continue;
    // Selecting a null region would remove clipping altogether, hence the test.
    if (!context.clip && regions.plot != nullptr) SelectClipRgn(target, regions.plot);
    if (paths) BeginPath(target);
    // StrokePath uses the pen selected when it runs, so this must come before it.
    SelectObject(target, pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
    for (int i = 0; i < batch.count; ++i) {
      const int p = batch.index[i];
      // The test uses the point's number in the curve, not in the batch, so the spacing carries on
      // across batches: 3 gives points 1, 4, 7. A frequency of 1 must skip the test, as no
      // remainder would be 1.
      if (f >= 2 && p % f != 1) continue;
      const POINT &pt = batch.points[i];
      // A point outside the plot gets no bar, even where its bar would reach inside.
      if (pt.x < r[kX0] || pt.x > r[kX1] || pt.y < r[kY1] || pt.y > r[kY0]) continue;
      bars.Draw(target, pt, p, half);
    }
    if (paths) {
      EndPath(target);
      StrokePath(target);
    }
    if (!context.clip && regions.plot != nullptr) SelectClipRgn(target, regions.plot);
  }
  // GDI does not delete a pen that is still selected, so the curve's pen goes back first.
  SelectObject(target, curvePen);
  if (pen != nullptr) DeleteObject(pen);
}

}  // namespace kv_xyplot
