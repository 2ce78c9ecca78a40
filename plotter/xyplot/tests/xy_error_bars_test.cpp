#include <gtest/gtest.h>

#include <vector>

#include "stage_fixture.h"

namespace {

class ErrorBarTest : public StageTest {
 protected:
  // Curve 1 without line or symbols, Y extents 0..100, blue Y error bars with caps 100 mils wide (half width 5
  // units on this 96-dpi output).
  void MakeBars(const std::vector<DataPoint> &points, int display, int method) {
    MakeCurve(1, points);
    PlotDocument &d = doc();
    d.Settled.ExtentYHigh[1] = 100;
    d.LineType[1] = 0;
    d.ErrorBarType[0][1] = display;
    d.ErrorBarMethod[0][1] = method;
    d.ErrorBarColor[1] = static_cast<int32_t>(kBlue);
    d.ErrorBarWidth = 100;
    d.ErrorBarPenWidth = 10;
    d.ErrorBarFrequency[1] = 1;
  }
  bool Blue(const PixelCanvas &c, int x, int y) { return c.at(x, y) == kBlue; }
};

// "Percentage" 10 at Y = 50: the bar runs from 55 to 45 with a cap across each end; "Plus" alone stops at the point.
TEST_F(ErrorBarTest, PercentageBarsEndAtTheirValuesWithCaps) {
  for (int display : {3, 1}) {
    SCOPED_TRACE(display);
    MakeBars({{5, 50}}, display, 1);
    doc().ErrorBarPercent[0][1] = 10;
    PixelCanvas canvas(400, 300);
    DrawCurves(canvas);
    const POINT top = At(5, 55), mid = At(5, 50), low = At(5, 45);
    EXPECT_TRUE(Blue(canvas, top.x, top.y + 1));
    EXPECT_TRUE(Blue(canvas, mid.x, (top.y + mid.y) / 2));
    EXPECT_FALSE(Blue(canvas, top.x, top.y - 2));
    // The caps: half width 5 either side of the bar at the end's row.
    EXPECT_TRUE(Blue(canvas, top.x - 4, top.y));
    EXPECT_TRUE(Blue(canvas, top.x + 4, top.y));
    EXPECT_FALSE(Blue(canvas, top.x - 7, top.y));
    EXPECT_FALSE(Blue(canvas, top.x + 7, top.y));
    EXPECT_EQ(Blue(canvas, mid.x, (mid.y + low.y) / 2), display == 3);
    EXPECT_EQ(Blue(canvas, low.x - 4, low.y), display == 3);
  }
}

// An end beyond the plot keeps its bar, clamped to the edge, and loses its cap.
TEST_F(ErrorBarTest, EndsOutsideThePlotAreClampedWithoutCaps) {
  MakeBars({{5, 90}}, 3, 0);
  doc().ErrorBarFixed[0][1] = 30;
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  const POINT low = At(5, 60);
  EXPECT_TRUE(Blue(canvas, low.x - 4, low.y));
  EXPECT_TRUE(Blue(canvas, low.x, 21));       // the bar reaches the top edge
  EXPECT_FALSE(Blue(canvas, low.x - 4, 20));  // with no cap there
  EXPECT_FALSE(Blue(canvas, low.x - 4, 21));
}

// On a logarithmic Y axis a minus end of 0 or less cannot be shown: the bar runs down to the bottom edge, without
// a cap there.
TEST_F(ErrorBarTest, MinusEndsALogAxisCannotShowReachTheBottom) {
  MakeBars({{5, 5}}, 3, 0);
  PlotDocument &d = doc();
  d.ScaleType = 2;
  d.Settled.ExtentYLow[1] = 1;
  d.ErrorBarFixed[0][1] = 10;
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  const POINT top = At(5, 15), point = At(5, 5);
  EXPECT_TRUE(Blue(canvas, top.x - 4, top.y));
  EXPECT_TRUE(Blue(canvas, point.x, 258));
  EXPECT_TRUE(Blue(canvas, point.x, (point.y + 260) / 2));
  EXPECT_FALSE(Blue(canvas, point.x - 4, 260));
  EXPECT_FALSE(Blue(canvas, point.x - 4, 259));
}

// Frequency 0 takes the symbol frequency 4: bars at points 1, 5 and 9 of nine; the record keeps its 0.
TEST_F(ErrorBarTest, FrequencyZeroTakesTheSymbolFrequency) {
  std::vector<DataPoint> points;
  for (int i = 0; i < 9; ++i) points.push_back({0.5 + i, 50});
  MakeBars(points, 3, 0);
  doc().ErrorBarFixed[0][1] = 10;
  doc().ErrorBarFrequency[1] = 0;
  doc().SymbolFrequency[1] = 4;
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  for (int i = 0; i < 9; ++i) {
    const POINT p = At(0.5 + i, 55);
    EXPECT_EQ(Blue(canvas, p.x, p.y + 2), i % 4 == 0) << i + 1;
  }
  EXPECT_EQ(doc().ErrorBarFrequency[1], 0);
}

// Horizontal bars of X errors, from curves of error values: the bar spans X - minus .. X + plus at the point's Y.
TEST_F(ErrorBarTest, XErrorsFromErrorCurvesAreHorizontal) {
  MakeBars({{5, 50}}, 0, 0);
  MakeCurve(2, {{0, 1}});
  MakeCurve(3, {{0, 2}});
  PlotDocument &d = doc();
  d.HoldsErrorValues[2] = d.HoldsErrorValues[3] = 1;
  d.ErrorBarType[1][1] = 3;
  d.ErrorBarMethod[1][1] = 3;
  d.ErrorBarSourceCurves[1][1][1] = 2;
  d.ErrorBarSourceCurves[1][2][1] = 3;
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  const POINT right = At(6, 50), left = At(3, 50);
  EXPECT_TRUE(Blue(canvas, right.x, right.y - 4));
  EXPECT_TRUE(Blue(canvas, left.x, left.y + 4));
  EXPECT_TRUE(Blue(canvas, (left.x + right.x) / 2, left.y));
  EXPECT_FALSE(Blue(canvas, right.x + 2, right.y));
  EXPECT_FALSE(Blue(canvas, left.x - 2, left.y));
  EXPECT_EQ(d.ErrorBarType[1][1], 3);  // drawn horizontal, the record's flags as the user gave them
}

}  // namespace
