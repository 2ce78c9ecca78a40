/*
 * Reads a curve's Y at a given X, interpolating so that the result lies on the straight line drawn
 * under the chart's axis scales. The segment holding X is found first, then X becomes a fraction
 * of it in the X axis's space, and that fraction is applied to the two Y values in the Y axis's
 * space. A code of 0 marks a found value and -1 none, since a returned 0.0 could be either.
 */
#include "statistics/curve_value.h"

#include <cmath>

#include "axes/normal_math.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/scale_type_names.h"

inline namespace kv_statistics {

namespace {

enum class Space { kLinear, kLog, kProbability, kPower, kSteps };

// Widened to double before use, so the exponent is the float's rounding of 1.85; a double constant
// would shift results slightly.
constexpr float kHydraulicPower = 1.85f;

Space XSpace(int scale) {
  switch (scale) {
    case kLogLinearScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kGrainSizeScale:
    case kLogProbabilityScale: return Space::kLog;
    case kBarChartScale: return Space::kSteps;
    case kProbabilityLinearScale:
    case kProbabilityLogScale:
    case kProbabilityProbabilityScale: return Space::kProbability;
    case kHydraulicScale: return Space::kPower;
    default: return Space::kLinear;
  }
}

Space YSpace(int scale) {
  switch (scale) {
    case kLinearLogScale:
    case kLogLogScale:
    case kTripartiteScale:
    case kProbabilityLogScale: return Space::kLog;
    case kLinearProbabilityScale:
    case kLogProbabilityScale:
    case kProbabilityProbabilityScale: return Space::kProbability;
    default: return Space::kLinear;
  }
}

// Zero and negative values map to 0, as pow with a fractional exponent gives NaN for negative
// ones.
double Power(double v) { return v > 0 ? std::pow(v, static_cast<double>(kHydraulicPower)) : 0.0; }

// On a log axis, 10 between 1 and 100 gives 0.5. Ends that coincide give 0, the first end, instead
// of dividing by zero.
double Fraction(Space space, double x, double x1, double x2, int flags) {
  switch (space) {
    case Space::kLog: return x1 == x2 ? 0.0 : std::log10(x / x1) / std::log10(x2 / x1);
    case Space::kProbability: {
      const double z1 = kv_InverseNormal(x1, flags), z2 = kv_InverseNormal(x2, flags);
      return z1 == z2 ? 0.0 : (kv_InverseNormal(x, flags) - z1) / (z2 - z1);
    }
    case Space::kPower: {
      const double p1 = Power(x1), p2 = Power(x2);
      return p1 == p2 ? 0.0 : (Power(x) - p1) / (p2 - p1);
    }
    default: return x1 == x2 ? 0.0 : (x - x1) / (x2 - x1);
  }
}

// Halfway between 1 and 100 gives 10 on a log axis. If either Y is not positive, the log case
// falls back to linear.
double Between(Space space, double f, double y1, double y2, int flags) {
  if (space == Space::kLog && y1 > 0 && y2 > 0) return std::pow(10.0, std::log10(y1) + f * std::log10(y2 / y1));
  if (space == Space::kProbability) {
    const double z1 = kv_InverseNormal(y1, flags), z2 = kv_InverseNormal(y2, flags);
    return kv_NormalCdf(z1 + f * (z2 - z1), flags);
  }
  return y1 + f * (y2 - y1);
}

}  // namespace

double kv_CurveYAtX(const PlotDocument &doc, int32_t &code, int32_t curve, double x, int32_t &start) {
  code = -1;
  if (curve < 1 || curve > kMaxCurves || curve > doc.NumCurves || doc.XData == nullptr || doc.YData == nullptr)
    return 0.0;
  const int points = doc.NumPoints[curve];
  if (points < 1 || points > doc.CurvePoints || curve > doc.CurveCapacity) return 0.0;
  auto X = [&](int i) { return kv_X(doc, i, curve); };
  auto Y = [&](int i) { return kv_Y(doc, i, curve); };
  if (points == 1) {  // a point alone has a value only at its own X
    if (start >= 2 || x != X(1)) return 0.0;
    code = 0;
    start = 1;
    return Y(1);
  }
  if (start >= points || start < 1) return 0.0;
  const int scale = doc.ScaleType;
  const bool bars = scale == kBarChartScale;
  int pair = 0;
  if (doc.XSorted[curve] == 1) {
    kv_FindPointIndex(doc, curve, points, x, pair);
  } else {
    // Takes the first segment from start on that holds x, whether X rises or falls along it.
    for (int i = start; i <= points - 1 && pair == 0; ++i)
      if ((X(i) <= x && x <= X(i + 1)) || (X(i + 1) <= x && x <= X(i))) pair = i;
  }
  if (pair == 0) {
    // A last bar reaches one step past its point: with X at 1, 2, 3, x = 3.5 returns the third Y.
    const double step = X(2) - X(1);
    if (bars && X(points) < x && x <= X(points) + step) {
      code = 0;
      return Y(points);
    }
    return 0.0;
  }
  code = 0;
  // Passing start + 1 next time continues an unsorted curve's search beyond this segment.
  start = pair;
  // Exact hits return the stored Y, free of rounding from the transforms.
  if (x == X(pair) || bars) return Y(pair);
  if (x == X(pair + 1)) return Y(pair + 1);
  const int flags = doc.ProbabilityFlags;
  const double f = Fraction(XSpace(scale), x, X(pair), X(pair + 1), flags);
  return Between(YSpace(scale), f, Y(pair), Y(pair + 1), flags);
}

}  // namespace kv_statistics
