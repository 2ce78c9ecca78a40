#include "plotaxes/triangle_frame.h"

#include <gtest/gtest.h>

#include <cstring>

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
    doc().LinePixelWidths[3] = 1;
  }
  int Draw(PixelCanvas &canvas, int n) {
    RECT area{0, 0, 700, 600};
    kv_MakeFonts(canvas.dc(), canvas.dc(), area);
    std::memset(doc().TickLabelRectCount, 0, sizeof doc().TickLabelRectCount);
    kv_DrawTriangleFrame(canvas.dc(), canvas.dc(), n);
    kv_DeleteDocumentFonts(canvas.dc(), canvas.dc());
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
  for (int side = 1; side <= 3; ++side) EXPECT_EQ(doc().TickLabelRectCount[side], 6) << side;
  EXPECT_EQ(doc().TriangleOptions, 0);
}

TEST_F(TriangleFrame, FeldsparLeavesOutTheCornerLabelsAndFractionsStayOn) {
  doc().TriangleOptions = 32 | 4096;
  PixelCanvas canvas(700, 600);
  Draw(canvas, 4);
  for (int side = 1; side <= 3; ++side) EXPECT_EQ(doc().TickLabelRectCount[side], 3) << side;
  EXPECT_EQ(doc().TriangleOptions, 32 | 4096);
  EXPECT_NE(LayerLog().find("triangle classification diagram 32 not drawn"), std::string::npos);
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
