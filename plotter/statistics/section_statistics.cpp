/*
 * Works out the statistics in passes over the values: extremes and sum first, then the squared
 * distances from the mean, then the third and fourth powers. Each pass needs the result of the one
 * before, so an overflow or a zero deviation ends the run early and leaves the later fields at
 * their defaults. The median comes from a list of its own, which the caller may fill differently.
 */
#include "statistics/section_statistics.h"

#include <algorithm>
#include <cmath>

inline namespace kv_statistics {

namespace {

double Median(std::vector<double> &v) {
  const size_t n = v.size();
  if (n == 0) return 0;
  if (n == 1) return v[0];
  std::sort(v.begin(), v.end());
  // Five values take v[2]; four take the average of v[1] and v[2].
  return n % 2 == 1 ? v[(n + 1) / 2 - 1] : (v[n / 2 - 1] + v[n / 2]) * 0.5;
}

}  // namespace

SectionStatistics kv_SectionStatistics(const std::vector<double> &values, std::vector<double> &medianValues) {
  SectionStatistics s;
  s.median = Median(medianValues);
  const size_t n = values.size();
  if (n == 0) return s;
  s.minimum = s.maximum = values[0];
  GuardedSum sum;
  for (size_t i = 0; i < n; ++i) {
    if (values[i] < s.minimum) s.minimum = values[i], s.minimumAt = i;
    if (values[i] > s.maximum) s.maximum = values[i], s.maximumAt = i;
    sum.Add(values[i]);
  }
  s.meanOverflow = s.deviationOverflow = sum.overflow;
  s.mean = sum.sum / static_cast<double>(n);
  if (s.meanOverflow) return s;
  if (n > 1) {
    GuardedSum squares;
    for (double v : values) squares.Add((v - s.mean) * (v - s.mean));
    s.deviationOverflow = squares.overflow;
    s.deviation = std::sqrt(squares.sum / static_cast<double>(n - 1));
  }
  // Equal values have deviation 0, which would be a divisor below; the negated test stops a NaN
  // too.
  if (s.deviationOverflow || !(s.deviation > 0)) return s;
  double s3 = 0, s4 = 0;
  for (double v : values) {
    const double d = v - s.mean;
    s3 += d * d * d;
    s4 += d * d * d * d;
  }
  const double sd = s.deviation;
  s.skewness = s3 / (static_cast<double>(n) * sd * sd * sd);
  s.kurtosis = s4 / (static_cast<double>(n) * sd * sd * sd * sd) - 3;
  s.moments = true;
  return s;
}

}  // namespace kv_statistics
