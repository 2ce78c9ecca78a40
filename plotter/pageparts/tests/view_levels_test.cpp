// The levels of a grid drawn with its view cut short follow the data in view, on a contour page and on a 3D page
// alike: the Z statistics of the view come before every renderer, whatever the page drew before.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "picture_fixture.h"
#include "pixel_canvas.h"

namespace {

class ViewLevelsTest : public DocumentTest {
 protected:
  static PlotDocument &Doc() { return *g_DocTable[1]; }

  // z from 100 at y = 0 to 210 at y = 1, automatic levels in twelve colours, the key on.
  static void Rising(bool view3D) {
    SetGrid(10, 50, 0, 1, 0, 1, [](double, double y) { return 100 + 110 * y; });
    PlotDocument &d = Doc();
    std::vector<COLORREF> colours;
    for (int k = 0; k < 12; ++k) colours.push_back(RGB(20 * k, 255 - 20 * k, 128));
    SetPlainSurface(d, colours, RGB(0, 0, 0));
    d.Settled.View3D = view3D ? 1 : 0;
    d.ResetExtents = 1;
    d.ShowLegend = 1, d.LegendSide = 1;
    d.Azimuth = 90, d.Elevation = 90;
    d.Zoomed = 0, d.ManualScaleFlags = 0;
  }
  // The view cut to Y 0 .. 0.2, where z runs from 100 to 122.
  static void CutView() {
    PlotDocument &d = Doc();
    d.Zoomed = 1;
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 1, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 0.2;
  }
};

TEST_F(ViewLevelsTest, LevelsFollowTheDataInView) {
  for (bool view3D : {false, true}) {
    SCOPED_TRACE(view3D ? "3D surface" : "contour plot");
    Rising(view3D);
    PixelCanvas whole(500, 400);
    ASSERT_TRUE(PaintDocument(whole));
    ASSERT_GE(Doc().Settled.ContourHigh, 210);  // the whole data first
    CutView();
    PixelCanvas cut(500, 400);
    ASSERT_TRUE(PaintDocument(cut));
    const PlotDocument &d = Doc();
    // The levels reach over 100 .. 122 and not far beyond: the automatic interval of about twelve bands over 22.
    EXPECT_LE(d.Settled.ContourLow, 100);
    EXPECT_GT(d.Settled.ContourLow, 90);
    EXPECT_GE(d.Settled.ContourHigh, 122);
    EXPECT_LT(d.Settled.ContourHigh, 140);
    EXPECT_GT(d.Drawn.ColorKeyEntryCount, 0);
    // The plot area, which shows only data in view, takes most of the levels' colours (the key, beside it, takes
    // them all anyway).
    std::map<COLORREF, int> seen;
    for (int y = static_cast<int>(d.Drawn.PlotRect[3]); y <= static_cast<int>(d.Drawn.PlotRect[1]); ++y)
      for (int x = static_cast<int>(d.Drawn.PlotRect[0]); x <= static_cast<int>(d.Drawn.PlotRect[2]); ++x)
        ++seen[cut.at(x, y)];
    int colours = 0;
    for (const auto &[colour, pixels] : seen) colours += colour != RGB(255, 255, 255) && pixels > 100 ? 1 : 0;
    EXPECT_GE(colours, 8);
  }
}

}  // namespace
