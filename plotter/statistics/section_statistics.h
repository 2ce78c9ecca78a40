// The statistics of one section of a statistics report: extremes with their positions, mean, standard deviation,
// skewness, kurtosis and median of a list of values, with sums guarded against overflow.
#ifndef KORVEX_STATISTICS_SECTION_STATISTICS_H
#define KORVEX_STATISTICS_SECTION_STATISTICS_H

#include <cstddef>
#include <vector>

inline namespace kv_statistics {

struct SectionStatistics {
  double minimum = 0, maximum = 0;
  size_t minimumAt = 0, maximumAt = 0;  // index of the value that set the extreme (the first of equals)
  double mean = 0, deviation = 0, skewness = 0, kurtosis = 0, median = 0;
  bool meanOverflow = false, deviationOverflow = false;
  bool moments = false;  // skewness and kurtosis were computed
};

// A sum that stops growing, and says so, when the next addition would pass 1.0E308.
struct GuardedSum {
  double sum = 0;
  bool overflow = false;
  void Add(double v) {
    if (overflow) return;
    if (v >= 1.0E308 - sum)
      overflow = true;
    else
      sum += v;
  }
};

// The statistics of the values (a deviation with divisor n - 1 from two values on; skewness and kurtosis when
// nothing overflowed and the deviation is above 0). The median is taken over medianValues, sorted in place.
SectionStatistics kv_SectionStatistics(const std::vector<double> &values, std::vector<double> &medianValues);

}  // namespace kv_statistics

#endif
