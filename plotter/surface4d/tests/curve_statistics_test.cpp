#include <cmath>
#include <random>

#include "extents_fixture.h"

namespace {

using CurveStatistics = ExtentsTest;

struct Expected {
  double mean, stddev, rms, sum_x, sum_y, area, length;
};

void ExpectStatistics(const PlotDocument &d, int c, const Expected &e, const char *name) {
  EXPECT_NEAR(d.CurveMean[c], e.mean, 1e-12) << name;
  EXPECT_NEAR(d.CurveStdDev[c], e.stddev, 1e-12) << name;
  EXPECT_NEAR(d.CurveRms[c], e.rms, 1e-12) << name;
  EXPECT_NEAR(d.CurveSumX[c], e.sum_x, 1e-12) << name;
  EXPECT_NEAR(d.CurveSumY[c], e.sum_y, 1e-12) << name;
  EXPECT_NEAR(d.CurveArea[c], e.area, 1e-12) << name;
  EXPECT_NEAR(d.CurveLength[c], e.length, 1e-12) << name;
}

TEST_F(CurveStatistics, OrdinaryAndCutCurves) {
  const Curve line = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
  SetCurves({line});
  Run();
  ExpectStatistics(Doc(), 1, {3, std::sqrt(2.5), std::sqrt(11.0), 10, 15, 12, 4 * std::sqrt(2.0)}, "plain");
  // The cutoff keeps Y 2..4 in the statistics but not in the extents.
  SetCurves({line});
  Doc().YCutoff = 1;
  Doc().YCutoffMin = 2;
  Doc().YCutoffMax = 4;
  Run();
  ExpectStatistics(Doc(), 1, {3, 1, std::sqrt(29.0 / 3), 6, 9, 6, 2 * std::sqrt(2.0)}, "cut");
  EXPECT_EQ(Doc().CurveYMin[1], 1);
  EXPECT_EQ(Doc().CurveYMax[1], 5);
  EXPECT_EQ(Doc().CurveXMax[1], 4);
}

TEST_F(CurveStatistics, SmallCurves) {
  SetCurves({{{2, -3}}, {}});
  Doc().CurveMean[1] = 99;  // a stale mean from an earlier call is replaced
  Doc().CurveMean[2] = 99;
  Run();
  ExpectStatistics(Doc(), 1, {-3, 0, 3, 2, -3, 0, 0}, "one point");
  EXPECT_EQ(Doc().CurveXMin[1], 2);
  EXPECT_EQ(Doc().CurveXAtYMax[1], 2);
  ExpectStatistics(Doc(), 2, {0, 0, 0, 0, 0, 0, 0}, "no point");
  // The curve without points takes no part in the whole-document entries.
  EXPECT_EQ(Doc().CurveXMin[0], 2);
  EXPECT_EQ(Doc().CurveYMax[0], -3);
}

TEST_F(CurveStatistics, FirstOccurrenceOfTheExtremes) {
  SetCurves({{{0, 1}, {1, 0}, {2, 0}, {3, 4}, {4, 4}}, {{9, 0}, {8, 7}, {7, -1}}, {{5, 4}}});
  Run();
  PlotDocument &d = Doc();
  EXPECT_EQ(d.CurveXAtYMin[1], 1);
  EXPECT_EQ(d.CurveXAtYMax[1], 3);
  // Across curves an equal extreme of a later curve does not replace the earlier one.
  EXPECT_EQ(d.CurveYMin[0], -1);
  EXPECT_EQ(d.CurveXAtYMin[0], 7);
  EXPECT_EQ(d.CurveYMax[0], 7);
  EXPECT_EQ(d.CurveXAtYMax[0], 8);
  EXPECT_EQ(d.CurveXMin[0], 0);
  EXPECT_EQ(d.CurveXMax[0], 9);
  // X running backwards gives a negative area and a positive length.
  EXPECT_LT(d.CurveArea[2], 0);
  EXPECT_GT(d.CurveLength[2], 0);
}

TEST_F(CurveStatistics, OverflowValues) {
  SetCurves({{{0, 1}, {1, 1e200}, {2, 3}}, {{1e308, 1}, {1e308, 1}, {5, 1}}});
  Run();
  PlotDocument &d = Doc();
  EXPECT_EQ(d.CurveStdDev[1], 1.7779999999999998e308);
  EXPECT_EQ(d.CurveRms[1], 1.7779999999999998e308);
  EXPECT_DOUBLE_EQ(d.CurveMean[1], (1 + 1e200 + 3) / 3);
  EXPECT_DOUBLE_EQ(d.CurveSumY[1], 1e200 + 4);
  // The sum of X stops before it would pass 1e308 and keeps what it had.
  EXPECT_EQ(d.CurveSumX[2], 1e308);
}

// Statistics of random curves against a two-pass computation in extended precision made here.
TEST_F(CurveStatistics, MatchAnIndependentComputation) {
  std::mt19937_64 random(7);
  std::normal_distribution<double> noise(1000, 3);
  Curve curve;
  double x = -50;
  for (int i = 0; i < 20000; ++i) {
    x += std::uniform_real_distribution<double>(0.01, 2)(random);
    curve.push_back({x, noise(random)});
  }
  SetCurves({curve});
  Run();
  auto precise_sum = [](auto &&values) {
    long double sum = 0;
    for (double v : values) sum += v;
    return static_cast<double>(sum);
  };
  std::vector<double> ys, squares, deviations, xs, areas, lengths;
  for (auto [px, py] : curve) {
    ys.push_back(py);
    xs.push_back(px);
    squares.push_back(py * py);
  }
  double mean = precise_sum(ys) / ys.size();
  for (double y : ys) deviations.push_back((y - mean) * (y - mean));
  for (size_t i = 1; i < curve.size(); ++i) {
    areas.push_back((curve[i].second + curve[i - 1].second) * 0.5 * (curve[i].first - curve[i - 1].first));
    lengths.push_back(std::hypot(curve[i].first - curve[i - 1].first, curve[i].second - curve[i - 1].second));
  }
  const PlotDocument &d = Doc();
  auto rel = [](double a, double b) { return std::fabs(a - b) / std::fabs(b); };
  EXPECT_LT(rel(d.CurveMean[1], mean), 1e-12);
  EXPECT_LT(rel(d.CurveStdDev[1], std::sqrt(precise_sum(deviations) / (ys.size() - 1))), 1e-12);
  EXPECT_LT(rel(d.CurveRms[1], std::sqrt(precise_sum(squares) / ys.size())), 1e-12);
  EXPECT_LT(rel(d.CurveSumX[1], precise_sum(xs)), 1e-12);
  EXPECT_LT(rel(d.CurveSumY[1], precise_sum(ys)), 1e-12);
  EXPECT_LT(rel(d.CurveArea[1], precise_sum(areas)), 1e-12);
  EXPECT_LT(rel(d.CurveLength[1], precise_sum(lengths)), 1e-12);
}

}  // namespace
