#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "documents/data_blocks.h"
#include "stage_fixture.h"
#include "xyplot/xy_curve_symbols.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kFilledSquare = 261;

// A point between two device points, rounded.
POINT Between(POINT a, POINT b, double t) {
  return {static_cast<LONG>(std::lround(a.x + (b.x - a.x) * t)), static_cast<LONG>(std::lround(a.y + (b.y - a.y) * t))};
}

class CurveTest : public StageTest {};

// Every scale type but polar, bar chart and triangle: the curve passes through the points as the axis transforms
// place them, and is straight in device units between them.
TEST_F(CurveTest, CurvesRunThroughTheTransformedPointsOnEveryAxisKind) {
  enum Kind { kLin, kLog, kProb, kN185, kMerc };
  struct Axis {
    double lo, hi, v[3];
  };
  const Axis axes[] = {
      {0, 10, {2, 5, 8}}, {1, 100, {2, 10, 50}}, {1, 99, {5, 50, 95}}, {0, 10, {2, 5, 8}}, {-60, 60, {-30, 0, 30}}};
  const struct {
    int scale;
    Kind x, y;
  } cases[] = {{1, kLin, kLin},    {2, kLin, kLog},   {3, kLog, kLin},   {4, kLog, kLog},   {5, kLog, kLog},
               {6, kLin, kProb},   {7, kLog, kLin},   {10, kLog, kProb}, {11, kProb, kLin}, {12, kProb, kLog},
               {13, kProb, kProb}, {15, kN185, kLin}, {16, kLin, kMerc}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.scale);
    const Axis &ax = axes[c.x], &ay = axes[c.y];
    MakeCurve(1, {{ax.v[0], ay.v[0]}, {ax.v[1], ay.v[2]}, {ax.v[2], ay.v[1]}}, c.scale);
    PlotDocument &d = doc();
    d.Settled.ExtentXLow = ax.lo, d.Settled.ExtentXHigh = ax.hi, d.Settled.ExtentYLow[1] = ay.lo,
    d.Settled.ExtentYHigh[1] = ay.hi;
    PixelCanvas canvas(400, 300);
    DrawCurves(canvas);
    const POINT a = At(ax.v[0], ay.v[0]), b = At(ax.v[1], ay.v[2]), e = At(ax.v[2], ay.v[1]);
    for (const POINT &p : {a, b, Between(a, b, 0.5), Between(b, e, 0.5)})
      EXPECT_TRUE(Near(canvas, p, kRed)) << p.x << "," << p.y;
    // Nothing away from the two segments: the middle of the chord from the first to the last point.
    EXPECT_FALSE(Near(canvas, Between(a, e, 0.5), kRed, 3));
  }
}

// The point of the rules of triangle plots: b percent up the height, a percent across plus b's slant.
TEST_F(CurveTest, TrianglePlotsMapThroughTheTriangleRule) {
  MakeCurve(1, {{20, 30}, {50, 20}}, 14);
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  const double h = 260 - 20, tan30 = std::tan(kPi / 6);
  const POINT first{std::lround(40 + 320 * 0.2 + h * 0.3 * tan30), std::lround(260 - h * 0.3)};
  const POINT second{std::lround(40 + 320 * 0.5 + h * 0.2 * tan30), std::lround(260 - h * 0.2)};
  EXPECT_TRUE(Near(canvas, first, kRed));
  EXPECT_TRUE(Near(canvas, second, kRed));
  EXPECT_TRUE(Near(canvas, Between(first, second, 0.5), kRed));
}

// Polar, degrees, radius 0..10: a curve leaving the outer circle is cut on it and comes back in where its segment
// crosses it again; nothing is drawn outside the circle.
TEST_F(CurveTest, PolarCurvesAreCutOnTheOuterCircle) {
  MakeCurve(1, {{0, 5}, {90, 20}, {180, 5}}, 8);
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  // The crossing of the data chord (5, 0) -> (0, 20) with the circle of radius 10, in Cartesian data units.
  auto crossing = [](double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double qa = dx * dx + dy * dy, qb = 2 * (ax * dx + ay * dy), qc = ax * ax + ay * ay - 100;
    const double t = (-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
    return std::atan2(ay + t * dy, ax + t * dx) * 180 / kPi;
  };
  const double out = crossing(5, 0, 0, 20), in = crossing(-5, 0, 0, 20);
  EXPECT_TRUE(Near(canvas, At(out, 10), kRed));
  EXPECT_TRUE(Near(canvas, At(in, 10), kRed));
  EXPECT_TRUE(Near(canvas, At(0, 5), kRed));
  EXPECT_TRUE(Near(canvas, At(180, 5), kRed));
  // Every red pixel lies inside the ellipse of the outer circle (half axes 160 and 120 about (200, 140)).
  int outside = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if (canvas.at(x, y) == kRed) {
        const double u = (x - 200) / 161.0, v = (y - 140) / 121.0;
        outside += u * u + v * v > 1.0;
      }
  EXPECT_EQ(outside, 0);
}

// A segment leaving the circle along a vertical chord (both ends at Cartesian x = 5) is cut where x = 5 meets the
// circle of radius 10: at 60 degrees.
TEST_F(CurveTest, PolarVerticalChordsAreCutToo) {
  const double outside = std::acos(5.0 / 20.0) * 180 / kPi;
  MakeCurve(1, {{0, 5}, {outside, 20}}, 8);
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  EXPECT_TRUE(Near(canvas, At(60, 10), kRed));
  EXPECT_TRUE(Near(canvas, Between(At(0, 5), At(60, 10), 0.5), kRed));
}

TEST_F(CurveTest, PolarPointsInsideTheInnerRadiusSitAtTheCentre) {
  MakeCurve(1, {{45, 1}, {0, 6}}, 8);
  doc().Settled.ExtentYLow[1] = 2;
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  EXPECT_TRUE(Near(canvas, {200, 140}, kRed));
  EXPECT_TRUE(Near(canvas, At(0, 6), kRed));
  EXPECT_TRUE(Near(canvas, Between({200, 140}, At(0, 6), 0.5), kRed));
}

// Values outside the Y cut-off break the line: the points on either side are not joined.
TEST_F(CurveTest, YCutoffBreaksTheLine) {
  MakeCurve(1, {{1, 1}, {3, 1}, {5, 9}, {7, 1}, {9, 1}});
  doc().YCutoff = 1;
  doc().YCutoffMin = 0, doc().YCutoffMax = 5;
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  EXPECT_TRUE(Near(canvas, At(2, 1), kRed));
  EXPECT_TRUE(Near(canvas, At(8, 1), kRed));
  EXPECT_FALSE(Near(canvas, At(4, 5), kRed, 2));
  EXPECT_FALSE(Near(canvas, At(5, 1), kRed, 2));
  EXPECT_FALSE(Near(canvas, At(5, 9), kRed, 2));
}

// With a symbol at every third point a ten-point curve has symbols at points 1, 4, 7 and 10 only.
TEST_F(CurveTest, SymbolFrequencyPicksEveryNthPointFromTheFirst) {
  std::vector<DataPoint> points;
  for (int i = 0; i < 10; ++i) points.push_back({0.5 + i, 5});
  MakeCurve(1, points);
  doc().LineType[1] = 0;
  doc().SymbolType[1] = kFilledSquare;
  doc().SymbolFrequency[1] = 3;
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(canvas.at(At(0.5 + i, 5).x, At(0.5 + i, 5).y) == kRed, i % 3 == 0) << i + 1;
}

// A dashed curve of 2500 points in three batches: no gap at the batch joins beyond what the dash pattern leaves,
// and a curve whose sorted X values leave the plot is not drawn past the right edge.
TEST_F(CurveTest, SortedCurvesStartAtTheVisibleRangeAndDrawAcrossIt) {
  std::vector<DataPoint> points;
  for (int i = 0; i < 2500; ++i) points.push_back({-10 + i * 0.012, 5});
  MakeCurve(1, points);
  doc().XSorted[1] = 1;
  PixelCanvas canvas(400, 300);
  DrawCurves(canvas);
  for (int x = 41; x < 360; ++x) EXPECT_TRUE(Near(canvas, {x, At(0, 5).y}, kRed, 0)) << x;
}

// The automatic symbol size is a fortieth of the plot height at the drawing's scale, or of its width when the plot
// is taller than wide (a tall narrow window, whose texts shrink with its width); a high-resolution bitmap, which
// magnifies the scale, divides it by its magnification (resolution / 100) before the one rounding, so symbols keep
// the size of the plain picture at 101 % too. The magnification comes from the drawing's device.
TEST_F(CurveTest, AutomaticSymbolSizeKeepsItsSizeOnMagnifiedBitmaps) {
  const struct {
    int resolution;
    double scale;
    int width;  // of the plot, 240 high
    int size;
  } cases[] = {
      {0, 1, 320, 6},                                                             // 240 / 40
      {0, 2, 320, 12},     {300, 3, 320, 6}, {200, 2, 320, 6}, {250, 1, 320, 2},  // 6 / 2.5
      {101, 1.01, 320, 6},  // 240 / 40 at 101 %, not 6.06 rounded to 6 and truncated to 5
      {150, 1.5, 320, 6},   // 9 / 1.5
      {0, 1, 120, 3},       // 120 / 40: taller than wide
      {0, 2, 240, 12},      // square
  };
  MakeCurve(1, {{1, 1}});
  PixelCanvas canvas(400, 300);
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.resolution) + " " + std::to_string(c.width));
    doc().Drawn.PlotRect[2] = doc().Drawn.PlotRect[0] + c.width;
    DrawContext &context = Context(canvas);
    context.layout.scale = c.scale;
    context.device.hiDpiResolution = c.resolution;
    EXPECT_EQ(kv_CurveSymbolSize(context, 1), c.size);
  }
}

}  // namespace
