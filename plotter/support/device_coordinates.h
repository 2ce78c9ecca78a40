// The checked conversion of a drawing's double to a device coordinate: clamped well inside the int range, so sums
// and differences of a few coordinates stay ints, and NaN (a value nothing can show) mapped to -1.
#ifndef KORVEX_SUPPORT_DEVICE_COORDINATES_H
#define KORVEX_SUPPORT_DEVICE_COORDINATES_H

#include <cmath>
#include <cstdint>

inline namespace kv_support {

// Device coordinates are clamped to +/- this bound before rounding.
constexpr double kPlotCoordinateLimit = 1048576.0;

// x clamped to +/-kPlotCoordinateLimit, then the nearest integer, halves away from zero; NaN gives -1.
// Inline: every point of every curve passes through it.
inline int32_t kv_ClampedPlotCoordinate(double x) {
  if (x != x) return -1;
  if (x < -kPlotCoordinateLimit) x = -kPlotCoordinateLimit;
  if (x > kPlotCoordinateLimit) x = kPlotCoordinateLimit;
  const int32_t t = static_cast<int32_t>(x);  // toward zero; x - t is exact at this size
  const double fraction = x - t;
  return t + static_cast<int32_t>(fraction >= 0.5) - static_cast<int32_t>(fraction <= -0.5);
}
// The same conversion truncating toward zero instead of rounding.
inline int32_t kv_TruncatedPlotCoordinate(double x) { return kv_ClampedPlotCoordinate(std::trunc(x)); }

}  // namespace kv_support

#endif
