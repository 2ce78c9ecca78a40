#include "onedplot/group_statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "axes/normal_math.h"
#include "documents/data_blocks.h"

namespace {

// The single-precision constants the percentage and histogram rules use.
const double kPercentFactor = static_cast<double>(0.005f);
const double kSturges = static_cast<double>(3.322f);

double PercentTail(double percent) { return (100 - percent) * kPercentFactor; }

double Transformed(double y, bool logarithmic) { return logarithmic ? std::log10(y) : y; }

double Mean(const std::vector<double> &v, bool logarithmic) {
  double sum = 0;
  for (double y : v) sum += Transformed(y, logarithmic);
  return sum / static_cast<double>(v.size());
}

// The sample standard deviation about m (divisor n - 1); 0 for fewer than two values.
double Deviation(const std::vector<double> &v, double m, bool logarithmic) {
  if (v.size() < 2) return 0;
  double sum = 0;
  for (double y : v) {
    const double d = Transformed(y, logarithmic) - m;
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

void MedianBased(const PlotDocument &doc, const std::vector<double> &y, GroupBoxStatistics &s) {
  s.Centre = kv_GroupMedian(y);
  const double p = std::max(0.0, PercentTail(doc.BoxLimitPercent));
  s.BoxLow = kv_GroupQuantile(y, p);
  s.BoxHigh = kv_GroupQuantile(y, 1 - p);
  const double r = s.BoxHigh - s.BoxLow;
  s.OutlierLow = s.BoxLow - r * doc.OutlierLimit;
  s.OutlierHigh = s.BoxHigh + r * doc.OutlierLimit;
  s.ExtremeLow = s.BoxLow - r * doc.ExtremeLimit;
  s.ExtremeHigh = s.BoxHigh + r * doc.ExtremeLimit;
  s.WhiskerLow = y.front();
  s.WhiskerHigh = y.back();
  if (doc.WhiskerLimitKind == 0 && doc.WhiskerLimitPercent < 100) {
    const double q = PercentTail(doc.WhiskerLimitPercent);
    s.WhiskerLow = kv_GroupQuantile(y, q);
    s.WhiskerHigh = kv_GroupQuantile(y, 1 - q);
  } else if (doc.WhiskerLimitKind == 1) {
    // The smallest value above the lower fence and the largest below the upper one, else the fences.
    auto above = std::upper_bound(y.begin(), y.end(), s.OutlierLow);
    s.WhiskerLow = above != y.end() ? *above : s.OutlierLow;
    auto below = std::lower_bound(y.begin(), y.end(), s.OutlierHigh);
    s.WhiskerHigh = below != y.begin() ? *(below - 1) : s.OutlierHigh;
  }
}

void MeanBased(const PlotDocument &doc, const std::vector<double> &y, GroupBoxStatistics &s) {
  const bool logarithmic = doc.stat_logscale != 0;
  double m = Mean(y, logarithmic);
  double spread = Deviation(y, m, logarithmic);
  if (logarithmic) {
    spread = std::pow(10.0, spread);
    m = std::pow(10.0, m);
  }
  if (doc.LimitFunction != 0) spread /= std::sqrt(static_cast<double>(y.size()));
  s.Centre = m;
  s.Spread = spread;
  auto limits = [&](double z, double &low, double &high) {
    if (logarithmic) {
      low = m / std::pow(spread, z);
      high = m * std::pow(spread, z);
      if (low > high) std::swap(low, high);
    } else {
      low = m - spread * z;
      high = m + spread * z;
    }
  };
  limits(doc.BoxLimitSE, s.BoxLow, s.BoxHigh);
  limits(doc.WhiskerLimitSD, s.WhiskerLow, s.WhiskerHigh);
  limits(doc.OutlierLimit, s.OutlierLow, s.OutlierHigh);
  limits(doc.ExtremeLimit, s.ExtremeLow, s.ExtremeHigh);
}

// The histogram bin of a value; every value is in bin 0 when all values are equal.
double Bin(const DotStacking &st, double y) { return st.binWidth > 0 ? std::trunc((y - st.minimum) / st.binWidth) : 0; }

}  // namespace

GroupValues kv_ReadGroup(const PlotDocument &doc, int g) {
  GroupValues group;
  const int n =
      g >= 1 && g <= std::min(doc.NumCurves, kMaxCurves) ? std::clamp(doc.NumPoints[g], 0, doc.CurvePoints) : 0;
  group.stored.reserve(n);
  for (int i = 1; i <= n; ++i) {
    const double y = kv_Y(doc, i, g);
    if (std::isfinite(y)) group.stored.push_back(y);
  }
  group.sorted = group.stored;
  std::sort(group.sorted.begin(), group.sorted.end());
  return group;
}

std::vector<GroupValues> kv_ReadGroups(const PlotDocument &doc) {
  const int count = std::clamp(doc.NumCurves, 0, kMaxCurves);
  std::vector<GroupValues> groups(count + 1);
  for (int g = 1; g <= count; ++g) groups[g] = kv_ReadGroup(doc, g);
  return groups;
}

double kv_GroupQuantile(const std::vector<double> &y, double p) {
  p = std::clamp(p, 0.0, 1.0);
  const double h = static_cast<double>(y.size() - 1) * p;
  const size_t k = static_cast<size_t>(h);
  const double f = h - static_cast<double>(k);
  if (f > 0 && k + 1 < y.size()) return y[k] + f * (y[k + 1] - y[k]);
  return y[k];
}

double kv_GroupMedian(const std::vector<double> &y) {
  const size_t n = y.size();
  return n % 2 == 1 ? y[(n - 1) / 2] : (y[n / 2 - 1] + y[n / 2]) * 0.5;
}

GroupBoxStatistics kv_BoxStatistics(const PlotDocument &doc, const std::vector<double> &sorted) {
  GroupBoxStatistics s{};
  if (doc.BoxBasis == 0)
    MedianBased(doc, sorted, s);
  else
    MeanBased(doc, sorted, s);
  return s;
}

ValueMark kv_MarkValue(const PlotDocument &doc, const GroupBoxStatistics &s, double y) {
  if (doc.OutlierFlags == 0) return ValueMark::None;
  if (y < s.ExtremeLow || y > s.ExtremeHigh) return (doc.OutlierFlags & 2) ? ValueMark::Extreme : ValueMark::Outlier;
  if ((doc.OutlierFlags & 1) && (y < s.OutlierLow || y > s.OutlierHigh)) return ValueMark::Outlier;
  return ValueMark::None;
}

DotGroupStatistics kv_DotStatistics(const PlotDocument &doc, const std::vector<double> &values) {
  DotGroupStatistics s{};
  s.Mean = Mean(values, false);
  s.StandardError = Deviation(values, s.Mean, false) / std::sqrt(static_cast<double>(values.size()));
  s.LimitLow = s.Mean - doc.DotVariability * s.StandardError;
  s.LimitHigh = s.Mean + doc.DotVariability * s.StandardError;
  return s;
}

DotStacking kv_DotStacking(const PlotDocument &doc, const std::vector<GroupValues> &groups) {
  DotStacking st;
  st.histogram = doc.DotGrouping != 0;
  st.stackIndex.resize(groups.size());
  size_t total = 0;
  bool any = false;
  double lowest = 0, highest = 0;
  for (const GroupValues &g : groups) {
    total += g.stored.size();
    if (g.sorted.empty()) continue;
    lowest = any ? std::min(lowest, g.sorted.front()) : g.sorted.front();
    highest = any ? std::max(highest, g.sorted.back()) : g.sorted.back();
    any = true;
  }
  if (st.histogram && any) {
    st.minimum = lowest;
    st.binWidth = (highest - lowest) / (1 + kSturges * std::log(static_cast<double>(total)));
  }
  // Values that belong together share a key: their bin, or the value itself.
  for (size_t g = 0; g < groups.size(); ++g) {
    const std::vector<double> &v = groups[g].stored;
    std::vector<double> keys(v.size());
    for (size_t j = 0; j < v.size(); ++j) keys[j] = st.histogram ? Bin(st, v[j]) : v[j];
    std::vector<int> &index = st.stackIndex[g];
    index.assign(v.size(), 0);
    std::vector<size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    for (size_t i = 1; i < order.size(); ++i)
      if (keys[order[i]] == keys[order[i - 1]]) index[order[i]] = index[order[i - 1]] + 1;
    for (int k : index) st.maxStack = std::max(st.maxStack, k + 1);
  }
  return st;
}

double kv_DotValue(const DotStacking &st, double y) {
  return st.histogram ? st.minimum + (Bin(st, y) + 0.5) * st.binWidth : y;
}

GroupSummaryFigures kv_SummaryFigures(const PlotDocument &doc, const GroupValues &group) {
  const bool logarithmic = doc.stat_logscale != 0;
  const std::vector<double> &y = group.sorted;
  GroupSummaryFigures f{};
  const double m = Mean(y, logarithmic);
  f.SummaryMean = logarithmic ? std::pow(10.0, m) : m;
  if (y.size() > 1) {
    const double d = Deviation(y, m, logarithmic);
    f.SummaryDeviation = logarithmic ? std::pow(10.0, d) : d;
  }
  f.Median = kv_GroupMedian(y);
  const double p = std::max(0.0, PercentTail(doc.BoxLimitPercent));
  f.InterQuartileRange = kv_GroupQuantile(y, 1 - p) - kv_GroupQuantile(y, p);
  f.HasCoefficient = f.SummaryMean != 0;
  if (f.HasCoefficient) f.CoefficientOfVariation = f.SummaryDeviation / f.SummaryMean * 100;
  f.SampleSize = static_cast<int>(y.size());
  return f;
}

double kv_GrandValue(const PlotDocument &doc, const std::vector<GroupValues> &groups) {
  std::vector<double> all;
  for (const GroupValues &g : groups) all.insert(all.end(), g.sorted.begin(), g.sorted.end());
  if (all.empty()) return 0;
  if (doc.stat_plottype != 0 || doc.BoxBasis != 0) {
    const bool logarithmic = doc.stat_logscale != 0;
    const double m = Mean(all, logarithmic);
    return logarithmic ? std::pow(10.0, m) : m;
  }
  std::sort(all.begin(), all.end());
  return kv_GroupMedian(all);
}

double kv_ConfidencePercent(double z) { return 100 * kv_Erf(z / std::sqrt(2.0)); }
