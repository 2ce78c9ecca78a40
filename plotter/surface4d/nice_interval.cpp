#include "surface4d/nice_interval.h"

#include <cmath>

inline namespace kv_surface4d {

namespace {

constexpr double kSteps[] = {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};
// Each step plus 2^-20: the single-precision values 1.000001 .. 4.000001.
constexpr double kThresholds[] = {1.0000009536743164, 1.5000009536743164, 2.0000009536743164,
                                  2.5000009536743164, 3.0000009536743164, 4.000000953674316};

}  // namespace

double kv_NiceContourInterval(double low, double high, int count) {
  if (!(low != high)) return 0;  // equal, or a NaN
  if (!std::isfinite(low) || !std::isfinite(high)) return 0;
  if (count < 1) count = 1;
  double larger = std::fmax(low, high), smaller = std::fmin(low, high);
  double e = (larger - smaller) / count;
  int p = 0;
  if (!std::isfinite(e)) {  // a span beyond the double range (-1e308..1e308): measure it in tenths
    e = (larger / 10 - smaller / 10) / count;
    p = -1;
  }
  while (e <= 0.5) {
    e *= 10;
    ++p;
  }
  while (e > 5) {
    e /= 10;
    --p;
  }
  double step = kSteps[6];
  for (int i = 0; i < 6; ++i) {
    if (e <= kThresholds[i]) {
      step = kSteps[i];
      break;
    }
  }
  double s = std::fabs(step / std::pow(10.0, p));
  if (!std::isfinite(s)) return 0;  // a step beyond the double range
  return high < low ? -s : s;
}

}  // namespace kv_surface4d
