/*
 * Checks the statistics of curves against values worked out by hand, against a separate
 * computation, and between two ways of reading the same curve. Most tests load curves with
 * SetCurves, call Run and read the document's arrays, where curves count from 1 and entry 0 stands
 * for the whole document. The last test calls kv_CurveStatistics itself, because it needs to
 * choose the pass rules and see the facts handed back.
 */
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "extents_fixture.h"
#include "surface4d/curve_statistics.h"

namespace {

using CurveStatistics = ExtentsTest;

struct Expected {
  double mean, stddev, rms, sum_x, sum_y, area, length;
};

// The tolerance is absolute, which suits the small numbers given here; large sums need the
// relative test used further down.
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
  // The Y values 1 to 5 have squared deviations adding to 10, so 10 / 4 = 2.5 under the root, and
  // squares adding to 55, so 55 / 5 = 11. The trapezoids are 1.5 + 2.5 + 3.5 + 4.5 = 12, and each
  // of the four steps is sqrt(2) long.
  ExpectStatistics(Doc(), 1, {3, std::sqrt(2.5), std::sqrt(11.0), 10, 15, 12, 4 * std::sqrt(2.0)}, "plain");
  // The cutoff keeps Y 2..4 in the statistics but not in the extents.
  SetCurves({line});
  Doc().YCutoff = 1;
  Doc().YCutoffMin = 2;
  Doc().YCutoffMax = 4;
  Run();
  // The points left are (1, 2), (2, 3) and (3, 4): squares 4 + 9 + 16 = 29, trapezoids 2.5 + 3.5 =
  // 6, and two steps of length.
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
  // One point has no step and no deviation, so the spread, area and length are 0, while the root
  // mean square loses the sign of -3.
  ExpectStatistics(Doc(), 1, {-3, 0, 3, 2, -3, 0, 0}, "one point");
  EXPECT_EQ(Doc().CurveXMin[1], 2);
  EXPECT_EQ(Doc().CurveXAtYMax[1], 2);
  ExpectStatistics(Doc(), 2, {0, 0, 0, 0, 0, 0, 0}, "no point");
  // The curve without points takes no part in the whole-document entries.
  EXPECT_EQ(Doc().CurveXMin[0], 2);
  // Were the empty curve's zeros counted, this maximum would be 0 and the X minimum above would be
  // 0 too.
  EXPECT_EQ(Doc().CurveYMax[0], -3);
}

TEST_F(CurveStatistics, FirstOccurrenceOfTheExtremes) {
  // The first curve has its lowest value at X 1 and 2 and its highest at X 3 and 4, so the X
  // stored with each extreme shows which occurrence was kept.
  SetCurves({{{0, 1}, {1, 0}, {2, 0}, {3, 4}, {4, 4}}, {{9, 0}, {8, 7}, {7, -1}}, {{5, 4}}});
  Run();
  PlotDocument &d = Doc();
  EXPECT_EQ(d.CurveXAtYMin[1], 1);
  EXPECT_EQ(d.CurveXAtYMax[1], 3);
  // Across curves an equal extreme of a later curve does not replace the earlier one.
  EXPECT_EQ(d.CurveYMin[0], -1);
  // Both overall extremes lie on the second curve: -1 at X 7 and 7 at X 8.
  EXPECT_EQ(d.CurveXAtYMin[0], 7);
  EXPECT_EQ(d.CurveYMax[0], 7);
  EXPECT_EQ(d.CurveXAtYMax[0], 8);
  EXPECT_EQ(d.CurveXMin[0], 0);
  EXPECT_EQ(d.CurveXMax[0], 9);
  // X running backwards gives a negative area and a positive length.
  EXPECT_LT(d.CurveArea[2], 0);
  // The two steps have areas 3.5 * -1 and 3 * -1, together -6.5, while a step's length is a root
  // and cannot be negative.
  EXPECT_GT(d.CurveLength[2], 0);
}

TEST_F(CurveStatistics, OverflowValues) {
  // The square of 1e200 is beyond the double range although the plain sum of Y is not, so the
  // first curve overflows its roots but keeps a true mean. In the second curve two X values of
  // 1e308 already exceed the sum limit.
  SetCurves({{{0, 1}, {1, 1e200}, {2, 3}}, {{1e308, 1}, {1e308, 1}, {5, 1}}});
  Run();
  PlotDocument &d = Doc();
  EXPECT_EQ(d.CurveStdDev[1], 1.7779999999999998e308);
  // A curve's root mean square takes the same overflow value as its standard deviation, unlike a
  // grid's, which has its own.
  EXPECT_EQ(d.CurveRms[1], 1.7779999999999998e308);
  EXPECT_DOUBLE_EQ(d.CurveMean[1], (1 + 1e200 + 3) / 3);
  EXPECT_DOUBLE_EQ(d.CurveSumY[1], 1e200 + 4);
  // The sum of X stops before it would pass 1e308 and keeps what it had.
  EXPECT_EQ(d.CurveSumX[2], 1e308);
}

// Statistics of random curves against a two-pass computation in extended precision made here.
TEST_F(CurveStatistics, MatchAnIndependentComputation) {
  std::mt19937_64 random(7);
  // A spread of 3 around 1000 is a hard case for a variance taken as a difference of large sums:
  // the squares are near 1e6 while the variance is near 9.
  std::normal_distribution<double> noise(1000, 3);
  Curve curve;
  double x = -50;
  for (int i = 0; i < 20000; ++i) {
    // The step is at least 0.01, so X strictly ascends.
    x += std::uniform_real_distribution<double>(0.01, 2)(random);
    curve.push_back({x, noise(random)});
  }
  SetCurves({curve});
  Run();
  // Where long double is no wider than double, this sum is only as precise as a plain one.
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
  // The sum of Y is near 2e7, where neighbouring doubles lie about 4e-9 apart, so an absolute
  // limit of 1e-12 would demand exact equality. The reference b must not be 0.
  auto rel = [](double a, double b) { return std::fabs(a - b) / std::fabs(b); };
  EXPECT_LT(rel(d.CurveMean[1], mean), 1e-12);
  EXPECT_LT(rel(d.CurveStdDev[1], std::sqrt(precise_sum(deviations) / (ys.size() - 1))), 1e-12);
  EXPECT_LT(rel(d.CurveRms[1], std::sqrt(precise_sum(squares) / ys.size())), 1e-12);
  EXPECT_LT(rel(d.CurveSumX[1], precise_sum(xs)), 1e-12);
  EXPECT_LT(rel(d.CurveSumY[1], precise_sum(ys)), 1e-12);
  EXPECT_LT(rel(d.CurveArea[1], precise_sum(areas)), 1e-12);
  EXPECT_LT(rel(d.CurveLength[1], precise_sum(lengths)), 1e-12);
}

// Long curves are read a block at a time; a cutoff that lets every value in makes the pass read them point by
// point. Both readings must give the same statistics and facts, whatever the values hold.
TEST_F(CurveStatistics, BlocksAgreeWithPointByPoint) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char *name;
    std::function<void(Curve &)> change;
  };
  const Case cases[] = {
      {"plain", [](Curve &) {}},
      {"zeros, negative zero, tiny values",
       [](Curve &c) {
         // The magnitudes 1e-310 and 1e-320 are below kTinyValueLimit, and -0.0 differs from 0
         // only in its sign bit, which the comparison of the values below looks at.
         c[600].second = 0;
         c[601].second = -0.0;
         c[1300].first = 1e-310;
         c[2100].second = -1e-320;
       }},
      {"NaN and infinities",
       [&](Curve &c) {
         c[700].second = nan;
         c[1800].second = inf;
         c[2500].first = -inf;
         c[2501].first = nan;
       }},
      // Each block's sum stays finite; the running sums pass their limit.
      {"sums that stop",
       [](Curve &c) {
         // 1200 values of 1e305 add up to 1.2e308, past kSumLimit but still a finite double.
         for (int i = 1000; i < 2200; ++i) c[i].first = 1e305;
       }},
      {"squares that stop",
       [](Curve &c) {
         // Each square is 5.76e304, so 2500 of them make 1.44e308, and the limit is passed part of
         // the way through the run.
         for (int i = 500; i < 3000; ++i) c[i].second = 2.4e152;
       }},
      {"a square that overflows", [](Curve &c) { c[1500].second = 1e200; }},
      {"deviations past their limit", [](Curve &c) { c[40].second = -2e154; }},
      {"descending with an uneven step",
       [](Curve &c) {
         for (auto &p : c) p.first = -p.first;
         // X still descends here, but the steps on either side become 0.75 and 0.25 instead of
         // 0.5.
         c[2000].first -= 0.25;
       }},
      {"repeated extremes",
       [](Curve &c) {
         // 500 and -500 lie outside the sine's range of -100 to 100, so they are the extremes, and
         // the two readings must agree on which occurrence gives the X stored with them.
         c[100].second = c[300].second = c[2000].second = 500;
         c[900].second = c[1000].second = c[2900].second = -500;
       }},
      {"all equal",
       [](Curve &c) {
         // With no spread, each point ties for both extremes.
         for (auto &p : c) p.second = 7;
       }},
  };
  CurvePassRules plain, every;
  every.cutoff = true;
  // These bounds are the ends of the finite range, so no finite Y is cut.
  every.cutoff_low = -DBL_MAX;
  every.cutoff_high = DBL_MAX;
  for (const Case &test : cases) {
    Curve curve;
    // The step of 0.5 is exact in binary, so X runs from 1 to 1536.5 without rounding and is
    // evenly spaced unless a case changes it.
    for (int i = 0; i < 3072; ++i) curve.push_back({1 + i * 0.5, 100 * std::sin(i * 0.1)});
    test.change(curve);
    SetCurves({curve});
    PlotDocument &d = Doc();
    CurveFacts by_points[2], by_blocks[2];
    kv_CurveStatistics(d, 1, every, by_points);
    // Copied now because the second pass writes its results to the same entries of d.
    const PlotDocument points_doc = d;
    std::vector<double> cleaned;  // the values as the point-by-point pass left them
    // Point i has its X at 2i - 2 and its Y at 2i - 1, so point 1 fills places 0 and 1.
    for (int i = 1; i <= 3072; ++i) cleaned.insert(cleaned.end(), {X(i, 1), Y(i, 1)});
    // The first pass may have changed the values in place, so the curve is loaded again to give
    // the second pass the same input.
    SetCurves({curve});
    kv_CurveStatistics(d, 1, plain, by_blocks);
    for (int i = 1; i <= 3072; ++i) {
      // Zeros compare equal whatever their sign, hence the sign bit, and a NaN equals nothing,
      // hence isnan on both sides.
      for (auto [value, left] : {std::pair{X(i, 1), cleaned[2 * i - 2]}, {Y(i, 1), cleaned[2 * i - 1]}})
        EXPECT_TRUE(value == left ? std::signbit(value) == std::signbit(left) : std::isnan(value) && std::isnan(left))
            << test.name << " " << i << " " << value << " " << left;
    }
    // Adding by blocks rounds differently from adding point by point, so sums may differ by a
    // relative 1e-12. Equal values return first: two equal infinities would otherwise subtract to
    // NaN, and a reference of 0 leaves no tolerance at all.
    auto same = [&](double a, double b, const char *what) {
      if (a == b || (std::isnan(a) && std::isnan(b))) return;
      EXPECT_LT(std::fabs(a - b), 1e-12 * std::fabs(b)) << test.name << ": " << what << " " << a << " " << b;
    };
    for (auto [what, block, point] : {std::tuple{"mean", d.CurveMean[1], points_doc.CurveMean[1]},
                                      {"standard deviation", d.CurveStdDev[1], points_doc.CurveStdDev[1]},
                                      {"root mean square", d.CurveRms[1], points_doc.CurveRms[1]},
                                      {"sum of X", d.CurveSumX[1], points_doc.CurveSumX[1]},
                                      {"sum of Y", d.CurveSumY[1], points_doc.CurveSumY[1]},
                                      {"area", d.CurveArea[1], points_doc.CurveArea[1]},
                                      {"length", d.CurveLength[1], points_doc.CurveLength[1]}})
      same(block, point, what);
    // These values are compared exactly, with no allowance for rounding; a NaN in either reading
    // would fail, since it does not equal itself.
    for (auto [what, block, point] : {std::tuple{"X min", d.CurveXMin[1], points_doc.CurveXMin[1]},
                                      {"X max", d.CurveXMax[1], points_doc.CurveXMax[1]},
                                      {"Y min", d.CurveYMin[1], points_doc.CurveYMin[1]},
                                      {"Y max", d.CurveYMax[1], points_doc.CurveYMax[1]},
                                      {"X at Y min", d.CurveXAtYMin[1], points_doc.CurveXAtYMin[1]},
                                      {"X at Y max", d.CurveXAtYMax[1], points_doc.CurveXAtYMax[1]},
                                      {"smallest step", by_blocks[1].smallest_step, by_points[1].smallest_step},
                                      {"first X", by_blocks[1].first_x, by_points[1].first_x},
                                      {"last X", by_blocks[1].last_x, by_points[1].last_x},
                                      {"last Y", by_blocks[1].last_y, by_points[1].last_y},
                                      {"Y range low", by_blocks[1].y_range_low, by_points[1].y_range_low},
                                      {"Y range high", by_blocks[1].y_range_high, by_points[1].y_range_high}})
      EXPECT_EQ(block, point) << test.name << ": " << what;
    EXPECT_EQ(by_blocks[1].count, by_points[1].count) << test.name;
    EXPECT_EQ(by_blocks[1].descends, by_points[1].descends) << test.name;
    EXPECT_EQ(by_blocks[1].evenly_spaced, by_points[1].evenly_spaced) << test.name;
  }
}

}  // namespace
