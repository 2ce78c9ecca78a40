/*
 * Maps a value to a plot coordinate by interpolating between two edges of PlotRect, after a
 * transform (logarithm, inverse normal, 1.85 power or Mercator ordinate) that makes the axis even,
 * and inverts these steps for the way back. Extents and edges come from the document. XY values go
 * through an AxisTransform, which can be kept for many values, while the inverse works straight
 * from the extents. Gridded and three-dimensional kinds leave this path early for plain linear or
 * logarithmic maps. Y axis numbers are clamped to 1..8 before they index the extents.
 */
#include "axes/scale_transforms.h"

#include <cmath>
#include <limits>
#include <utility>

#include "axes/normal_math.h"
#include "axes/rounding.h"
#include "axes/scale_types.h"
#include "documents/document_table.h"
#include "documents/scale_type_names.h"

inline namespace kv_axes {

namespace {

// kLinear has to stay first: kv_AxisToPlot in the header tests kind against 0 to handle linear
// axes inline.
enum class AxisKind { kLinear, kLog, kProbability, kN185, kMercator };

// One axis: extents lo and hi belong at the plot coordinates a and b.
struct AxisMap {
  double lo;
  double hi;
  double a;
  double b;
};

// Both exponents are float constants widened to double, and the second is only a rounded
// reciprocal, so a value sent to the plot and back comes out very close but not always equal.
const double kN185 = static_cast<double>(1.85f);
const double kN185Inverse = static_cast<double>(0.5405405f);
constexpr double kPi = 3.141592653589793;

enum PlotRectIndex { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

AxisKind XAxisKind(int scale) {
  switch (scale) {
    case kLogLinearScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kGrainSizeScale:
    case kLogProbabilityScale: return AxisKind::kLog;
    case kProbabilityLinearScale:
    case kProbabilityLogScale:
    case kProbabilityProbabilityScale: return AxisKind::kProbability;
    case kHydraulicScale: return AxisKind::kN185;
    default: return AxisKind::kLinear;
  }
}

AxisKind YAxisKind(int scale) {
  switch (scale) {
    case kLinearLogScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kProbabilityLogScale: return AxisKind::kLog;
    case kLinearProbabilityScale:
    case kLogProbabilityScale:
    case kProbabilityProbabilityScale: return AxisKind::kProbability;
    case kMercatorScale: return AxisKind::kMercator;
    default: return AxisKind::kLinear;
  }
}

int Scale(const PlotDocument &doc) { return kv_EffectiveScaleType(doc.ScaleType); }

// A negative base with a fractional exponent would give NaN, so values at or below 0 become 0.
double N185Power(double v) { return v > 0.0 ? std::pow(v, kN185) : 0.0; }

// The transformed extents of an axis, computed once for many values.
AxisTransform MakeTransform(AxisKind kind, AxisMap m, bool reversed, int flags) {
  // Swapping the extents alone turns the axis round, since a and b stay put; a Mercator axis keeps
  // its extents whatever the flag says.
  if (reversed && kind != AxisKind::kMercator) std::swap(m.lo, m.hi);
  AxisTransform t{static_cast<int>(kind), flags, reversed, m.lo, m.hi, m.a, m.b, m.b - m.a, 0.0, 0.0};
  switch (kind) {
    case AxisKind::kLinear: t.tlo = m.lo, t.thi = m.hi; break;
    // Logarithms are taken relative to lo: with extents 1 and 1000 thi is 3, and kv_AxisFraction
    // places 10 at log10(10) / 3, a third of the way.
    case AxisKind::kLog: t.tlo = 0.0, t.thi = std::log10(m.hi / m.lo); break;
    case AxisKind::kProbability: t.tlo = kv_InverseNormal(m.lo, flags), t.thi = kv_InverseNormal(m.hi, flags); break;
    case AxisKind::kN185: t.tlo = N185Power(m.lo), t.thi = N185Power(m.hi); break;
    case AxisKind::kMercator: t.tlo = kv_MercatorY(m.lo), t.thi = kv_MercatorY(m.hi); break;
  }
  return t;
}

int32_t Forward(AxisKind kind, AxisMap m, bool reversed, int flags, double v) {
  int32_t p = -1;
  kv_AxisToPlot(MakeTransform(kind, m, reversed, flags), v, p);
  return p;
}

double Inverse(AxisKind kind, AxisMap m, bool reversed, int flags, double p) {
  if (reversed && kind != AxisKind::kMercator) std::swap(m.lo, m.hi);
  double t = kv_SafeRatio(p - m.a, m.b - m.a);
  switch (kind) {
    case AxisKind::kLinear: return m.lo + (m.hi - m.lo) * t;
    case AxisKind::kLog: return m.lo * std::pow(m.hi / m.lo, t);
    case AxisKind::kProbability: {
      double zlo = kv_InverseNormal(m.lo, flags);
      double zhi = kv_InverseNormal(m.hi, flags);
      return kv_NormalCdf(zlo + t * (zhi - zlo), flags);
    }
    case AxisKind::kN185: {
      // Skipping the two powers returns the extent exactly, which the rounded exponents could not
      // promise.
      if (p == m.a) return m.lo;
      double lo = N185Power(m.lo);
      double base = lo + t * (N185Power(m.hi) - lo);
      // Before the zero of the axis the base turns negative; the axis shows nothing below 0.
      return base > 0.0 ? std::pow(base, kN185Inverse) : 0.0;
    }
    case AxisKind::kMercator: {
      double lo = kv_MercatorY(m.lo);
      double u = lo + t * (kv_MercatorY(m.hi) - lo);
      // Undoes kv_MercatorY: u 0 gives 2 * atan(1) less pi/2, which is latitude 0.
      return (2.0 * std::atan(std::exp(u)) - 1.5707963267948966) * 180.0 / kPi;
    }
  }
  return 0.0;
}

// Logarithmic (no test of the value) or linear map of the gridded and three-dimensional kinds.
int32_t GridForward(bool log, const AxisMap &m, double v) {
  double fraction =
      log ? kv_SafeRatio(std::log10(v / m.lo), std::log10(m.hi / m.lo)) : kv_SafeRatio(v - m.lo, m.hi - m.lo);
  return kv_ClampedPlotCoordinate(m.a + (m.b - m.a) * fraction);
}

double PlainInverse(bool log, const AxisMap &m, double p) {
  double t = kv_SafeRatio(p - m.a, m.b - m.a);
  return log ? m.lo * std::pow(m.hi / m.lo, t) : m.lo + (m.hi - m.lo) * t;
}

int ClampAxis(int axis) { return (axis < 1 || axis > 8) ? 1 : axis; }

AxisMap XMap(const PlotDocument &d) {
  return {d.Settled.ExtentXLow, d.Settled.ExtentXHigh, d.Drawn.PlotRect[kX0], d.Drawn.PlotRect[kX1]};
}
AxisMap YMap(const PlotDocument &d, int axis) {
  return {d.Settled.ExtentYLow[axis], d.Settled.ExtentYHigh[axis], d.Drawn.PlotRect[kY0], d.Drawn.PlotRect[kY1]};
}

// The X axis of an XY document, run up the vertical side while horizontal bars are drawn.
AxisMap XYXMap(const PlotDocument &d, AxisKind kind) {
  AxisMap m = XMap(d);
  // Only the edges change; the extents remain those of X, so X values are measured along the
  // vertical side.
  if (kind == AxisKind::kLinear && kv_HorizontalBars(d)) m.a = d.Drawn.PlotRect[kY0], m.b = d.Drawn.PlotRect[kY1];
  return m;
}

AxisMap XYYMap(const PlotDocument &d, AxisKind kind, int axis) {
  AxisMap m = YMap(d, axis);
  if (kind == AxisKind::kLinear && kv_HorizontalBars(d)) m.a = d.Drawn.PlotRect[kX0], m.b = d.Drawn.PlotRect[kX1];
  return m;
}

// The value axis (Y axis 1) or the group axis (X extents) of a one-dimensional plot over a side of PlotRect.
AxisMap OneDMap(const PlotDocument &d, bool values, double a, double b) {
  return values ? AxisMap{d.Settled.ExtentYLow[1], d.Settled.ExtentYHigh[1], a, b}
                : AxisMap{d.Settled.ExtentXLow, d.Settled.ExtentXHigh, a, b};
}

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

}  // namespace

int32_t kv_DataToPlotX(const PlotDocument &d, double x) {
  // Bits 0x100 for X and 0x200 for Y choose the logarithmic map here; the scale type and
  // InvertAxis have no say for these kinds.
  if (kv_HoldsZValues(d.DocumentKind)) return GridForward((d.LogFlags3D & 0x100) != 0, XMap(d), x);
  AxisKind kind = XAxisKind(Scale(d));
  return Forward(kind, XYXMap(d, kind), (d.InvertAxis & 1) != 0, d.ProbabilityFlags, x);
}

int32_t kv_DataToPlotY(const PlotDocument &d, int axis, double y) {
  axis = ClampAxis(axis);
  if (kv_HoldsZValues(d.DocumentKind)) return GridForward((d.LogFlags3D & 0x200) != 0, YMap(d, 1), y);
  AxisKind kind = YAxisKind(Scale(d));
  return Forward(kind, XYYMap(d, kind, axis), (d.InvertAxis & 2) != 0, d.ProbabilityFlags, y);
}

double kv_PlotToDataX(int document, double p) {
  return kv_ReadDocument(document) == nullptr ? kNoValue : kv_PlotToDataX(*kv_ReadDocument(document), p);
}

double kv_PlotToDataY(int document, int axis, double p) {
  return kv_ReadDocument(document) == nullptr ? kNoValue : kv_PlotToDataY(*kv_ReadDocument(document), axis, p);
}

double kv_PlotToDataX(const PlotDocument &d, double p) {
  if (kv_HoldsZValues(d.DocumentKind)) return PlainInverse((d.LogFlags3D & 0x100) != 0, XMap(d), p);
  AxisKind kind = XAxisKind(Scale(d));
  // On a linear one-dimensional plot stat_rotated decides which axis lies horizontally: when set,
  // X coordinates give values from the extents of Y axis 1, otherwise positions on the group axis.
  // kv_PlotToDataY makes the opposite choice.
  if (d.DocumentKind == kKindOneD && kind == AxisKind::kLinear)
    return PlainInverse(d.Settled.stat_logscale != 0,
                        OneDMap(d, d.stat_rotated != 0, d.Drawn.PlotRect[kX0], d.Drawn.PlotRect[kX1]), p);
  return Inverse(kind, XYXMap(d, kind), (d.InvertAxis & 1) != 0, d.ProbabilityFlags, p);
}

double kv_PlotToDataY(const PlotDocument &d, int axis, double p) {
  axis = ClampAxis(axis);
  if (kv_HoldsZValues(d.DocumentKind)) return PlainInverse((d.LogFlags3D & 0x200) != 0, YMap(d, 1), p);
  AxisKind kind = YAxisKind(Scale(d));
  if (d.DocumentKind == kKindOneD && kind == AxisKind::kLinear)
    return PlainInverse(d.Settled.stat_logscale != 0,
                        OneDMap(d, d.stat_rotated == 0, d.Drawn.PlotRect[kY0], d.Drawn.PlotRect[kY1]), p);
  return Inverse(kind, XYYMap(d, kind, axis), (d.InvertAxis & 2) != 0, d.ProbabilityFlags, p);
}

namespace {

constexpr double kTan30 = 0.5773502691896;

double TriangleUnit(const PlotDocument &d) { return (d.TriangleOptions & 0x1000) != 0 ? 1.0 : 0.01; }

}  // namespace

void kv_TriangleToPlot(const PlotDocument &d, double a, double b, int32_t &px, int32_t &py) {
  kv_TriangleUnitsToPlot(d, TriangleUnit(d), a, b, px, py);
}

// b alone sets the height, and climbing by h * s * b also shifts the point sideways by tan 30
// degrees of that climb. With mask 2 clear, a rectangle 1000 wide and 866 high, and x0 and y1 at
// 0, percentages a 50 and b 50 give py 433 and px 500 + 250 = 750.
void kv_TriangleUnitsToPlot(const PlotDocument &d, double s, double a, double b, int32_t &px, int32_t &py) {
  double x0 = d.Drawn.PlotRect[kX0], y0 = d.Drawn.PlotRect[kY0], x1 = d.Drawn.PlotRect[kX1];
  double h = y0 - d.Drawn.PlotRect[kY1];
  py = kv_NearestInt(y0 - h * s * b);
  // Mask 2 measures a leftward from the right corner, and the sideways shift turns with it.
  if ((d.TriangleOptions & 2) != 0)
    px = kv_NearestInt(x1 - (x1 - x0) * s * a - h * s * b * kTan30);
  else
    px = kv_NearestInt(x0 + (x1 - x0) * s * a + h * s * b * kTan30);
}

void kv_PlotToTriangle(int document, double px, double py, double &a, double &b) {
  if (kv_ReadDocument(document) == nullptr) {
    a = b = kNoValue;
    return;
  }
  kv_PlotToTriangle(*kv_ReadDocument(document), px, py, a, b);
}

void kv_PlotToTriangle(const PlotDocument &d, double px, double py, double &a, double &b) {
  double s = TriangleUnit(d);
  double u = 1.0 / s;
  double x0 = d.Drawn.PlotRect[kX0], y0 = d.Drawn.PlotRect[kY0], x1 = d.Drawn.PlotRect[kX1];
  double h = y0 - d.Drawn.PlotRect[kY1];
  // b has to come first, because a is found after taking the sideways shift of b off px.
  b = u * kv_SafeRatio(y0 - py, h);
  if ((d.TriangleOptions & 2) != 0)
    a = u * kv_SafeRatio((px - x1) + h * s * b * kTan30, x0 - x1);
  else
    a = u * kv_SafeRatio((px - x0) - h * s * b * kTan30, x1 - x0);
}

// The tangent's argument is half the latitude in radians plus pi/4. It nears 0 or pi/2 at the
// poles, where the logarithm grows without bound; kv_AxisFraction refuses latitudes beyond 85
// degrees.
double kv_MercatorY(double latitude) { return std::log(std::tan(latitude * kPi / 360.0 + 0.7853981633974483)); }

void kv_GetAxisExtents(const PlotDocument &d, int axis, double &xmin, double &xmax, double &ymin, double &ymax) {
  axis = ClampAxis(axis);
  xmin = d.Settled.ExtentXLow;
  xmax = d.Settled.ExtentXHigh;
  ymin = d.Settled.ExtentYLow[axis];
  ymax = d.Settled.ExtentYHigh[axis];
}

double kv_AxisFraction(const AxisTransform &t, double v) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  switch (static_cast<AxisKind>(t.kind)) {
    case AxisKind::kLinear: return kv_SafeRatio(v - t.lo, t.thi - t.tlo);
    case AxisKind::kLog: return v > 0.0 ? kv_SafeRatio(std::log10(v / t.lo), t.thi) : none;
    case AxisKind::kProbability:
      if (std::isnan(v)) return none;
      // The ends are compared before the transform, so they give exactly 0 and 1 whatever
      // kv_InverseNormal makes of them.
      return v == t.lo ? 0.0 : v == t.hi ? 1.0 : kv_SafeRatio(kv_InverseNormal(v, t.flags) - t.tlo, t.thi - t.tlo);
    case AxisKind::kN185:
      // Written as a negated test so that NaN is refused along with negative values.
      if (!(v >= 0.0)) return none;
      if (v == 0.0) return t.hi < t.lo ? 1.0 : 0.0;  // zero is the axis's lesser end, whichever way it runs
      return kv_SafeRatio(std::pow(v, kN185) - t.tlo, t.thi - t.tlo);
    case AxisKind::kMercator:
      return v >= -85.0 && v <= 85.0 ? kv_SafeRatio(kv_MercatorY(v) - t.tlo, t.thi - t.tlo) : none;
  }
  return none;
}

bool kv_CurvedAxisToPlot(const AxisTransform &t, double v, int32_t &p) {
  // This cannot loop: kv_AxisToPlot handles kind 0 itself and calls back here only for other
  // kinds.
  if (t.kind == static_cast<int>(AxisKind::kLinear)) return kv_AxisToPlot(t, v, p);
  p = -1;
  const double fraction = kv_AxisFraction(t, v);
  if (std::isnan(fraction)) return false;
  switch (static_cast<AxisKind>(t.kind)) {
    case AxisKind::kProbability:
      if (v == t.lo || v == t.hi) {
        // Taking a or b itself avoids the rounding error of a + span * fraction, so an end value
        // lands on its edge.
        p = kv_NearestInt(v == t.lo ? t.a : t.b);
        return true;
      }
      break;
    case AxisKind::kN185:
      if (v == 0.0) {
        p = kv_TruncInt(t.hi < t.lo ? t.b : t.a);
        return true;
      }
      break;
    case AxisKind::kMercator: p = kv_NearestInt(t.a + t.span * fraction); return true;
    default: break;
  }
  p = kv_ClampedPlotCoordinate(t.a + t.span * fraction);
  return true;
}

// The transform is a snapshot: after a change to the extents, PlotRect, scale type, InvertAxis or
// ProbabilityFlags it has to be built again.
AxisTransform kv_XAxisTransform(const PlotDocument &d) {
  AxisKind kind = XAxisKind(Scale(d));
  return MakeTransform(kind, XYXMap(d, kind), (d.InvertAxis & 1) != 0, d.ProbabilityFlags);
}

AxisTransform kv_YAxisTransform(const PlotDocument &d, int axis) {
  AxisKind kind = YAxisKind(Scale(d));
  return MakeTransform(kind, XYYMap(d, kind, ClampAxis(axis)), (d.InvertAxis & 2) != 0, d.ProbabilityFlags);
}

}  // namespace kv_axes
