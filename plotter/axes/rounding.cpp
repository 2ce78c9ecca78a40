/*
 * Brings the double to a whole number first and narrows it afterwards with Saturate, because
 * converting a double beyond the int32 range is undefined in C++; 1e12 gives the largest int32
 * value.
 */
#include "axes/rounding.h"

#include <cmath>
#include <limits>

inline namespace kv_axes {

namespace {

int32_t Saturate(double x) {
  if (std::isnan(x)) return -1;
  if (x <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (x >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(x);
}

}  // namespace

int32_t kv_NearestInt(double x) { return Saturate(std::round(x)); }

int32_t kv_TruncInt(double x) { return Saturate(std::trunc(x)); }

double kv_RoundToSecond(double value) { return std::round(value * 86400.0) / 86400.0; }

}  // namespace kv_axes
