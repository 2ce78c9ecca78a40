#include "plotaxes/polar_axes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "axes/polar_transforms.h"
#include "axis_test_fixture.h"
#include "drawing/dash_lines.h"
#include "drawing/document_fonts.h"
#include "pixel_canvas.h"
#include "plotaxes/axis_output.h"

namespace {

class PolarAxes : public AxisDrawTest {
 protected:
  void SetUp() override {
    AxisDrawTest::SetUp();
    doc().ScaleType = 8;
    doc().PolarAngleUnit = 1;
    // A square plot area 400 across centred on (300, 300): rings 50 apart.
    doc().Drawn.PlotRect[0] = 100, doc().Drawn.PlotRect[1] = 500, doc().Drawn.PlotRect[2] = 500,
    doc().Drawn.PlotRect[3] = 100;
    doc().AxisColor = RGB(0, 0, 0);
    doc().GridColor = RGB(0, 0, 255);
    doc().MajorGridLineType = 1;
    for (int i = 0; i < 4; ++i) doc().Drawn.LinePixelWidths[i] = 1;
    SetExtents(0, 360, 0, 40);
  }
  void Draw(PixelCanvas &canvas) { Draw(canvas, axes_); }
  void Draw(PixelCanvas &canvas, const AxisOutput &axes) {
    RECT area{0, 0, 600, 600};
    kv_MakeFonts(Context(canvas.dc()), canvas.dc(), canvas.dc(), area);
    std::memset(doc().Drawn.TickLabelRectCount, 0, sizeof doc().Drawn.TickLabelRectCount);
    kv_DrawPolarAxes(Context(canvas.dc()), axes, 0, 10, 12, 5);
    kv_DeleteDocumentFonts(Context(canvas.dc()), canvas.dc(), canvas.dc());
  }
  // Whether any pixel within one unit of (x, y) is inked.
  static bool Inked(const PixelCanvas &c, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (c.red(x + dx, y + dy) < 255 || c.at(x + dx, y + dy) != RGB(255, 255, 255)) return true;
    return false;
  }
};

TEST_F(PolarAxes, RingsSpokesAndLabels) {
  PixelCanvas canvas(600, 600);
  Draw(canvas);
  EXPECT_TRUE(Inked(canvas, 500, 300));   // the outer ring at its right end
  EXPECT_TRUE(Inked(canvas, 300, 100));   // and at its top
  EXPECT_TRUE(Inked(canvas, 408, 238));   // the spoke at 30 degrees, between rings 2 and 3
  EXPECT_TRUE(Inked(canvas, 425, 300));   // the spoke at 0 degrees
  EXPECT_TRUE(Inked(canvas, 300, 225));   // the spoke at 90 degrees
  EXPECT_FALSE(Inked(canvas, 330, 290));  // between spokes and rings
  // 11 angle labels (0 is left out) and 4 radius labels.
  EXPECT_EQ(doc().Drawn.TickLabelRectCount[1], 11);
  EXPECT_EQ(doc().Drawn.TickLabelRectCount[2], 4);
  // The radius label of ring 1 starts right of the ring's end on the horizontal radius.
  EXPECT_EQ(doc().Drawn.TickLabelRects[2][1].left, 351);
  EXPECT_EQ(doc().Drawn.TickLabelRects[2][1].top, 300);
}

TEST_F(PolarAxes, LabelZeroLeavesOutTheOuterRadius) {
  doc().PolarOptions = 0x20;
  PixelCanvas canvas(600, 600);
  Draw(canvas);
  EXPECT_EQ(doc().Drawn.TickLabelRectCount[1], 12);
  EXPECT_EQ(doc().Drawn.TickLabelRectCount[2], 3);
}

TEST_F(PolarAxes, AxialStartAndNullGridPen) {
  doc().PolarOptions = 6 << 12;  // spokes from the 6th ring: none on 5 ring positions
  PixelCanvas late(600, 600);
  Draw(late);
  EXPECT_FALSE(Inked(late, 425, 300));
  EXPECT_EQ(doc().Drawn.TickLabelRectCount[1], 11);
  doc().PolarOptions = 0;
  AxisOutput noGrid = axes_;
  noGrid.grid = static_cast<HPEN>(GetStockObject(NULL_PEN));
  PixelCanvas bare(600, 600);
  Draw(bare, noGrid);
  EXPECT_FALSE(Inked(bare, 425, 300));  // no spoke
  EXPECT_FALSE(Inked(bare, 300, 250));  // no inner ring
  EXPECT_TRUE(Inked(bare, 500, 300));   // the outer ring stays
}

// Rings too close for their labels (a plot 100 across: rings 12.5 apart) label every second or coarser ring, out
// to the last, with a character's room between neighbours along their spoke (level or upright); every ring is
// still drawn.
TEST_F(PolarAxes, CrowdedRadiusLabelsKeepACharactersRoom) {
  doc().Drawn.PlotRect[0] = 250, doc().Drawn.PlotRect[1] = 350, doc().Drawn.PlotRect[2] = 350,
  doc().Drawn.PlotRect[3] = 250;
  for (int options : {0, kPolarZeroAtTop}) {
    SCOPED_TRACE(options);
    doc().PolarOptions = options;
    PixelCanvas canvas(600, 600);
    Draw(canvas);
    const int count = doc().Drawn.TickLabelRectCount[2], room = doc().Drawn.FontCharWidth[1];
    ASSERT_GE(count, 2);
    EXPECT_LT(count, 4);
    const bool top = (options & kPolarZeroAtTop) != 0;
    for (int i = 2; i <= count; ++i) {
      const RECT &inner = doc().Drawn.TickLabelRects[2][i - 1], &outer = doc().Drawn.TickLabelRects[2][i];
      EXPECT_GE(top ? inner.top - outer.bottom : outer.left - inner.right, room) << i;
    }
    // The last label stands at the outer ring, 50 from the centre: starting right of its end on the horizontal
    // radius, or standing on it on the upright one.
    const RECT &last = doc().Drawn.TickLabelRects[2][count];
    EXPECT_EQ(top ? last.bottom : last.left, top ? 250 : 351);
    // Each ring where it crosses 15 degrees, between two spokes.
    for (const POINT &p : {POINT{313, 297}, POINT{324, 294}, POINT{336, 290}, POINT{348, 287}})
      EXPECT_TRUE(Inked(canvas, p.x, p.y)) << p.x;
  }
}

TEST_F(PolarAxes, EllipsePolygonRunsRoundTheBox) {
  PixelCanvas canvas(120, 80);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DrawContext &context = Context(canvas.dc());
  kv_SelectDashMask(context, 1);
  kv_DrawEllipsePolygon(context, canvas.dc(), 0, 0, 100, 50);
  EXPECT_EQ(canvas.red(100, 25), 0);
  EXPECT_EQ(canvas.red(50, 0), 0);
  EXPECT_EQ(canvas.red(0, 25), 0);
  EXPECT_EQ(canvas.red(50, 25), 255);
}

}  // namespace
