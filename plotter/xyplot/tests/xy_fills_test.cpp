#include <gtest/gtest.h>

#include <vector>

#include "drawing/line_state.h"
#include "stage_fixture.h"
#include "xyplot/xy_fills.h"
#include "drawing/draw_context.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 160, 0);

class FillTest : public StageTest {
 protected:
  FillRegion &AddFill(int first, int target, COLORREF colour) {
    PlotDocument &d = doc();
    FillRegion &f = d.FillRegions[++d.NumFillRegions];
    f = FillRegion{};
    f.FirstCurve = first;
    f.SecondCurve = target;
    f.FillColor = static_cast<int32_t>(colour);
    f.ColorBelow = static_cast<int32_t>(colour);
    return f;
  }
  void DrawFills(PixelCanvas &canvas) {
    HRGN plot = CreateRectRgnIndirect(&clipRect_);
    SelectClipRgn(canvas.dc(), plot);
    kv_DrawFillRegions(Context(canvas));
    SelectClipRgn(canvas.dc(), nullptr);
    DeleteObject(plot);
  }
  COLORREF Pixel(const PixelCanvas &canvas, double x, double y) { return canvas.at(At(x, y).x, At(x, y).y); }
};

// Each kind of boundary: a point inside the area takes the fill colour, a point outside it stays white.
TEST_F(FillTest, EveryBoundaryKindFillsItsArea) {
  const std::vector<DataPoint> hump{{2, 4}, {5, 6}, {8, 4}}, wall{{4, 2}, {6, 5}, {4, 8}};
  const struct {
    const char *name;
    std::vector<DataPoint> curve;
    int target;
    double yref;
    DataPoint inside, outside;
  } cases[] = {
      {"own outline", hump, 0, 0, {5, 5}, {5, 3.5}},
      {"bottom edge", hump, -1, 0, {5, 1}, {5, 7}},
      {"reference value", hump, -2, 2, {5, 3}, {5, 1}},
      {"top edge", hump, -3, 0, {5, 8}, {5, 3}},
      {"left edge", wall, -4, 0, {2, 5}, {8, 5}},
      {"right edge", wall, -5, 0, {8, 5}, {2, 5}},
      {"below the reference only", {{1, 2}, {3, 2}, {5, 8}, {7, 2}, {9, 2}}, -6, 5, {2, 1}, {5, 1}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    doc().NumFillRegions = 0;
    MakeCurve(1, c.curve);
    AddFill(1, c.target, kGreen).YRef = c.yref;
    PixelCanvas canvas(400, 300);
    DrawFills(canvas);
    EXPECT_EQ(Pixel(canvas, c.inside.x, c.inside.y), kGreen);
    EXPECT_EQ(Pixel(canvas, c.outside.x, c.outside.y), kWhite);
  }
}

TEST_F(FillTest, TheAreaBetweenTwoCurves) {
  MakeCurve(1, {{1, 7}, {9, 7}});
  MakeCurve(2, {{1, 3}, {9, 3}});
  AddFill(1, 2, kGreen);
  PixelCanvas canvas(400, 300);
  DrawFills(canvas);
  EXPECT_EQ(Pixel(canvas, 5, 5), kGreen);
  EXPECT_EQ(Pixel(canvas, 5, 8), kWhite);
  EXPECT_EQ(Pixel(canvas, 5, 2), kWhite);
  EXPECT_EQ(Pixel(canvas, 0.5, 5), kWhite);
}

// A curve crossing Yref four times: five areas in alternating colours, cut at the interpolated crossings.
TEST_F(FillTest, TwoColoursAlternateAtTheCrossingsOfTheReference) {
  MakeCurve(1, {{1, 8}, {3, 2}, {5, 8}, {7, 2}, {9, 8}});
  FillRegion &f = AddFill(1, -2, kGreen);
  f.ColorBelow = static_cast<int32_t>(kBlue);
  f.YRef = 5;
  PixelCanvas canvas(400, 300);
  DrawFills(canvas);
  EXPECT_EQ(Pixel(canvas, 1.3, 6), kGreen);
  EXPECT_EQ(Pixel(canvas, 3, 4), kBlue);
  EXPECT_EQ(Pixel(canvas, 5, 6), kGreen);
  EXPECT_EQ(Pixel(canvas, 7, 4), kBlue);
  EXPECT_EQ(Pixel(canvas, 8.7, 6), kGreen);
  EXPECT_EQ(Pixel(canvas, 3, 6), kWhite);  // above Yref where the curve is below it
  EXPECT_EQ(Pixel(canvas, 5, 4), kWhite);
}

// With intersections on, only the area both fills cover is painted, in the brush of fill 1.
TEST_F(FillTest, IntersectionsPaintOnlyTheCommonArea) {
  MakeCurve(1, {{1, 7}, {9, 7}});
  MakeCurve(2, {{1, 3}, {9, 3}});
  AddFill(1, -1, kGreen);
  AddFill(2, -3, kBlue);
  doc().FillIntersections = 1;
  PixelCanvas canvas(400, 300);
  DrawFills(canvas);
  EXPECT_EQ(Pixel(canvas, 5, 5), kGreen);
  EXPECT_EQ(Pixel(canvas, 5, 8), kWhite);
  EXPECT_EQ(Pixel(canvas, 5, 2), kWhite);
}

// A user pattern with only its top row set paints one row in eight; a colour below 0 paints nothing.
TEST_F(FillTest, UserPatternsAndNoColour) {
  MakeCurve(1, {{0, 9}, {10, 9}});
  FillRegion &f = AddFill(1, -1, kGreen);
  f.BrushStyle = 3;
  f.FillPattern[0] = 0xFF;
  PixelCanvas canvas(400, 300);
  DrawFills(canvas);
  int coloured = 0, white = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 100; x < 140; ++x) {
      coloured += canvas.at(x, y) == kGreen;
      white += canvas.at(x, y) == kWhite;
    }
  EXPECT_EQ(coloured, 40 * 40 / 8);
  EXPECT_EQ(white, 40 * 40 - 40 * 40 / 8);

  doc().FillRegions[1].FillColor = -1;
  PixelCanvas blank(400, 300);
  DrawFills(blank);
  EXPECT_EQ(blank.inked(), 0);
}

// On polar plots a curve's own outline is filled through the polar transform.
TEST_F(FillTest, PolarOutlines) {
  MakeCurve(1, {{0, 5}, {90, 5}, {180, 5}, {270, 5}}, 8);
  AddFill(1, 0, kGreen);
  PixelCanvas canvas(400, 300);
  DrawFills(canvas);
  EXPECT_EQ(canvas.at(200, 140), kGreen);
  EXPECT_EQ(Pixel(canvas, 45, 6), kWhite);
}

}  // namespace
