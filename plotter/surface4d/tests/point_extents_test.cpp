/*
 * Checks ranges, statistics and contour levels for documents made of points: scattered XYZ, XYZ
 * sets, and XYZ with an amplitude, single or in sets. DataMin and DataMax hold the Z range for the
 * first two and the amplitude range for the others. Flat ranges may be widened in the
 * document-wide fields, while the per-curve slots keep the measured values.
 */
#include <cmath>

#include "extents_fixture.h"

namespace {

using PointExtents = ExtentsTest;

TEST_F(PointExtents, ScatteredPointsWithAFlatZ) {
  for (int method : {2, 0, 6}) {
    SetPoints(kKindScattered, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
    SetTriangles({{1, 2, 3}});
    Doc().ContourMethod = method;
    Doc().NumLevels = 4;
    Doc().Settled.ContourLow = 1;
    Doc().Settled.ContourHigh = 2;
    Run();
    PlotDocument &d = Doc();
    EXPECT_EQ(d.DataMin, 0.5);
    EXPECT_EQ(d.DataMax, 1.5);
    // The four levels set above are not kept when Z is flat; the count then depends on the method
    // alone.
    EXPECT_EQ(d.NumLevels, method == 2 ? 1 : 2);
    EXPECT_DOUBLE_EQ(d.CurveArea[1], 0.5);
    EXPECT_EQ(d.CurveZMin[1], 1);  // the per-curve copies keep the unwidened range
    EXPECT_EQ(d.CurveZMax[0], 1);
  }
}

TEST_F(PointExtents, ScatteredNarrowRanges) {
  struct Case {
    double z1, z2, low, high;
  } cases[] = {{-4, -4, -6, -2}, {0, 0, -1, 1}, {1000, 1000.000001, 500, 1500.000001}};
  // A flat or nearly flat Z is widened by half its size: -4 gives -4 -/+ 2, and 1000 moves both
  // ends by 500. Half of 0 would widen nothing, so 0 gets 1 instead.
  for (const Case &c : cases) {
    SetPoints(kKindScattered, {{2, 0, c.z1}, {2, 1, c.z2}});
    Run();
    EXPECT_DOUBLE_EQ(Doc().DataMin, c.low);
    EXPECT_DOUBLE_EQ(Doc().DataMax, c.high);
    // Equal X extents widen by 1; the per-curve copies keep them.
    EXPECT_EQ(Doc().DataXMin, 1);
    EXPECT_EQ(Doc().DataXMax, 3);
    EXPECT_EQ(Doc().CurveXMin[0], 2);
  }
}

TEST_F(PointExtents, ScatteredStatistics) {
  SetPoints(kKindScattered, {{0, 0, 1}, {4, 1, 3}, {2, -1, 8}});
  Run();
  PlotDocument &d = Doc();
  // The sum is 12 over 3 points, the squares 1 + 9 + 64 = 74, and the squared deviations 9 + 1 +
  // 16 = 26, divided by n - 1 = 2.
  EXPECT_DOUBLE_EQ(d.DataMean, 4);
  EXPECT_DOUBLE_EQ(d.CurveRms[1], std::sqrt(74.0 / 3));
  EXPECT_DOUBLE_EQ(d.CurveStdDev[1], std::sqrt(26.0 / 2));
  EXPECT_EQ(d.DataXMin, 0);
  EXPECT_EQ(d.DataXMax, 4);
  EXPECT_EQ(d.Settled.YDataLow[1], -1);
  EXPECT_EQ(d.CurveArea[1], 0);  // not triangulated
  EXPECT_EQ(d.NumLevels, 17);    // default levels 1.2..8, step 0.4
}

TEST_F(PointExtents, DataSets) {
  std::vector<Row> ones(10, Row{0, 0, 1}), threes(30, Row{1, 2, 3});
  // One outlying point in the first set shows that slot 0 spans both sets.
  ones[3] = {-1, 5, 1};
  SetSets(kKindXYZSets, {ones, threes});
  Run();
  PlotDocument &d = Doc();
  // Weighted by points: (10 * 1 + 30 * 3) / 40 = 2.5, where averaging the two set means would give
  // 2.
  EXPECT_DOUBLE_EQ(d.DataMean, 2.5);
  EXPECT_EQ(d.CurveXMin[0], -1);
  EXPECT_EQ(d.CurveYMax[0], 5);
  EXPECT_EQ(d.CurveZMax[2], 3);
  EXPECT_EQ(d.DataMin, 1);
  EXPECT_EQ(d.DataMax, 3);
  // The default levels of data sets never add one for contour lines.
  std::vector<Row> low_high = {{0, 0, 0.3}, {1, 1, 9.7}};
  SetSets(kKindXYZSets, {low_high});
  Doc().NumLevels = 0;
  Doc().ContourMethod = 1;
  Doc().CustomLevels = 1;
  Run();
  // Levels from 0.5 to 9.5 in steps of 0.5 make 18 intervals.
  EXPECT_EQ(Doc().NumLevels, 18);
  // Levels of their own stay, custom flag included.
  Doc().NumLevels = 3;
  Run();
  EXPECT_EQ(Doc().NumLevels, 3);
  EXPECT_EQ(Doc().CustomLevels, 1);
}

TEST_F(PointExtents, XyzvPoints) {
  SetPoints(kKindXYZV, {{0, 0, 3, 0.3}, {1, 0, 3, 9.7}, {0, 1, 3, 5}});
  SetTriangles({{1, 2, 3}});
  Doc().ContourMethod = 1;
  Run();
  PlotDocument &d = Doc();
  EXPECT_EQ(d.DataZMin, 2);  // equal Z widened by 1
  EXPECT_EQ(d.DataZMax, 4);
  EXPECT_EQ(d.CurveZMin[0], 3);
  EXPECT_EQ(d.CurveZMax[1], 3);
  EXPECT_EQ(d.DataMin, 0.3);
  EXPECT_EQ(d.DataMax, 9.7);
  EXPECT_EQ(d.CurveAmplitudeMax[1], 9.7);
  EXPECT_DOUBLE_EQ(d.CurveArea[1], 0.5);
  EXPECT_EQ(d.Settled.ContourLow, 0.5);
  EXPECT_EQ(d.Settled.ContourHigh, 9.5);
  // Here method 1 does add one to the 18 intervals, unlike for XYZ sets.
  EXPECT_EQ(d.NumLevels, 19);
}

TEST_F(PointExtents, XyzvPointsWithoutVariationAreRefused) {
  SetPoints(kKindXYZV, {{0, 0, 0, 2}, {1, 0, 0, 2}, {0, 1, 0, 2}});
  Doc().NumLevels = 4;
  Doc().Settled.ContourLow = 1;
  Doc().ScaleFactorX = 7;
  Run();
  PlotDocument &d = Doc();
  // A refusal empties the document and reports it, but the amplitude range is still written.
  // Levels and scale factors stay as they were before the run.
  EXPECT_EQ(d.NumCurves, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "There is no variation in amplitude. Cannot plot.");
  EXPECT_EQ(d.DataMin, 2);
  EXPECT_EQ(d.DataMax, 2);
  EXPECT_EQ(d.NumLevels, 4);
  EXPECT_EQ(d.ScaleFactorX, 7);
  // A tiny amplitude is not flushed; a tiny coordinate is.
  SetPoints(kKindXYZV, {{-1e-309, 0, 0, 1e-309}, {1, 1, 1, 1}});
  Run();
  EXPECT_EQ(Doc().PointData[3], 1e-309);
  EXPECT_EQ(Doc().PointData[0], 0.0);
  // The comparison with 0.0 would also accept -0.0, so the sign is tested separately.
  EXPECT_FALSE(std::signbit(Doc().PointData[0]));
}

TEST_F(PointExtents, XyzvSets) {
  SetSets(kKindXYZVSets, {{{0, 0, 0, 5}, {1, 1, 1, 7}}, {{0, 0, 0, 1}, {1, 1, 1, 9}}});
  Run();
  EXPECT_EQ(Doc().CurveAmplitudeMin[2], 1);
  EXPECT_EQ(Doc().CurveAmplitudeMax[2], 9);
  EXPECT_EQ(Doc().DataMin, 1);
  EXPECT_EQ(Doc().DataMax, 9);
  SetSets(kKindXYZVSets, {{{0, 0, 0, 3}, {1, 1, 1, 4}}});
  Run();
  // For 3 and 4 the mean square is (9 + 16) / 2 = 12.5, and the squared deviations sum to 0.5 over
  // n - 1 = 1.
  EXPECT_DOUBLE_EQ(Doc().CurveRms[1], std::sqrt(12.5));
  EXPECT_DOUBLE_EQ(Doc().CurveStdDev[1], std::sqrt(0.5));
  SetSets(kKindXYZVSets, {{{0, 0, 0, 10}}, {{0, 0, 0, 2}, {1, 1, 1, 2}, {2, 2, 2, 2}}});
  Run();
  // Again weighted by points: (10 + 3 * 2) / 4 = 4, not the 6 that the set means average to.
  EXPECT_DOUBLE_EQ(Doc().DataMean, 4);
  // All amplitudes equal: one level, no message.
  SetSets(kKindXYZVSets, {{{0, 0, 0, 6}, {1, 1, 1, 6}}});
  Doc().NumLevels = 0;
  Doc().Settled.ContourLow = 11;
  Run();
  // Unlike the single-set kind, which is refused for equal amplitudes, sets stay plottable, and
  // the low level of 11 is left alone though it lies outside the data.
  EXPECT_EQ(Doc().NumLevels, 1);
  EXPECT_EQ(Doc().Settled.ContourLow, 11);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
