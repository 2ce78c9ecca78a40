#include "plotaxes/triangle_frame.h"

#include <gtest/gtest.h>

#include <cstring>

#include "axes/scale_transforms.h"
#include "axis_test_fixture.h"
#include "drawing/document_fonts.h"
#include "pixel_canvas.h"

namespace {

class TriangleFrame : public AxisDrawTest {
 protected:
  void SetUp() override {
    AxisDrawTest::SetUp();
    doc().ScaleType = 14;
    doc().AxisColor = RGB(0, 0, 0);
    doc().Drawn.LinePixelWidths[3] = 1;
  }
  int Draw(PixelCanvas &canvas, int n) {
    RECT area{0, 0, 700, 600};
    kv_MakeFonts(Context(canvas.dc()), canvas.dc(), canvas.dc(), area);
    std::memset(doc().Drawn.TickLabelRectCount, 0, sizeof doc().Drawn.TickLabelRectCount);
    kv_DrawTriangleFrame(Context(canvas.dc()), axes_, n);
    kv_DeleteDocumentFonts(Context(canvas.dc()), canvas.dc(), canvas.dc());
    return n;
  }
};

TEST_F(TriangleFrame, SidesTicksAndLabels) {
  PixelCanvas canvas(700, 600);
  EXPECT_EQ(Draw(canvas, 0), 5);  // no count: five intervals, written back
  // The outline: the base from (100, 500) to (600, 500) and the apex at (350, 100).
  EXPECT_EQ(canvas.red(350, 500), 0);
  EXPECT_EQ(canvas.red(225, 300), 0);  // halfway up the left side
  EXPECT_EQ(canvas.red(350, 300), 255);
  for (int side = 1; side <= 3; ++side) EXPECT_EQ(doc().Drawn.TickLabelRectCount[side], 6) << side;
  EXPECT_EQ(doc().TriangleOptions, 0);
}

TEST_F(TriangleFrame, FeldsparLeavesOutTheCornerLabelsAndFractionsStayOn) {
  doc().TriangleOptions = 32 | 4096;
  PixelCanvas canvas(700, 600);
  Draw(canvas, 4);
  for (int side = 1; side <= 3; ++side) EXPECT_EQ(doc().Drawn.TickLabelRectCount[side], 3) << side;
  EXPECT_EQ(doc().TriangleOptions, 32 | 4096);
}

TEST_F(TriangleFrame, DiagramsDrawTheirBoundariesInTheClassColour) {
  doc().TriangleClassColor = RGB(255, 0, 0);
  struct {
    int options;
    double p, q;  // a point on a boundary of the diagram, in percent
  } cases[] = {{1, 22.5, 40}, {1 | 4, 22.5, 40}, {8, 45, 10}, {16, 30, 40}, {32, 65, 10}};
  for (const auto &c : cases) {
    doc().TriangleOptions = c.options;
    PixelCanvas canvas(700, 600);
    Draw(canvas, 5);
    int32_t x = 0, y = 0;
    kv_TriangleToPlot(doc(), c.p, c.q, x, y);
    bool red = false;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) red = red || canvas.at(x + dx, y + dy) == RGB(255, 0, 0);
    EXPECT_TRUE(red) << c.options;
  }
}

TEST_F(TriangleFrame, GridLinesRunParallelToTheSides) {
  doc().GridType = 1;
  doc().MajorGridLineType = 1;
  doc().GridColor = RGB(0, 0, 255);
  PixelCanvas canvas(700, 600);
  Draw(canvas, 2);
  // The grid line of share 1/2 from the middle of the base to the middle of the right side passes (412, 400).
  bool inked = false;
  for (int dx = -2; dx <= 2; ++dx) inked = inked || canvas.at(412 + dx, 400) != RGB(255, 255, 255);
  EXPECT_TRUE(inked);
}

}  // namespace
