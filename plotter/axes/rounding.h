// Conversions of computed doubles to whole numbers: nearest with halves away from zero, truncation toward zero,
// both saturated to the int32 range, and the clamped plot coordinate of the transforms.
#ifndef KORVEX_AXES_ROUNDING_H
#define KORVEX_AXES_ROUNDING_H

#include <cstdint>

// Plot coordinates are clamped to +/- this bound before rounding.
constexpr double kPlotCoordinateLimit = 1048576.0;

// Nearest integer, halves away from zero; saturated to the int32 range, NaN gives -1.
int32_t kv_NearestInt(double x);
// Truncated toward zero; saturated to the int32 range, NaN gives -1.
int32_t kv_TruncInt(double x);
// A date-and-time value (days) rounded to a whole second, halves away from zero.
double kv_RoundToSecond(double value);
// x clamped to +/-kPlotCoordinateLimit, then the nearest integer; NaN (a value the axis cannot show) gives -1.
// Inline: every point of every curve passes through it.
inline int32_t kv_ClampedPlotCoordinate(double x) {
  if (x != x) return -1;
  if (x < -kPlotCoordinateLimit) x = -kPlotCoordinateLimit;
  if (x > kPlotCoordinateLimit) x = kPlotCoordinateLimit;
  const int32_t t = static_cast<int32_t>(x);  // toward zero; x - t is exact at this size
  const double fraction = x - t;
  return t + static_cast<int32_t>(fraction >= 0.5) - static_cast<int32_t>(fraction <= -0.5);
}
// num / den, or 0 when den is 0 (a zero extent or a plot area without size).
inline double kv_SafeRatio(double num, double den) { return den == 0.0 ? 0.0 : num / den; }

#endif
