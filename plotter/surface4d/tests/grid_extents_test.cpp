#include <cmath>
#include <vector>

#include "support/preferences.h"
#include "extents_fixture.h"

namespace {

using GridExtents = ExtentsTest;

TEST_F(GridExtents, ExtentsStatisticsAndAreaOfAGrid) {
  // 2 x 1 cells over X 0..2, Y 0..1: a plane rising by 1 per unit of X.
  SetGrid(2, 1, 0, 2, 0, 1, {0, 1, 2, 0, 1, 2});
  Doc().NumLevels = 5;
  Doc().Settled.ContourLow = 0.25;
  Doc().Settled.ContourHigh = 1.75;
  Run();
  PlotDocument &d = Doc();
  EXPECT_EQ(d.DataXMin, 0);
  EXPECT_EQ(d.DataXMax, 2);
  EXPECT_EQ(d.Settled.YDataLow[1], 0);
  EXPECT_EQ(d.Settled.YDataHigh[1], 1);
  EXPECT_EQ(d.CurveXMax[0], 2);
  EXPECT_EQ(d.CurveYMax[1], 1);
  EXPECT_EQ(d.DataMin, 0);
  EXPECT_EQ(d.DataMax, 2);
  EXPECT_DOUBLE_EQ(d.DataMean, 1);
  EXPECT_DOUBLE_EQ(d.CurveRms[1], std::sqrt(10.0 / 6));
  EXPECT_DOUBLE_EQ(d.CurveStdDev[1], std::sqrt(4.0 / 5));
  EXPECT_DOUBLE_EQ(d.CurveArea[1], 2 * std::sqrt(2.0));  // the tilted plane over an area of 2
  EXPECT_EQ(d.CurveZMin[0], 0);
  EXPECT_EQ(d.CurveZMax[1], 2);
  // Levels of their own are kept.
  EXPECT_EQ(d.NumLevels, 5);
  EXPECT_EQ(d.Settled.ContourLow, 0.25);
  // Square 3D box: X span 2, Y span 1, Z span 2.
  EXPECT_EQ(d.ScaleFactorX, 1);
  EXPECT_EQ(d.ScaleFactorY, 2);
  EXPECT_EQ(d.ScaleFactorZ, 0.5);
}

TEST_F(GridExtents, MissingNodesLeaveTheStatisticsAndTheirCells) {
  SetGrid(2, 1, 0, 2, 0, 1, {1, 2, -1e37, 3, 4, 5});
  Run();
  PlotDocument &d = Doc();
  EXPECT_EQ(d.DataMin, 1);
  EXPECT_EQ(d.DataMax, 5);
  EXPECT_DOUBLE_EQ(d.DataMean, 3);
  EXPECT_DOUBLE_EQ(d.CurveStdDev[1], std::sqrt(10.0 / 4));
  // Only the first cell (1, 2, 4, 3) has all its corners: a plane z = 1 + x + 2y over the unit square.
  EXPECT_DOUBLE_EQ(d.CurveArea[1], std::sqrt(6.0));
}

// The sums run over the nodes column by column (X outer, Y inner), so that a grid of values of many magnitudes, wider
// than the grid is read at once, gets the mean and root mean square of exactly that order, and the area of its whole
// cells.
TEST_F(GridExtents, SumsRunColumnByColumnOverAWideGrid) {
  const int nx = 70, ny = 40;
  auto z = [](int i, int j) {
    return (i * 7 + j) % 23 == 0 ? -1e37 : ((i * 37 + j * 11) % 17) * 1e7 + 1.0 / (1 + i + j);
  };
  std::vector<double> values;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) values.push_back(z(i, j));
  SetGrid(nx, ny, 0, 7, 0, 4, values);
  Run();
  double sum = 0, squares = 0, deviations = 0, area = 0;
  int n = 0;
  for (int i = 0; i <= nx; ++i)
    for (int j = 0; j <= ny; ++j)
      if (z(i, j) > -1e37) sum += z(i, j), squares += z(i, j) * z(i, j), ++n;
  for (int i = 0; i <= nx; ++i)
    for (int j = 0; j <= ny; ++j)
      if (z(i, j) > -1e37) deviations += (z(i, j) - sum / n) * (z(i, j) - sum / n);
  // A cell's two triangles: (0, 0, z1) (dx, 0, z2) (dx, dy, z3) and (0, 0, z1) (dx, dy, z3) (0, dy, z4).
  const double dx = 0.1, dy = 0.1;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const double z1 = z(i, j), z2 = z(i + 1, j), z3 = z(i + 1, j + 1), z4 = z(i, j + 1);
      if (z1 <= -1e37 || z2 <= -1e37 || z3 <= -1e37 || z4 <= -1e37) continue;
      area += 0.5 * std::hypot(-(z2 - z1) * dy, (z2 - z1) * dx - dx * (z3 - z1), dx * dy) +
              0.5 * std::hypot(dy * (z4 - z1) - dy * (z3 - z1), -dx * (z4 - z1), dx * dy);
    }
  const PlotDocument &d = Doc();
  EXPECT_EQ(d.DataMean, sum / n);
  EXPECT_EQ(d.CurveRms[1], std::sqrt(squares / n));
  EXPECT_EQ(d.CurveStdDev[1], std::sqrt(deviations / (n - 1)));
  EXPECT_NEAR(d.CurveArea[1], area, 1e-9 * area);
}

TEST_F(GridExtents, TinyValuesAreFlushedInTheBlock) {
  SetGrid(1, 1, 0, 1, 0, 1, {1e-309, -1e-309, 2, 3});
  Run();
  EXPECT_EQ(Doc().GridData[0], 0.0);
  EXPECT_FALSE(std::signbit(Doc().GridData[1]));
  EXPECT_EQ(Doc().DataMin, 0);
}

TEST_F(GridExtents, DefaultAndFittedLevels) {
  struct Case {
    int method, legend_freq, count;
    double low_in, high_in;
    double low, high;
    int levels;
  } cases[] = {
      {0, 0, 0, 0, 0, 0.5, 9.5, 18},      // default levels inside the range, step 0.5
      {1, 0, 0, 0, 0, 0.5, 9.5, 19},      // contour lines add one
      {0, 20, 0, 0, 0, 0.32, 9.68, 234},  // 256 intervals asked (step 0.04), not 420 (0.025)
      {0, 0, 10, 0, 0, 0, 10, 10},        // fitted: bands enclose the range
      {1, 0, 10, 0, 0, 1, 9, 9},          // fitted: lines inside it
      {0, 0, 7, 2, 4, 2, 4, 7},           // levels of the user's own are kept
  };
  for (const Case &c : cases) {
    SetGrid(1, 1, 0, 1, 0, 1, {0.3, 9.7, 5, 5});
    Doc().ContourMethod = c.method;
    Doc().LegendFreq = c.legend_freq;
    Doc().NumLevels = c.count;
    Doc().Settled.ContourLow = c.low_in;
    Doc().Settled.ContourHigh = c.high_in;
    Doc().CustomLevels = 1;
    Run();
    EXPECT_NEAR(Doc().Settled.ContourLow, c.low, 1e-12) << c.method << " " << c.legend_freq << " " << c.count;
    EXPECT_NEAR(Doc().Settled.ContourHigh, c.high, 1e-12) << c.method << " " << c.legend_freq << " " << c.count;
    EXPECT_EQ(Doc().NumLevels, c.levels) << c.method << " " << c.legend_freq << " " << c.count;
    EXPECT_EQ(Doc().CustomLevels, c.count >= 1 && c.low_in != 0 ? 1 : 0);
  }
}

TEST_F(GridExtents, EqualValuesGetOneLevelAndKeepTheirLowAndHigh) {
  SetGrid(1, 1, 0, 1, 0, 1, {5, 5, 5, 5});
  Doc().Settled.ContourLow = -3;
  Doc().Settled.ContourHigh = 7;
  Run();
  EXPECT_EQ(Doc().DataMin, 5);
  EXPECT_EQ(Doc().DataMax, 5);
  EXPECT_EQ(Doc().CurveStdDev[1], 0);
  EXPECT_EQ(Doc().NumLevels, 1);
  EXPECT_EQ(Doc().Settled.ContourLow, -3);
  EXPECT_EQ(Doc().Settled.ContourHigh, 7);
}

TEST_F(GridExtents, OverflowingSumsGiveTheOverflowValues) {
  SetGrid(1, 1, 0, 1, 0, 1, {1e155, 1e153, -1e38, -1e38});  // deviations near 5e154
  Run();
  EXPECT_EQ(Doc().CurveStdDev[1], 1.7779999999999998e308);
  EXPECT_EQ(Doc().CurveRms[1], 1.7699999999999997e308);
  SetGrid(1, 1, 0, 1, 0, 1, {1e154, 1e154, -1e38, -1e38});
  Run();
  EXPECT_EQ(Doc().CurveRms[1], 1.7699999999999997e308);
  EXPECT_EQ(Doc().CurveStdDev[1], 0);
}

TEST_F(GridExtents, ScaleFactorRules) {
  SetGrid(1, 1, 0, 3, 0, 1, {0, 1, 2, 3});
  g_3DSquareExtents = 0;
  Run();
  EXPECT_EQ(Doc().ScaleFactorX, 1);  // a zero X factor makes all three 1
  EXPECT_EQ(Doc().ScaleFactorY, 1);
  EXPECT_EQ(Doc().ScaleFactorZ, 1);
  g_3DSquareExtents = 1;
  Doc().FixedScaleFactors = 7;
  Doc().ScaleFactorX = 4;
  Doc().ScaleFactorY = 5;
  Doc().ScaleFactorZ = 6;
  Run();
  EXPECT_EQ(Doc().ScaleFactorX, 4);
  EXPECT_EQ(Doc().ScaleFactorY, 5);
  EXPECT_EQ(Doc().ScaleFactorZ, 6);
  EXPECT_EQ(Doc().FixedScaleFactors, 7);
  // Manual extents (or a zoom) give the pairs.
  Doc().FixedScaleFactors = 0;
  Doc().ManualScaleFlags = 1;
  Doc().ManualXLow = 0;
  Doc().ManualXHigh = 0.5;
  Run();
  EXPECT_EQ(Doc().ScaleFactorX, 2);
  EXPECT_EQ(Doc().ScaleFactorY, 1);
}

}  // namespace
