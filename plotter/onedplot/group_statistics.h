// The statistics a one-dimensional document draws for its groups: box-and-whisker limits, dot-graph means and
// confidence bars, dot stacking, the group summary figures and the grand mean or median. Pure functions of the
// group values and the document's settings.
#ifndef KORVEX_ONEDPLOT_GROUP_STATISTICS_H
#define KORVEX_ONEDPLOT_GROUP_STATISTICS_H

#include <cstddef>
#include <span>
#include <vector>

#include "documents/plot_document.h"

inline namespace kv_onedplot {

// The values of one group: the finite values of its curve, in stored order. They are read where the document keeps
// them when no other value lies between them (as in a group kept in ascending order); else the group holds a copy.
class GroupValues {
 public:
  GroupValues() = default;
  // The finite values of [first, last).
  GroupValues(const double *first, const double *last);

  const double *begin() const { return data(); }
  const double *end() const { return data() + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  double operator[](size_t i) const { return data()[i]; }
  operator std::span<const double>() const { return {data(), size_}; }
  // Whether the values are in ascending order.
  bool ascending() const { return ascending_; }

 private:
  const double *data() const { return view_ != nullptr ? view_ : own_.data(); }
  const double *view_ = nullptr;  // into the document; null when own_ holds the values
  size_t size_ = 0;
  std::vector<double> own_;
  bool ascending_ = true;
};

// Group g (curve g) of the document; NaN and infinite values take no part.
GroupValues kv_ReadGroup(const PlotDocument &doc, int g);
// Groups 1..NumCurves; entry 0 is empty.
std::vector<GroupValues> kv_ReadGroups(const PlotDocument &doc);

// Linear interpolation between order statistics at position 1 + (n - 1) p of the values (in any order); p is
// clamped into [0, 1]. The values are reordered. n must be at least 1.
double kv_GroupQuantile(std::vector<double> &values, double p);
// The middle value, or the mean of the two middle values, of the values (in any order; they are reordered).
double kv_GroupMedian(std::vector<double> &values);

struct GroupBoxStatistics {
  double Centre, BoxLow, BoxHigh, WhiskerLow, WhiskerHigh, OutlierLow, OutlierHigh, ExtremeLow, ExtremeHigh;
  double Spread;  // mean-based plots: the standard deviation or error (a factor on a logarithmic scale)
};
// The box-and-whisker limits of a group with at least one value.
GroupBoxStatistics kv_BoxStatistics(const PlotDocument &doc, const GroupValues &values);

enum class ValueMark { None, Outlier, Extreme };
// How a value of a box-and-whisker group is marked under OutlierFlags.
ValueMark kv_MarkValue(const PlotDocument &doc, const GroupBoxStatistics &s, double y);

struct DotGroupStatistics {
  double Mean, StandardError, LimitLow, LimitHigh;
};
DotGroupStatistics kv_DotStatistics(const PlotDocument &doc, const GroupValues &values);

// Where the dots of a dot graph pile up: per group the stack index of each stored value, the largest pile, and
// with histogram grouping the bin width and the lowest value.
struct DotStacking {
  bool histogram = false;
  double binWidth = 0, minimum = 0;
  int maxStack = 1;
  std::vector<std::vector<int>> stackIndex;  // [group][stored value]
};
DotStacking kv_DotStacking(const PlotDocument &doc, const std::vector<GroupValues> &groups);
// The value at which a dot is drawn: its bin centre with histogram grouping, else the value.
double kv_DotValue(const DotStacking &stacking, double y);

struct GroupSummaryFigures {
  double SummaryMean, SummaryDeviation, Median, InterQuartileRange, CoefficientOfVariation;
  bool HasCoefficient;  // false when SummaryMean is zero
  int SampleSize;
};
GroupSummaryFigures kv_SummaryFigures(const PlotDocument &doc, const GroupValues &group);

// The grand mean (mean-based plots and dot graphs; geometric on a logarithmic scale) or the grand median of all
// values; 0 when the document has no value.
double kv_GrandValue(const PlotDocument &doc, const std::vector<GroupValues> &groups);

// The two-sided normal confidence, in percent, of z standard deviations.
double kv_ConfidencePercent(double z);

}  // namespace kv_onedplot

#endif
