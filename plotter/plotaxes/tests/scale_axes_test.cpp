#include "plotaxes/scale_axes.h"

#include <gtest/gtest.h>

#include "axis_test_fixture.h"
#include "pixel_canvas.h"

namespace {

class ScaleAxes : public AxisDrawTest {
 protected:
  // Draws the axes of X ticks xFirst..xLast and Y ticks yFirst..yLast, ten intervals each.
  void Draw(PixelCanvas &canvas, double xFirst, double xLast, double yFirst, double yLast) {
    SetExtents(xFirst, xLast, yFirst, yLast);
    double yFirsts[2] = {yFirst, 0}, yLasts[2] = {yLast, 0}, ySteps[2] = {(yLast - yFirst) / 10, 0};
    kv_DrawScaleAxes(Context(canvas.dc()), axes_, xFirst, xLast, (xLast - xFirst) / 10, 11, yFirsts, yLasts, ySteps,
                     11);
  }
};

TEST_F(ScaleAxes, AxisLinesThroughZero) {
  doc().AxesAtZero = 1;
  doc().GridType = 2;
  struct Case {
    double x0, x1, y0, y1;
    bool vertical, horizontal;
  } cases[] = {
      {-5, 5, 0, 10, true, false},
      {-5, 5, -2, 8, true, true},
      {0, 10, -2, 8, false, true},
  };
  for (const Case &c : cases) {
    PixelCanvas canvas(700, 600);
    Draw(canvas, c.x0, c.x1, c.y0, c.y1);
    // Zero lies at x 350 and at y 420; the lines run from edge to edge.
    EXPECT_EQ(canvas.red(350, 300) == 0, c.vertical) << c.x0 << " " << c.y0;
    EXPECT_EQ(canvas.red(350, 150) == 0, c.vertical) << c.x0 << " " << c.y0;
    EXPECT_EQ(canvas.red(225, 420) == 0, c.horizontal) << c.x0 << " " << c.y0;
    EXPECT_EQ(canvas.red(349, 310), 255);
  }
  // Only a linear plot draws them.
  doc().ScaleType = 9;
  PixelCanvas bars(700, 600);
  Draw(bars, -5, 5, -2, 8);
  EXPECT_EQ(bars.red(350, 300), 255);
  EXPECT_EQ(bars.red(225, 420), 255);
}

TEST_F(ScaleAxes, ArrowheadsOvershootTheAxesWithoutAGrid) {
  doc().AxesAtZero = 1;
  doc().Arrowheads = 1;
  PixelCanvas canvas(700, 600);
  Draw(canvas, -5, 5, -2, 8);
  // With arrowheads 12 units long the vertical line reaches 18 beyond the top edge and 6 below the bottom.
  EXPECT_EQ(canvas.red(350, 90), 0);
  EXPECT_EQ(canvas.red(350, 505), 0);
  EXPECT_EQ(canvas.red(350, 70), 255);
  EXPECT_EQ(canvas.red(610, 420), 0);
}

TEST_F(ScaleAxes, IndependentSecondAxisDrawsABoxForTheCall) {
  doc().YAxisType = 2;
  doc().NumCurves = doc().LastCurveShown = 2;
  PixelCanvas canvas(700, 600);
  Draw(canvas, 0, 10, 0, 10);
  EXPECT_EQ(canvas.red(595, 300), 0);  // a repeated tick on the right edge
  EXPECT_EQ(doc().GridType, 0);
}

TEST_F(ScaleAxes, ReversedAxesAndRestoredState) {
  doc().InvertAxis = 3;
  doc().MinorGridLines[1] = 2;
  doc().MinorGridLines[2] = 5;
  doc().GridColor = RGB(0, 0, 255);
  doc().MinorGridColor = RGB(0, 255, 0);
  PixelCanvas canvas(700, 600);
  DrawContext &context = Context(canvas.dc());
  context.clip = context.antiAlias = true;
  SetExtents(0, 10, 0, 10);
  double xFirst = 0, xLast = 10, yFirsts[2] = {0, 0}, yLasts[2] = {10, 0}, ySteps[2] = {1, 0};
  kv_DrawScaleAxes(context, axes_, xFirst, xLast, 1, 11, yFirsts, yLasts, ySteps, 11);
  // Ticks of the reversed runs still land on the same even places.
  EXPECT_EQ(canvas.red(150, 495), 0);
  EXPECT_EQ(canvas.red(105, 460), 0);
  EXPECT_EQ(doc().MinorGridLines[1], 2);
  EXPECT_TRUE(context.clip);
  EXPECT_TRUE(context.antiAlias);
}

TEST_F(ScaleAxes, EveryScaleTypeDraws) {
  doc().MinorGridLines[1] = doc().MinorGridLines[2] = 2;
  for (int scale = 1; scale <= 16; ++scale) {
    doc().ScaleType = static_cast<uint8_t>(scale);
    bool logX = scale == 3 || scale == 4 || scale == 5 || scale == 7 || scale == 10;
    bool logY = scale == 2 || scale == 4 || scale == 5 || scale == 12;
    bool probX = scale == 11 || scale == 12 || scale == 13, probY = scale == 6 || scale == 10 || scale == 13;
    double x0 = logX ? 1 : probX ? 1 : 0, x1 = logX ? 1000 : probX ? 99 : 10;
    double y0 = logY ? 1 : probY ? 1 : scale == 16 ? -60 : 0, y1 = logY ? 1000 : probY ? 99 : scale == 16 ? 60 : 10;
    PixelCanvas canvas(700, 600);
    Draw(canvas, x0, x1, y0, y1);
    EXPECT_GT(canvas.inked(), 0) << scale;
  }
}

}  // namespace

namespace {

// A reference picture built from the layout rules: a boxed linear plot with minor ticks and no labels, its lines
// drawn by plain GDI where the rules put them, compared with the dispatcher's drawing.
TEST_F(ScaleAxes, BoxedLinearPlotMatchesItsReferencePicture) {
  doc().GridType = 2;
  doc().MinorGridLines[1] = doc().MinorGridLines[2] = 2;
  doc().NumberFormatX = doc().NumberFormatY = 12;
  PixelCanvas drawn(700, 600), reference(700, 600);
  SetExtents(0, 10, 0, 10);
  double xFirst = 0, xLast = 10, yFirst[2] = {0, 0}, yLast[2] = {10, 0}, ySteps[2] = {2.5, 0};
  kv_DrawScaleAxes(Context(drawn.dc()), axes_, xFirst, xLast, 2, 6, yFirst, yLast, ySteps, 5);

  HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HDC dc = reference.dc();
  auto line = [dc](HPEN pen, int x0, int y0, int x1, int y1) {
    SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
  };
  for (int x = 200; x <= 500; x += 100) line(black, x, 500, x, 489);  // bottom ticks, inside, none on the frame
  for (int x = 200; x <= 500; x += 100) line(black, x, 100, x, 111);  // the box's top edge repeats the inner ones
  for (int x = 150; x <= 550; x += 100) {                             // minor ticks at both edges
    line(red, x, 500, x, 494);
    line(red, x, 100, x, 106);
  }
  for (int y = 400; y >= 200; y -= 100) {  // left ticks and the right edge of the box
    line(black, 100, y, 111, y);
    line(black, 600, y, 589, y);
  }
  for (int y = 450; y >= 150; y -= 100) {
    line(red, 100, y, 106, y);
    line(red, 600, y, 594, y);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(black);
  DeleteObject(red);

  int differing = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 700; ++x) differing += drawn.at(x, y) != reference.at(x, y);
  EXPECT_LE(differing, 10);  // tolerance: a few end pixels
  EXPECT_GT(reference.inked(), 200);
}

}  // namespace
