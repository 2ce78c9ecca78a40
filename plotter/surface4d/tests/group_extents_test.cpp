/*
 * Checks the ranges and statistics of one-dimensional documents, where each curve is a group of Y
 * values. The tests fill groups, set scale, whisker or reference line options, run the computation
 * and read the per-group slots, slot 0 for all groups together, and the axis range in Settled slot
 * 1. Messages raised on the way are collected in boxes_.
 */
#include <cmath>

#include "extents_fixture.h"

namespace {

using GroupExtents = ExtentsTest;

const char kLogMessage[] = "One or more amplitudes are less than or equal to 0. Cannot use a logarithmic scale.";

TEST_F(GroupExtents, LogarithmicScaleNeedsPositiveValues) {
  SetGroups({{1e-309, 2, 4}});
  Doc().Settled.stat_logscale = 1;
  Run();
  // 1e-309 is above 0, yet it is refused: such tiny values count as 0 by the time the sign is
  // tested.
  EXPECT_EQ(Doc().Settled.stat_logscale, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], kLogMessage);
  EXPECT_DOUBLE_EQ(Doc().CurveMean[1], 2);  // the arithmetic mean of 0, 2, 4
  boxes_.clear();
  SetGroups({{-1, 2}, {3, -4}});
  Doc().Settled.stat_logscale = 1;
  Run();
  EXPECT_EQ(boxes_.size(), 1u);  // one box for the whole call
}

TEST_F(GroupExtents, GeometricStatistics) {
  SetGroups({{1, 10, 100}});
  Doc().Settled.stat_logscale = 1;
  Run();
  // The base-10 logarithms are 0, 1 and 2, with mean 1 and deviation 1, so both results are 10^1 =
  // 10.
  EXPECT_DOUBLE_EQ(Doc().CurveMean[1], 10);
  EXPECT_DOUBLE_EQ(Doc().CurveStdDev[1], 10);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(GroupExtents, ExtentsWithWhiskersAndReferenceLines) {
  struct Case {
    const char *name;
    int plot_type, whiskers, mean_based, std_error;
    double low, high;
  } cases[] = {
      {"mean-based whiskers", 0, 1, 1, 0, 0.5, 3.5},
      {"standard-error whiskers inside the values", 0, 1, 1, 1, 1, 3},
      {"median-based boxes", 0, 1, 0, 0, 1, 3},
      {"no whiskers", 0, 0, 1, 0, 1, 3},
      {"dot graph", 1, 1, 1, 0, 1, 3},
  };
  // Mean 2 and deviation 1 put the whiskers at 2 -/+ 1.5, or 0.5 and 3.5. The standard error, 1 /
  // sqrt(3), gives about 1.13 to 2.87, so the values 1 and 3 decide.
  for (const Case &c : cases) {
    SetGroups({{1, 2, 3}});
    Doc().stat_plottype = c.plot_type;
    Doc().DrawWhiskers = c.whiskers;
    Doc().BoxBasis = c.mean_based;
    Doc().LimitFunction = c.std_error;
    Doc().WhiskerLimitSD = 1.5;
    Run();
    EXPECT_NEAR(Doc().Settled.YDataLow[1], c.low, 1e-12) << c.name;
    EXPECT_NEAR(Doc().Settled.YDataHigh[1], c.high, 1e-12) << c.name;
    EXPECT_EQ(Doc().CurveYMin[1], 1) << c.name;
    EXPECT_EQ(Doc().CurveYMax[1], 3) << c.name;
  }
  SetGroups({{0, 5}, {1}, {2, 3}});
  Doc().NumRefLines = 1;
  Doc().RefLines[1].RefLineValue = 10;
  // Marks old contents: with three groups, slot 2 must be cleared while slot 5, beyond the groups,
  // keeps its 42.
  Doc().Settled.YDataLow[5] = Doc().Settled.YDataHigh[5] = 42;
  Doc().Settled.YDataHigh[2] = 42;
  Run();
  PlotDocument &d = Doc();
  EXPECT_DOUBLE_EQ(d.Settled.YDataHigh[1], 10.005);
  EXPECT_DOUBLE_EQ(d.Settled.YDataLow[1], 0);
  // Groups stand at positions 1 to 3, with half a unit on either side.
  EXPECT_EQ(d.DataXMin, 0.5);
  EXPECT_EQ(d.DataXMax, 3.5);
  EXPECT_EQ(d.CurveStdDev[2], 0);
  EXPECT_EQ(d.Settled.YDataHigh[2], 0);
  EXPECT_EQ(d.Settled.YDataHigh[5], 42);
  EXPECT_EQ(d.XSorted[3], 1);
  EXPECT_EQ(d.CurveYMin[0], 0);
  EXPECT_EQ(d.CurveYMax[0], 5);
}

TEST_F(GroupExtents, WhiskersBelowZeroOnALogarithmicScale) {
  // Mean-based whiskers reaching below 0 cannot be shown on a logarithmic axis: the low extent stays positive.
  SetGroups({{1, 1, 1, 100}});
  Doc().Settled.stat_logscale = 1;
  Doc().DrawWhiskers = 1;
  Doc().BoxBasis = 1;
  Doc().WhiskerLimitSD = 2;
  Run();
  // Only the values decide whether the scale is kept, not the whiskers.
  EXPECT_EQ(Doc().Settled.stat_logscale, 1);
  EXPECT_GT(Doc().Settled.YDataLow[1], 0);
  EXPECT_EQ(Doc().Settled.YDataLow[1], 1);
}

TEST_F(GroupExtents, GroupsWithoutValuesTakeNoPart) {
  SetGroups({{}, {4, 6}});
  Run();
  EXPECT_EQ(Doc().Settled.YDataLow[1], 4);
  EXPECT_EQ(Doc().Settled.YDataHigh[1], 6);
  // The empty group gets 0 rather than the NaN of a 0 / 0.
  EXPECT_EQ(Doc().CurveMean[1], 0);
  EXPECT_FALSE(std::isnan(Doc().CurveRms[1]));
}

}  // namespace
