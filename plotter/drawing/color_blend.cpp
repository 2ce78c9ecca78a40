/*
 * Mixes two colours channel by channel and then rescales the mix, so that its largest channel is
 * the interpolation of the two colours' largest channels.
 */
#include "drawing/color_blend.h"

#include <algorithm>
#include <cmath>

inline namespace kv_drawing {

int32_t kv_BlendColors(int32_t c1, int32_t c2, double t) {
  if (t <= 0) return c1;
  if (t >= 1) return c2;
  auto channel = [](int32_t c, int shift) { return static_cast<double>((static_cast<uint32_t>(c) >> shift) & 0xFF); };
  const double a[3] = {channel(c1, 0), channel(c1, 8), channel(c1, 16)};
  const double b[3] = {channel(c2, 0), channel(c2, 8), channel(c2, 16)};
  const double m1 = std::max({a[0], a[1], a[2]}), m2 = std::max({b[0], b[1], b[2]});
  double mixed[3];
  for (int i = 0; i < 3; ++i) mixed[i] = a[i] + t * (b[i] - a[i]);
  const double target = m1 == m2 ? m1 : m1 + t * (m2 - m1);
  const double m = std::max({mixed[0], mixed[1], mixed[2]});
  // Red to green at 0.5 mixes to 127.5, 127.5, 0; the target is 255, so it becomes full yellow.
  // Black has nothing to scale and would divide by zero.
  if (m != target && m > 0)
    for (double &value : mixed) value = std::min(value * target / m, 255.0);
  int32_t result = 0;
  for (int i = 0; i < 3; ++i) result |= static_cast<int32_t>(std::lround(mixed[i])) << (8 * i);
  return result;
}

}  // namespace kv_drawing
