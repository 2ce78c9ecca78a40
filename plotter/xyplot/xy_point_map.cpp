/*
 * Turns the data points of a curve into device points and reports, as a PointFate, how the line
 * should treat each one. The constructor gathers the curve's arrays, its Y axis and, except on
 * polar and triangle scales, both axis transforms; Map then works from these point by point. Polar
 * points go on to MapPolar, which replaces a point beyond the outer circle by the spot on it that
 * CrossingAngle finds. The radial extents are copied at construction, so they must be settled
 * before a map is built.
 */
#include "xyplot/xy_point_map.h"

#include <cmath>

#include "axes/polar_transforms.h"
#include "documents/data_blocks.h"
#include "support/number_utils.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

CurvePointMap::CurvePointMap(const PlotDocument &doc, int curve)
    : doc_(doc),
      x_(doc.XData != nullptr && doc.NumPoints[curve] > 0 ? &kv_X(doc, 1, curve) : nullptr),
      y_(doc.YData != nullptr && doc.NumPoints[curve] > 0 ? &kv_Y(doc, 1, curve) : nullptr),
      count_(x_ != nullptr && y_ != nullptr ? doc.NumPoints[curve] : 0),
      scale_(doc.ScaleType),
      axis_(doc.AxisNum[curve] & 0xFFFF),
      cutoff_(doc.YCutoff != 0) {
  if (axis_ < 1 || axis_ > kMaxYAxes) axis_ = 1;
  if (scale_ != kPolarScale && scale_ != kTriangleScale) {
    tx_ = kv_XAxisTransform(doc);
    ty_ = kv_YAxisTransform(doc, axis_);
  }
  rmin_ = doc.Settled.ExtentYLow[1];
  rmax_ = doc.Settled.ExtentYHigh[1];
}

// The caller keeps p within the curve's points: the arrays are read unchecked and are null for an
// empty curve.
PointFate CurvePointMap::Map(int p, POINT &pt, bool entering) const {
  const double x = x_[p - 1], y = y_[p - 1];
  if (cutoff_ && (y < doc_.YCutoffMin || y > doc_.YCutoffMax)) return PointFate::kBreak;
  int32_t px = 0, py = 0;
  if (scale_ == kPolarScale) return MapPolar(p, pt, entering);
  if (scale_ == kTriangleScale) {
    kv_TriangleToPlot(doc_, x, y, px, py);
  } else if (!kv_AxisToPlot(tx_, x, px) || !kv_AxisToPlot(ty_, y, py)) {
    return PointFate::kBreak;
  }
  pt = {px, py};
  return PointFate::kDrawn;
}

bool CurvePointMap::OutsidePolar(double r) const {
  // The radial axis may run backwards: with rmin_ 10 and rmax_ 0 a radius of -1 is outside and 11
  // is not. Equal extents leave nothing outside.
  if (rmin_ == rmax_) return false;
  return rmin_ < rmax_ ? r > rmax_ : r < rmax_;
}

bool CurvePointMap::OutsideCircle(int p) const { return scale_ == kPolarScale && OutsidePolar(y_[p - 1]); }

PointFate CurvePointMap::MapPolar(int p, POINT &pt, bool entering) const {
  const double r = y_[p - 1];
  int32_t px = 0, py = 0;
  if (OutsidePolar(r)) {
    // With radii 5, 12, 5 and rmax_ 10, point 2 looks back to point 1 and gives kCrossingOut; with
    // entering set it looks on to point 3 and gives kCrossingIn.
    const bool previousInside = !entering && p > 1 && !OutsidePolar(y_[p - 2]);
    const int neighbour = (p == count_ || previousInside) ? p - 1 : p + 1;
    if (neighbour < 1 || neighbour > count_) return PointFate::kPassOver;
    const double rn = y_[neighbour - 1];
    if (OutsidePolar(rn) || rn == r) return PointFate::kPassOver;
    kv_PolarToPlot(doc_, CrossingAngle(p, neighbour), rmax_, px, py);
    pt = {px, py};
    return neighbour < p ? PointFate::kCrossingOut : PointFate::kCrossingIn;
  }
  const bool inner = rmin_ <= rmax_ ? r < rmin_ : r > rmin_;
  if (inner) {
    const double zero = 0;
    kv_PolarToPlot(doc_, zero, rmin_, px, py);
  } else {
    kv_PolarToPlot(doc_, x_[p - 1], r, px, py);
  }
  pt = {px, py};
  return PointFate::kDrawn;
}

// Where the segment from point p (outside) to its neighbour (inside) meets the outer circle, as an angle in the
// plot's angle unit.
double CurvePointMap::CrossingAngle(int p, int neighbour) const {
  const double ap = x_[p - 1], an = x_[neighbour - 1];
  if (ap == an) return ap;
  const bool degrees = doc_.PolarAngleUnit == 1;
  const double toRadians = degrees ? kPi / 180 : 1, sign = rmin_ > rmax_ ? -1 : 1;
  // Radii count from rmin_, and sign makes them positive outward on a reversed axis too.
  const double rp = y_[p - 1] - rmin_, rn = y_[neighbour - 1] - rmin_;
  const double xp = sign * rp * std::cos(ap * toRadians), yp = sign * rp * std::sin(ap * toRadians);
  const double xn = sign * rn * std::cos(an * toRadians), yn = sign * rn * std::sin(an * toRadians);
  const double big = rmax_ - rmin_, radius2 = big * big;
  double x = 0, y = 0;
  if (xn == xp) {  // a vertical chord: the line x = xp
    x = xp;
    const double root = std::sqrt(std::fmax(0.0, radius2 - x * x));
    y = kv_BetweenSign(root, yp, yn) < 0 ? -root : root;
  } else {
    const double m = (yn - yp) / (xn - xp), b = yp - m * xp;
    const double d = (2 * m * b) * (2 * m * b) - 4 * (1 + m * m) * (b * b - radius2);
    const double root = d <= 0 ? 0 : std::sqrt(d);
    x = (root - 2 * m * b) / (2 * (1 + m * m));
    // The chord's line meets the circle twice; the second root is taken when the first is not
    // between the ends.
    if (kv_BetweenSign(x, xp, xn) < 0) x = (-2 * m * b - root) / (2 * (1 + m * m));
    y = m * x + b;
  }
  // The angle comes back within half a turn of zero, so a crossing at 350 degrees is returned as
  // -10.
  const double angle = std::atan2(y, x);
  return degrees ? angle * 180 / kPi : angle;
}

}  // namespace kv_xyplot
