/*
 * Turns the stored points of each curve into the figures that a one-dimensional plot shows.
 * Reading a group drops its non-finite values, and the statistics work on what is left. Means and
 * deviations run over all of a group's values, in log10 units on a logarithmic scale, while
 * medians and quantiles come from Selection, which orders no more of the values than it must. The
 * limits and summary figures of a group must not be asked for when the group is empty.
 */
#include "onedplot/group_statistics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

#include "axes/normal_math.h"
#include "documents/data_blocks.h"

inline namespace kv_onedplot {

namespace {

// The single-precision constants the percentage and histogram rules use.
const double kPercentFactor = static_cast<double>(0.005f);
const double kSturges = static_cast<double>(3.322f);

// The share of the values left in each tail when the middle `percent` is kept: 50 gives about
// 0.25, hence the quartiles. Above 100 it turns negative.
double PercentTail(double percent) { return (100 - percent) * kPercentFactor; }

double Transformed(double y, bool logarithmic) { return logarithmic ? std::log10(y) : y; }

// Needs at least one value, else it divides 0 by 0. On a logarithmic scale the result stays in
// log10 units, as Deviation expects its m: 10 and 1000 give 2, which callers raise to 100.
double Mean(std::span<const double> v, bool logarithmic) {
  double sum = 0;
  for (double y : v) sum += Transformed(y, logarithmic);
  return sum / static_cast<double>(v.size());
}

// The sample standard deviation about m (divisor n - 1); 0 for fewer than two values.
double Deviation(std::span<const double> v, double m, bool logarithmic) {
  // One value would divide 0 by 0, and with none the unsigned size() - 1 would wrap round.
  if (v.size() < 2) return 0;
  double sum = 0;
  for (double y : v) {
    const double d = Transformed(y, logarithmic) - m;
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

// Order statistics of values. Values in ascending order (as plotted groups arrive) are read where they are; others
// are selected: each one found splits the values around it, so the next is selected only between its two nearest
// neighbours found before.
class Selection {
 public:
  // Values in any order, reordered in place.
  explicit Selection(std::vector<double> &y) : y_(y), work_(std::is_sorted(y.begin(), y.end()) ? nullptr : y.data()) {}
  // A group's values, selected from a copy when they are not in ascending order.
  explicit Selection(const GroupValues &g)
      : copy_(g.ascending() ? std::vector<double>() : std::vector<double>(g.begin(), g.end())),
        y_(g.ascending() ? std::span<const double>(g) : std::span<const double>(copy_)),
        work_(g.ascending() ? nullptr : copy_.data()) {}
  // Order statistic k, 0-based.
  double At(size_t k) {
    if (work_ == nullptr) return y_[k];
    // found_ is kept ascending, so its entries on either side of k bound the stretch that can
    // still hold statistic k.
    auto next = std::lower_bound(found_.begin(), found_.end(), k);
    if (next != found_.end() && *next == k) return y_[k];
    // The neighbours already hold their final values and stay out of the stretch: with 2 and 7
    // found, k = 4 is selected within [3, 7).
    const size_t from = next == found_.begin() ? 0 : *(next - 1) + 1;
    const size_t to = next == found_.end() ? y_.size() : *next;
    double *const first = work_ + from, *const last = work_ + to, *const at = work_ + k;
    // The ends of a stretch are its least and greatest values: one pass finds them.
    if (k == from)
      std::iter_swap(at, std::min_element(first, last));
    else if (k + 1 == to)
      std::iter_swap(at, std::max_element(first, last));
    else
      std::nth_element(first, at, last);
    // Inserting at `next` keeps found_ sorted, which the binary search above relies on.
    found_.insert(next, k);
    return y_[k];
  }
  // Linear interpolation at position 1 + (n - 1) p, p clamped into [0, 1].
  double Quantile(double p) {
    p = std::clamp(p, 0.0, 1.0);
    // With the values 1, 2, 3, 4 and p = 0.25, h is 0.75, so k = 0, f = 0.75 and the result is 1 +
    // 0.75 * (2 - 1) = 1.75.
    const double h = static_cast<double>(y_.size() - 1) * p;
    const size_t k = static_cast<size_t>(h);
    const double f = h - static_cast<double>(k);
    const double at = At(k);
    // At p = 1 k is the last position, and nothing is read beyond it.
    return f > 0 && k + 1 < y_.size() ? at + f * (At(k + 1) - at) : at;
  }
  double Median() {
    const size_t n = y_.size();
    return n % 2 == 1 ? At((n - 1) / 2) : (At(n / 2 - 1) + At(n / 2)) * 0.5;
  }

 private:
  // Must stay declared before y_ and work_: members are initialised in this order, and both may
  // point into the copy.
  std::vector<double> copy_;
  std::span<const double> y_;
  double *work_;  // the values to reorder; null when they are in order
  // Positions whose final value is in place, ascending; no smaller value lies after one and no
  // greater value before it.
  std::vector<size_t> found_;
};

void MedianBased(const PlotDocument &doc, const GroupValues &y, GroupBoxStatistics &s) {
  Selection order(y);
  s.Centre = order.Median();
  // A percentage above 100 counts as 100, so the box then spans all the values.
  const double p = std::max(0.0, PercentTail(doc.BoxLimitPercent));
  s.BoxLow = order.Quantile(p);
  s.BoxHigh = order.Quantile(1 - p);
  const double r = s.BoxHigh - s.BoxLow;
  // A box from 10 to 20 with an OutlierLimit of 1.5 puts these fences at -5 and 35.
  s.OutlierLow = s.BoxLow - r * doc.OutlierLimit;
  s.OutlierHigh = s.BoxHigh + r * doc.OutlierLimit;
  s.ExtremeLow = s.BoxLow - r * doc.ExtremeLimit;
  s.ExtremeHigh = s.BoxHigh + r * doc.ExtremeLimit;
  // The whole range stands unless one of the branches below replaces it.
  s.WhiskerLow = order.At(0);
  s.WhiskerHigh = order.At(y.size() - 1);
  if (doc.WhiskerLimitKind == 0 && doc.WhiskerLimitPercent < 100) {
    const double q = PercentTail(doc.WhiskerLimitPercent);
    s.WhiskerLow = order.Quantile(q);
    s.WhiskerHigh = order.Quantile(1 - q);
  } else if (doc.WhiskerLimitKind == 1) {
    // The smallest value above the lower fence and the largest below the upper one, else the fences.
    s.WhiskerLow = s.OutlierLow;
    s.WhiskerHigh = s.OutlierHigh;
    bool low = false, high = false;
    for (double v : y) {
      // The flag lets the first value inside the fence replace the fence itself, which no such
      // value could undercut. When all values are equal, the fences coincide with them, no value
      // passes the strict test, and the whiskers stay at that value.
      if (v > s.OutlierLow && (!low || v < s.WhiskerLow)) s.WhiskerLow = v, low = true;
      if (v < s.OutlierHigh && (!high || v > s.WhiskerHigh)) s.WhiskerHigh = v, high = true;
    }
  }
}

void MeanBased(const PlotDocument &doc, const GroupValues &y, GroupBoxStatistics &s) {
  const bool logarithmic = doc.Settled.stat_logscale != 0;
  double m = Mean(y, logarithmic);
  double spread = Deviation(y, m, logarithmic);
  // Only now may m leave log10 units, since Deviation needed it there. The spread becomes a
  // factor: a deviation of 0.3 turns into about 2.
  if (logarithmic) {
    spread = std::pow(10.0, spread);
    m = std::pow(10.0, m);
  }
  if (doc.LimitFunction != 0) spread /= std::sqrt(static_cast<double>(y.size()));
  s.Centre = m;
  s.Spread = spread;
  // Limits lie z spreads either side of m, by multiplying and dividing on a logarithmic scale: m =
  // 100 and a factor of 2 give 50 and 200 for z = 1.
  auto limits = [&](double z, double &low, double &high) {
    if (logarithmic) {
      low = m / std::pow(spread, z);
      high = m * std::pow(spread, z);
      // A factor below 1 makes the quotient the larger one; low must stay the lower limit for
      // kv_MarkValue.
      if (low > high) std::swap(low, high);
    } else {
      low = m - spread * z;
      high = m + spread * z;
    }
  };
  // All four pairs use the same spread; LimitFunction decides what it is, not the SE or SD in
  // these field names.
  limits(doc.BoxLimitSE, s.BoxLow, s.BoxHigh);
  limits(doc.WhiskerLimitSD, s.WhiskerLow, s.WhiskerHigh);
  limits(doc.OutlierLimit, s.OutlierLow, s.OutlierHigh);
  limits(doc.ExtremeLimit, s.ExtremeLow, s.ExtremeHigh);
}

// The histogram bin of a value; every value is in bin 0 when all values are equal.
double Bin(const DotStacking &st, double y) { return st.binWidth > 0 ? std::trunc((y - st.minimum) / st.binWidth) : 0; }

}  // namespace

GroupValues::GroupValues(const double *first, const double *last) {
  auto finite = [](double v) { return std::isfinite(v); };
  first = std::find_if(first, last, finite);
  while (last != first && !finite(last[-1])) --last;
  const double *p = first;
  // Stops at the first non-finite value between finite ones. Without such a gap the values are
  // viewed in place, so the document's storage must outlive the group.
  for (; p != last && finite(*p); ++p) ascending_ = ascending_ && (p == first || p[-1] <= *p);
  if (p == last) {
    view_ = first;
    size_ = static_cast<size_t>(last - first);
    return;
  }
  // A gap such as 1, NaN, 2 forces a copy, and the order is tested afresh because the walk above
  // stopped at the gap.
  std::copy_if(first, last, std::back_inserter(own_), finite);
  size_ = own_.size();
  ascending_ = std::is_sorted(own_.begin(), own_.end());
}

GroupValues kv_ReadGroup(const PlotDocument &doc, int g) {
  const int n =
      g >= 1 && g <= std::min(doc.NumCurves, kMaxCurves) ? std::clamp(doc.NumPoints[g], 0, doc.CurvePoints) : 0;
  // Leaves before the address of a first point is taken, as there may be none.
  if (n == 0) return GroupValues();
  const double *y = &kv_Y(doc, 1, g);
  return GroupValues(y, y + n);
}

std::vector<GroupValues> kv_ReadGroups(const PlotDocument &doc) {
  const int count = std::clamp(doc.NumCurves, 0, kMaxCurves);
  // One entry more than the curves, so that group g stands at [g].
  std::vector<GroupValues> groups(count + 1);
  for (int g = 1; g <= count; ++g) groups[g] = kv_ReadGroup(doc, g);
  return groups;
}

double kv_GroupQuantile(std::vector<double> &y, double p) { return Selection(y).Quantile(p); }

double kv_GroupMedian(std::vector<double> &y) { return Selection(y).Median(); }

GroupBoxStatistics kv_BoxStatistics(const PlotDocument &doc, const GroupValues &values) {
  // Zeroed first, so Spread is 0 for a median-based box, which does not set it.
  GroupBoxStatistics s{};
  if (doc.BoxBasis == 0)
    MedianBased(doc, values, s);
  else
    MeanBased(doc, values, s);
  return s;
}

ValueMark kv_MarkValue(const PlotDocument &doc, const GroupBoxStatistics &s, double y) {
  if (doc.OutlierFlags == 0) return ValueMark::None;
  // Tested before the outlier fences, which such a value normally lies beyond too. Without bit 2
  // it is marked as an ordinary outlier.
  if (y < s.ExtremeLow || y > s.ExtremeHigh) return (doc.OutlierFlags & 2) ? ValueMark::Extreme : ValueMark::Outlier;
  if ((doc.OutlierFlags & 1) && (y < s.OutlierLow || y > s.OutlierHigh)) return ValueMark::Outlier;
  return ValueMark::None;
}

DotGroupStatistics kv_DotStatistics(const PlotDocument &doc, const GroupValues &values) {
  DotGroupStatistics s{};
  // The mean is arithmetic whatever the scale. A single value has a standard error of 0, so both
  // limits fall on the mean.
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
    total += g.size();
    // An empty group has no least or greatest value to dereference; entry 0 of kv_ReadGroups is
    // one.
    if (g.empty()) continue;
    const auto [low, high] = std::minmax_element(g.begin(), g.end());
    lowest = any ? std::min(lowest, *low) : *low;
    highest = any ? std::max(highest, *high) : *high;
    any = true;
  }
  if (st.histogram && any) {
    st.minimum = lowest;
    // One width serves all groups, so their bins line up. total is at least 1 here, which keeps
    // the divisor at 1 or more; equal values give a width of 0.
    st.binWidth = (highest - lowest) / (1 + kSturges * std::log(static_cast<double>(total)));
  }
  // Values that belong together share a key: their bin, or the value itself.
  for (size_t g = 0; g < groups.size(); ++g) {
    const GroupValues &v = groups[g];
    std::vector<double> keys(v.size());
    for (size_t j = 0; j < v.size(); ++j) keys[j] = st.histogram ? Bin(st, v[j]) : v[j];
    std::vector<int> &index = st.stackIndex[g];
    index.assign(v.size(), 0);
    std::vector<size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    // Stability makes equal keys stack in stored order: 5, 3, 5, 5 get the indices 0, 0, 1, 2, a
    // pile of three.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    for (size_t i = 1; i < order.size(); ++i)
      if (keys[order[i]] == keys[order[i - 1]]) index[order[i]] = index[order[i - 1]] + 1;
    for (int k : index) st.maxStack = std::max(st.maxStack, k + 1);
  }
  return st;
}

// With a minimum of 10 and a width of 4, 15 falls in bin 1 and is drawn at 16. A width of 0 gives
// the minimum, which all the values then equal.
double kv_DotValue(const DotStacking &st, double y) {
  return st.histogram ? st.minimum + (Bin(st, y) + 0.5) * st.binWidth : y;
}

GroupSummaryFigures kv_SummaryFigures(const PlotDocument &doc, const GroupValues &group) {
  const bool logarithmic = doc.Settled.stat_logscale != 0;
  const GroupValues &y = group;
  GroupSummaryFigures f{};
  const double m = Mean(y, logarithmic);
  f.SummaryMean = logarithmic ? std::pow(10.0, m) : m;
  // A single value keeps the deviation at 0; on a logarithmic scale the power would make it 1.
  if (y.size() > 1) {
    const double d = Deviation(y, m, logarithmic);
    f.SummaryDeviation = logarithmic ? std::pow(10.0, d) : d;
  }
  const double p = std::max(0.0, PercentTail(doc.BoxLimitPercent));
  Selection order(y);
  f.Median = order.Median();
  // Uses the same tails as the median-based box, so it is the quartile range only when
  // BoxLimitPercent is 50.
  f.InterQuartileRange = order.Quantile(1 - p) - order.Quantile(p);
  f.HasCoefficient = f.SummaryMean != 0;
  if (f.HasCoefficient) f.CoefficientOfVariation = f.SummaryDeviation / f.SummaryMean * 100;
  f.SampleSize = static_cast<int>(y.size());
  return f;
}

double kv_GrandValue(const PlotDocument &doc, const std::vector<GroupValues> &groups) {
  std::vector<double> all;
  // Pooling the values lets larger groups weigh more than a mean of group means would.
  for (const GroupValues &g : groups) all.insert(all.end(), g.begin(), g.end());
  if (all.empty()) return 0;
  if (doc.stat_plottype != 0 || doc.BoxBasis != 0) {
    const bool logarithmic = doc.Settled.stat_logscale != 0;
    const double m = Mean(all, logarithmic);
    return logarithmic ? std::pow(10.0, m) : m;
  }
  // Reorders only the pooled copy.
  return kv_GroupMedian(all);
}

// For example, z = 1.96 gives about 95.
double kv_ConfidencePercent(double z) { return 100 * kv_Erf(z / std::sqrt(2.0)); }

}  // namespace kv_onedplot
