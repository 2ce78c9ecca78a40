// Centring the projected 3D box in the plot area when the fit or the plot rectangle holds values no picture can
// have: the origin and plot area stay device coordinates (+/-1048576, NaN -1), halved where the box is centred.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/draw_context.h"
#include "pageparts/page3d.h"
#include "pageparts/page_frame.h"

namespace {

class BoxCentreTest : public DocumentTest {};

TEST_F(BoxCentreTest, ExtremeFitsAndPlotRectanglesStayDeviceCoordinates) {
  const double nan = std::nan("");
  const struct {
    double left, bottom, right, top, s, span;
    int ox, oy;
    RECT area;
  } cases[] = {
      {100, 300, 500, 100, 2, 100, 200, 100, {100, 100, 501, 301}},
      {100, 300, 500, 100, 1e300, 1, -524288, -524288, {100, 100, 501, 301}},
      {100, 300, 500, 100, -HUGE_VAL, 1, 524288, 524288, {100, 100, 501, 301}},
      {1e300, -1e300, 1e300, 1e300, 1, 1, 524288, 0, {1048576, 1048576, 1048576, -1048576}},
      {nan, 300, 500, 100, nan, 1, 0, 0, {-1, 100, 501, 301}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.top << " " << c.s);
    PlotDocument &d = *g_DocTable[1];
    d.Drawn.PlotRect[0] = c.left, d.Drawn.PlotRect[1] = c.bottom, d.Drawn.PlotRect[2] = c.right,
    d.Drawn.PlotRect[3] = c.top;
    DrawContext drawing(kv_ScreenRequest(nullptr), d);
    Page3D page(drawing);
    page.s = c.s;
    page.pxMin = page.pyMin = 0;
    page.pxMax = page.pyMax = c.span;
    kv_CentreBox3D(page);
    EXPECT_EQ(page.ox, c.ox);
    EXPECT_EQ(page.oy, c.oy);
    EXPECT_EQ(d.Drawn.PlotArea.left, c.area.left);
    EXPECT_EQ(d.Drawn.PlotArea.top, c.area.top);
    EXPECT_EQ(d.Drawn.PlotArea.right, c.area.right);
    EXPECT_EQ(d.Drawn.PlotArea.bottom, c.area.bottom);
  }
}

}  // namespace
