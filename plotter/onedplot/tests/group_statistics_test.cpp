#include "onedplot/group_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/new_document.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The percentage rules use a single-precision factor: quantiles near a quarter are off by a few parts in 1e8.
constexpr double kNear = 1e-5;

class GroupStatisticsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    kv_SetOneDimensionalOptions(doc());
    doc().DocumentKind = kKindOneD;
  }
  PlotDocument &doc() { return *g_DocTable[1]; }

  // Groups of values as curves 1.. of the document, in stored order.
  std::vector<GroupValues> Groups(const std::vector<std::vector<double>> &values) {
    size_t longest = 1;
    for (const auto &v : values) longest = std::max(longest, v.size());
    int result = 0;
    kv_AllocateCurves(1, static_cast<int>(values.size()), static_cast<int>(longest), result);
    EXPECT_NE(result, 0);
    PlotDocument &d = doc();
    d.NumCurves = static_cast<int>(values.size());
    for (size_t g = 0; g < values.size(); ++g) {
      d.NumPoints[g + 1] = static_cast<int>(values[g].size());
      for (size_t i = 0; i < values[g].size(); ++i)
        kv_Y(d, static_cast<int>(i + 1), static_cast<int>(g + 1)) = values[g][i];
    }
    return kv_ReadGroups(d);
  }
  GroupValues Group(const std::vector<double> &values) { return Groups({values})[1]; }
};

TEST_F(GroupStatisticsTest, NonFiniteValuesTakeNoPart) {
  struct Case {
    std::vector<double> stored, finite;
    bool ascending;
  } cases[] = {
      {{3, kNaN, 1, kInf, -kInf, 2}, {3, 1, 2}, false},
      {{kNaN}, {}, true},
      {{-kInf, 1, 2, 2, 5, kInf, kNaN}, {1, 2, 2, 5}, true},  // as a group kept in order holds them
      {{-kInf, 1, kNaN, 0.5, kInf}, {1, 0.5}, false},
      {{1, kInf, 2}, {1, 2}, true},
      {{kNaN, 4, 3}, {4, 3}, false},
  };
  for (const Case &c : cases) {
    const GroupValues g = Group(c.stored);
    EXPECT_EQ(std::vector<double>(g.begin(), g.end()), c.finite);
    EXPECT_EQ(g.ascending(), c.ascending) << c.finite.size();
  }
}

TEST_F(GroupStatisticsTest, QuantilesAndMedians) {
  struct Case {
    std::vector<double> y;
    double p, quantile, median;
  } cases[] = {
      {{1, 2, 3, 4}, 0.25, 1.75, 2.5},    // position 1.75: between the first two
      {{1, 2, 3, 4}, 1.0, 4, 2.5},        // the last value
      {{1, 3, 7}, 0.5, 3, 3},             // odd count: the middle value
      {{5}, 0.9, 5, 5},                   // one value
      {{2, 2, 2, 5}, 0.75, 2.75, 2},      // ties: position 3.25
      {{0, 10}, -0.5, 0, 5},              // p below 0 reads the first value
      {{0, 10}, 2.0, 10, 5},              // p above 1 reads the last value
      {{1, 2, 3, 4, 5, 0}, 0.4, 2, 2.5},  // in order but for the last value
  };
  for (Case &c : cases) {
    EXPECT_DOUBLE_EQ(kv_GroupQuantile(c.y, c.p), c.quantile) << c.p;
    EXPECT_DOUBLE_EQ(kv_GroupMedian(c.y), c.median) << c.p;
    std::reverse(c.y.begin(), c.y.end());  // the order of the values does not matter
    EXPECT_DOUBLE_EQ(kv_GroupQuantile(c.y, c.p), c.quantile) << c.p;
    EXPECT_DOUBLE_EQ(kv_GroupMedian(c.y), c.median) << c.p;
  }
}

TEST_F(GroupStatisticsTest, MedianBasedBoxes) {
  struct Case {
    const char *name;
    std::vector<double> y;
    double boxPercent;
    int whiskerKind;
    double whiskerPercent;
    GroupBoxStatistics expect;  // Spread unused
  } cases[] = {
      // Quartiles 2 and 4, fences 2 - 1.5 x 2 and 4 + 1.5 x 2, extremes 2 - 3 x 2 and 4 + 3 x 2; the non-outlier
      // whiskers stop at 1 and 4, as 100 lies beyond 7.
      {"non-outlier", {1, 100, 2, 4, 3}, 50, 1, 100, {3, 2, 4, 1, 4, -1, 7, -4, 10, 0}},
      {"percent 100", {1, 100, 2, 4, 3}, 50, 0, 100, {3, 2, 4, 1, 100, -1, 7, -4, 10, 0}},
      {"data extents", {1, 100, 2, 4, 3}, 50, 2, 50, {3, 2, 4, 1, 100, -1, 7, -4, 10, 0}},
      // Ties: quartile positions 1.75 and 3.25.
      {"ties", {2, 5, 2, 2}, 50, 0, 100, {2, 2, 2.75, 2, 5, 0.875, 3.875, -0.25, 5, 0}},
      {"one value", {7}, 50, 1, 100, {7, 7, 7, 7, 7, 7, 7, 7, 7, 0}},
      {"all equal", {3, 3, 3}, 50, 0, 90, {3, 3, 3, 3, 3, 3, 3, 3, 3, 0}},
      // A box of all values, and a percentage above 100 taken as 100.
      {"box 100", {0, 10, 20, 30, 40}, 100, 2, 0, {20, 0, 40, 0, 40, -60, 100, -120, 160, 0}},
      {"box 150", {0, 10, 20, 30, 40}, 150, 2, 0, {20, 0, 40, 0, 40, -60, 100, -120, 160, 0}},
      // 95 percent whiskers: positions 3.5 and 98.5 of 0..100.
      {"whiskers 95", {}, 100, 0, 95, {50, 0, 100, 2.5, 97.5, -150, 250, -300, 400, 0}},
      // A box turned inside out (negative percentage): every value lies beyond the fences, so each non-outlier
      // whisker ends on its fence.
      {"fences", {0, 10, 20, 30, 40}, -50, 1, 100, {20, 30, 10, 60, -20, 60, -20, 90, -50, 0}},
  };
  for (Case &c : cases) {
    if (c.y.empty())
      for (int v = 0; v <= 100; ++v) c.y.push_back(v);
    PlotDocument &d = doc();
    d.BoxLimitPercent = c.boxPercent;
    d.WhiskerLimitKind = c.whiskerKind;
    d.WhiskerLimitPercent = c.whiskerPercent;
    // As stored, and in ascending order with a NaN after them (as a group is kept): read where they are.
    std::vector<double> ascending = c.y;
    std::sort(ascending.begin(), ascending.end());
    ascending.push_back(kNaN);
    for (const std::vector<double> &y : {c.y, ascending}) {
      const GroupBoxStatistics s = kv_BoxStatistics(d, Group(y));
      const GroupBoxStatistics &e = c.expect;
      EXPECT_NEAR(s.Centre, e.Centre, kNear) << c.name;
      EXPECT_NEAR(s.BoxLow, e.BoxLow, kNear) << c.name;
      EXPECT_NEAR(s.BoxHigh, e.BoxHigh, kNear) << c.name;
      EXPECT_NEAR(s.WhiskerLow, e.WhiskerLow, kNear) << c.name;
      EXPECT_NEAR(s.WhiskerHigh, e.WhiskerHigh, kNear) << c.name;
      EXPECT_NEAR(s.OutlierLow, e.OutlierLow, kNear * 10) << c.name;
      EXPECT_NEAR(s.OutlierHigh, e.OutlierHigh, kNear * 10) << c.name;
      EXPECT_NEAR(s.ExtremeLow, e.ExtremeLow, kNear * 10) << c.name;
      EXPECT_NEAR(s.ExtremeHigh, e.ExtremeHigh, kNear * 10) << c.name;
    }
  }
}

TEST_F(GroupStatisticsTest, TheBoxOfFourValuesUsesTheSinglePrecisionFactor) {
  // p = 50 x 0.005f sits a hair below a quarter: position 1 + 3p, not exactly 1.75.
  const double p = 50 * static_cast<double>(0.005f);
  GroupValues values = Group({3, 1, 0, 2});
  const GroupBoxStatistics s = kv_BoxStatistics(doc(), values);
  EXPECT_DOUBLE_EQ(s.BoxLow, 3 * p);
  EXPECT_LT(s.BoxLow, 0.75);
}

TEST_F(GroupStatisticsTest, MeanBasedBoxes) {
  const double sd = std::sqrt(32.0 / 7);  // sample deviation of 2 4 4 4 5 5 7 9 about 5
  struct Case {
    const char *name;
    std::vector<double> y;
    int logScale, errors;
    double centre, spread, boxLow, boxHigh, whiskerLow, whiskerHigh;
  } cases[] = {
      {"deviations", {2, 4, 4, 4, 5, 5, 7, 9}, 0, 0, 5, sd, 5 - sd, 5 + sd, 5 - 1.5 * sd, 5 + 1.5 * sd},
      {"errors",
       {2, 4, 4, 4, 5, 5, 7, 9},
       0,
       1,
       5,
       sd / std::sqrt(8.0),
       5 - sd / std::sqrt(8.0),
       5 + sd / std::sqrt(8.0),
       5 - 1.5 * sd / std::sqrt(8.0),
       5 + 1.5 * sd / std::sqrt(8.0)},
      {"one value", {4}, 0, 0, 4, 0, 4, 4, 4, 4},
      {"one value, logarithmic", {4}, 1, 0, 4, 1, 4, 4, 4, 4},
      // Logarithms 0 1 2: geometric mean 10, spread factor 10.
      {"logarithmic", {1, 10, 100}, 1, 0, 10, 10, 1, 100, 10 / std::pow(10, 1.5), 10 * std::pow(10, 1.5)},
      // Nine values 1 and 2: a spread factor of 1.441 divided by 3 falls below 1 and the limits come back in order.
      {"logarithmic errors",
       {1, 2, 1, 2, 1, 2, 1, 2, 1},
       1,
       1,
       1.36079,
       0.480325,
       0.653622,
       2.833059,
       0.452996,
       4.087783},
  };
  for (const Case &c : cases) {
    PlotDocument &d = doc();
    d.BoxBasis = 1;
    d.Settled.stat_logscale = c.logScale;
    d.LimitFunction = c.errors;
    GroupValues values = Group(c.y);
    const GroupBoxStatistics s = kv_BoxStatistics(d, values);
    EXPECT_NEAR(s.Centre, c.centre, kNear) << c.name;
    EXPECT_NEAR(s.Spread, c.spread, kNear) << c.name;
    EXPECT_NEAR(s.BoxLow, c.boxLow, kNear) << c.name;
    EXPECT_NEAR(s.BoxHigh, c.boxHigh, kNear) << c.name;
    EXPECT_NEAR(s.WhiskerLow, c.whiskerLow, 1e-3) << c.name;
    EXPECT_NEAR(s.WhiskerHigh, c.whiskerHigh, 1e-3) << c.name;
    EXPECT_LE(s.OutlierLow, s.OutlierHigh) << c.name;
    EXPECT_LE(s.ExtremeLow, s.OutlierLow) << c.name;
  }
}

TEST_F(GroupStatisticsTest, OutliersAndExtremesByFlags) {
  GroupBoxStatistics s{};
  s.OutlierLow = -1, s.OutlierHigh = 7, s.ExtremeLow = -4, s.ExtremeHigh = 10;
  struct Case {
    int flags;
    double y;
    ValueMark mark;
  } cases[] = {
      {3, 100, ValueMark::Extreme}, {3, -5, ValueMark::Extreme}, {3, 8, ValueMark::Outlier},
      {3, 7, ValueMark::None},      {3, 10, ValueMark::Outlier}, {3, 0, ValueMark::None},
      {1, 100, ValueMark::Outlier}, {1, -2, ValueMark::Outlier}, {2, 8, ValueMark::None},
      {2, 11, ValueMark::Extreme},  {0, 100, ValueMark::None},
  };
  for (const Case &c : cases) {
    doc().OutlierFlags = c.flags;
    EXPECT_EQ(kv_MarkValue(doc(), s, c.y), c.mark) << c.flags << " " << c.y;
  }
}

TEST_F(GroupStatisticsTest, DotGraphMeansAndConfidence) {
  struct Case {
    std::vector<double> y;
    double variability, mean, error;
  } cases[] = {
      {{2, 5, 2, 2}, 1, 2.75, 0.75},  // deviation 1.5, divided by 2
      {{2, 5, 2, 2}, 2, 2.75, 0.75},
      {{6}, 1, 6, 0},
      {{4, 4, 4}, 1, 4, 0},
  };
  for (const Case &c : cases) {
    doc().DotVariability = c.variability;
    doc().Settled.stat_logscale = 1;  // the dot graph's mean stays arithmetic
    const DotGroupStatistics s = kv_DotStatistics(doc(), Group(c.y));
    EXPECT_DOUBLE_EQ(s.Mean, c.mean);
    EXPECT_DOUBLE_EQ(s.StandardError, c.error);
    EXPECT_DOUBLE_EQ(s.LimitLow, c.mean - c.variability * c.error);
    EXPECT_DOUBLE_EQ(s.LimitHigh, c.mean + c.variability * c.error);
  }
}

TEST_F(GroupStatisticsTest, DotStacking) {
  doc().DotGrouping = 0;
  DotStacking st = kv_DotStacking(doc(), Groups({{2, 5, 2, 2}, {1, 1}}));
  EXPECT_EQ(st.stackIndex[1], (std::vector<int>{0, 0, 1, 2}));
  EXPECT_EQ(st.stackIndex[2], (std::vector<int>{0, 1}));
  EXPECT_EQ(st.maxStack, 3);
  EXPECT_DOUBLE_EQ(kv_DotValue(st, 5), 5);

  // Histogram of 1 2 3 4: width 3 / (1 + 3.322 ln 4), bins 0 1 3 5, nothing stacked.
  doc().DotGrouping = 1;
  st = kv_DotStacking(doc(), Groups({{1, 2, 3, 4}}));
  const double w = 3 / (1 + static_cast<double>(3.322f) * std::log(4.0));
  EXPECT_NEAR(st.binWidth, 0.5352106, 1e-6);
  EXPECT_DOUBLE_EQ(st.binWidth, w);
  const double bins[] = {0, 1, 3, 5};
  for (int v = 1; v <= 4; ++v) EXPECT_DOUBLE_EQ(kv_DotValue(st, v), 1 + (bins[v - 1] + 0.5) * w) << v;
  EXPECT_EQ(st.maxStack, 1);

  // All values equal: a zero width puts every value in bin 0.
  st = kv_DotStacking(doc(), Groups({{3, 3, 3}}));
  EXPECT_EQ(st.binWidth, 0);
  EXPECT_EQ(st.stackIndex[1], (std::vector<int>{0, 1, 2}));
  EXPECT_DOUBLE_EQ(kv_DotValue(st, 3), 3);
}

TEST_F(GroupStatisticsTest, SummaryFigures) {
  GroupSummaryFigures f = kv_SummaryFigures(doc(), Group({9, 2, 4, 4, 4, 5, 5, 7}));
  EXPECT_DOUBLE_EQ(f.SummaryMean, 5);
  EXPECT_DOUBLE_EQ(f.SummaryDeviation, std::sqrt(32.0 / 7));
  EXPECT_DOUBLE_EQ(f.Median, 4.5);
  EXPECT_NEAR(f.InterQuartileRange, 1.5, kNear);  // 5.5 at position 6.25 less 4 at position 2.75
  EXPECT_TRUE(f.HasCoefficient);
  EXPECT_NEAR(f.CoefficientOfVariation, 42.761799, 1e-5);
  EXPECT_EQ(f.SampleSize, 8);

  f = kv_SummaryFigures(doc(), Group({-1, 1}));
  EXPECT_FALSE(f.HasCoefficient);

  f = kv_SummaryFigures(doc(), Group({3}));
  EXPECT_EQ(f.SummaryDeviation, 0);
  EXPECT_EQ(f.InterQuartileRange, 0);

  doc().Settled.stat_logscale = 1;
  f = kv_SummaryFigures(doc(), Group({1, 10, 100}));
  EXPECT_NEAR(f.SummaryMean, 10, 1e-12);
  EXPECT_NEAR(f.SummaryDeviation, 10, 1e-12);
}

TEST_F(GroupStatisticsTest, GrandMedianAndMean) {
  // The groups are each in order but not with each other: 1 2 3 9 has the median 2.5.
  EXPECT_DOUBLE_EQ(kv_GrandValue(doc(), Groups({{1, 9}, {2, 3}})), 2.5);
  doc().BoxBasis = 1;
  EXPECT_DOUBLE_EQ(kv_GrandValue(doc(), Groups({{1, 9}, {2, 3}})), 3.75);
  doc().Settled.stat_logscale = 1;
  EXPECT_NEAR(kv_GrandValue(doc(), Groups({{1}, {100}})), 10, 1e-12);
  EXPECT_EQ(kv_GrandValue(doc(), Groups({{}, {kNaN}})), 0);
}

TEST_F(GroupStatisticsTest, ConfidencePercent) {
  // The program's error function is an approximation: good to four figures near 95 percent, two near 68.
  EXPECT_NEAR(kv_ConfidencePercent(1.96), 95.00042, 1e-4);
  EXPECT_NEAR(kv_ConfidencePercent(1), 68.26895, 1e-2);
  EXPECT_EQ(std::lround(kv_ConfidencePercent(2)), 95);
  EXPECT_EQ(kv_ConfidencePercent(0), 0);
}

}  // namespace
