// Pictures of curves, fills, error bars and reference lines compared within a tolerance with reference pictures
// that Cairo draws from geometry worked out here by the drawing rules (linear, logarithmic, polar and triangle
// transforms on the plot rectangle 40..360 across, 260..20 up).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/line_state.h"
#include "reference_picture.h"
#include "stage_fixture.h"
#include "xyplot/xy_fills.h"
#include "xyplot/xy_reference_lines.h"
#include "drawing/draw_context.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr COLORREF kGreen = RGB(0, 160, 0);

LONG R(double v) { return static_cast<LONG>(std::lround(v)); }

// Device points by the rules: linear or logarithmic axes over the extents lo..hi.
POINT Linear(double x, double y, double lo = 0, double hi = 10) {
  return {R(40 + 320 * (x - lo) / (hi - lo)), R(260 - 240 * (y - lo) / (hi - lo))};
}
POINT LogLog(double x, double y) { return {R(40 + 320 * std::log10(x) / 3), R(260 - 240 * std::log10(y) / 3)}; }
// Polar: radius 0..10 over half the plot's width and height about its middle, angles counter-clockwise from +X.
POINT Polar(double degrees, double r) {
  const double a = degrees * kPi / 180;
  return {R(200 + 160 * r / 10 * std::cos(a)), R(140 - 120 * r / 10 * std::sin(a))};
}
POINT Triangle(double a, double b) {
  return {R(40 + 320 * a / 100 + 240 * b / 100 * std::tan(kPi / 6)), R(260 - 240 * b / 100)};
}

class ReferencePictureTest : public StageTest {
 protected:
  // Draws the stages of the document, then compares the colour with the reference: mismatching pixels (none of
  // the colour within one pixel in the other picture) at most `share` of the reference's pixels of that colour.
  void Compare(const ReferencePicture &reference, COLORREF colour, double share) {
    PixelCanvas canvas(400, 300);
    HRGN plot = CreateRectRgnIndirect(&clipRect_);
    SelectClipRgn(canvas.dc(), plot);
    kv_DrawFillRegions(Context(canvas));
    SelectClipRgn(canvas.dc(), nullptr);
    DeleteObject(plot);
    DrawCurves(canvas);
    plot = CreateRectRgnIndirect(&clipRect_);
    SelectClipRgn(canvas.dc(), plot);
    kv_DrawReferenceLines(Context(canvas));
    SelectClipRgn(canvas.dc(), nullptr);
    DeleteObject(plot);
    const int count = reference.Count(colour);
    ASSERT_GT(count, 0);
    EXPECT_LE(reference.Mismatches(canvas, colour, 1), share * count) << count << " reference pixels";
  }
  void Curve(const std::vector<DataPoint> &points, int scale, std::function<POINT(double, double)> rule,
             ReferencePicture &reference) {
    MakeCurve(1, points, scale);
    std::vector<POINT> device;
    for (const DataPoint &p : points) device.push_back(rule(p.x, p.y));
    reference.Polyline(device, kRed);
  }
};

TEST_F(ReferencePictureTest, LogLogCurve) {
  std::vector<DataPoint> points;
  for (int i = 0; i <= 60; ++i) {
    const double x = std::pow(10.0, 3.0 * i / 60);
    points.push_back({x, 2 * std::sqrt(x) * (1.5 + std::sin(i / 5.0))});
  }
  ReferencePicture reference(400, 300);
  Curve(points, 4, LogLog, reference);
  doc().Settled.ExtentXLow = doc().Settled.ExtentYLow[1] = 1;
  doc().Settled.ExtentXHigh = doc().Settled.ExtentYHigh[1] = 1000;
  Compare(reference, kRed, 0.02);
}

TEST_F(ReferencePictureTest, PolarSpiral) {
  std::vector<DataPoint> points;
  for (int i = 0; i <= 200; ++i) points.push_back({i * 3.6, 1 + 8.5 * i / 200});
  ReferencePicture reference(400, 300);
  Curve(points, 8, Polar, reference);
  Compare(reference, kRed, 0.02);
}

TEST_F(ReferencePictureTest, TriangleCurve) {
  std::vector<DataPoint> points;
  for (int i = 0; i <= 50; ++i) points.push_back({10 + 40 * i / 50.0, 5 + 40 * std::sin(i / 8.0) * std::sin(i / 8.0)});
  ReferencePicture reference(400, 300);
  Curve(points, 14, Triangle, reference);
  Compare(reference, kRed, 0.02);
}

TEST_F(ReferencePictureTest, AMillionPoints) {
  constexpr int n = 1000000;
  int result = 0;
  kv_AllocateCurves(1, 1, n, result);
  ASSERT_EQ(result, 1);
  PlotDocument &d = doc();
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0, 0.3);
  std::vector<POINT> device(n);
  for (int i = 1; i <= n; ++i) {
    const double x = 10.0 * (i - 1) / (n - 1), y = 5 + 3 * std::sin(x * 2) + noise(rng);
    kv_X(d, i, 1) = x, kv_Y(d, i, 1) = y;
    device[i - 1] = Linear(x, y);
  }
  d.NumCurves = 1, d.FirstCurveShown = d.LastCurveShown = 1, d.NumPoints[1] = n;
  d.LineType[1] = 1, d.Drawn.LinePixelWidths[4] = 1, d.SymbolFrequency[1] = 1, d.AxisNum[1] = 1, d.XSorted[1] = 1;
  ReferencePicture reference(400, 300);
  reference.Polyline(device, kRed);
  Compare(reference, kRed, 0.01);
}

// Every kind of fill, each against its polygon by the rules.
TEST_F(ReferencePictureTest, FillsOfEachKind) {
  const std::vector<DataPoint> hump{{1, 3}, {3, 7}, {5, 5}, {7, 8}, {9, 4}};
  struct Case {
    const char *name;
    int target;
    std::vector<POINT> closing;  // corners after the curve's points
  };
  const Case cases[] = {
      {"bottom", -1, {{R(360), 260}, {40, 260}}},
      {"top", -3, {{360, 20}, {40, 20}}},
      {"reference value 2", -2, {{360, Linear(0, 2).y}, {40, Linear(0, 2).y}}},
      {"left", -4, {{40, Linear(0, 4).y}, {40, Linear(0, 3).y}}},
      {"right", -5, {{360, Linear(0, 4).y}, {360, Linear(0, 3).y}}},
      {"own outline", 0, {}},
      {"curve 2", 2, {Linear(9, 1), Linear(5, 2), Linear(1, 1)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    MakeCurve(1, hump);
    MakeCurve(2, {{1, 1}, {5, 2}, {9, 1}});
    PlotDocument &d = doc();
    d.CurveHidden[1] = d.CurveHidden[2] = 1;  // the fills only
    d.NumFillRegions = 1;
    d.FillRegions[1] = FillRegion{};
    d.FillRegions[1].FirstCurve = 1;
    d.FillRegions[1].SecondCurve = c.target;
    d.FillRegions[1].FillColor = d.FillRegions[1].ColorBelow = static_cast<int32_t>(kGreen);
    d.FillRegions[1].YRef = 2;
    std::vector<POINT> polygon;
    for (const DataPoint &p : hump) polygon.push_back(Linear(p.x, p.y));
    for (const POINT &p : c.closing) polygon.push_back(p);
    if (c.target == -1 || c.target == -3 || c.target == -2) polygon[5].x = polygon[4].x, polygon[6].x = polygon[0].x;
    ReferencePicture reference(400, 300);
    reference.Polygon(polygon, kGreen);
    Compare(reference, kGreen, 0.03);
  }
}

// Y error bars of 1.5 either way with caps of half width 5, and reference lines at X = 2.5 and Y = 7.5.
TEST_F(ReferencePictureTest, ErrorBarsAndReferenceLines) {
  std::vector<DataPoint> points;
  for (int i = 1; i <= 8; ++i) points.push_back({i * 1.1, 2 + 0.6 * i});
  MakeCurve(1, points);
  PlotDocument &d = doc();
  d.LineType[1] = 0;
  d.ErrorBarType[0][1] = 3;
  d.ErrorBarMethod[0][1] = 0;
  d.ErrorBarFixed[0][1] = 1.5;
  d.ErrorBarColor[1] = static_cast<int32_t>(kBlue);
  d.ErrorBarWidth = 100;
  d.ErrorBarPenWidth = 10;
  d.ErrorBarFrequency[1] = 1;
  d.NumRefLines = 2;
  for (int k = 1; k <= 2; ++k) {
    ReferenceLine &line = d.RefLines[k];
    line = ReferenceLine{};
    line.RefLineFlags = k == 1 ? 0 : 1;
    line.RefLineType = 1;
    line.RefLineColor = static_cast<int32_t>(kGreen);
    line.RefLineWidth = 10;
    line.RefLineValue = k == 1 ? 2.5 : 7.5;
  }
  ReferencePicture reference(400, 300);
  for (const DataPoint &p : points) {
    const POINT top = Linear(p.x, p.y + 1.5), bottom = Linear(p.x, p.y - 1.5);
    reference.Polyline({top, bottom}, kBlue);
    reference.Polyline({{top.x - 5, top.y}, {top.x + 5, top.y}}, kBlue);
    reference.Polyline({{bottom.x - 5, bottom.y}, {bottom.x + 5, bottom.y}}, kBlue);
  }
  reference.Polyline({Linear(2.5, 0), Linear(2.5, 10)}, kGreen);
  reference.Polyline({Linear(0, 7.5), Linear(10, 7.5)}, kGreen);
  Compare(reference, kBlue, 0.05);
  Compare(reference, kGreen, 0.02);
}

}  // namespace
