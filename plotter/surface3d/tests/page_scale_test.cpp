// The page scale of a 3D page: a manual plot size too large for the page shrinks the fonts once a drawing and the
// plot area to the room left; a magnified bitmap grows lines with the page.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
#include "manual_size_refit.h"
#include "surface_fixture.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
constexpr int kLegend = 6;  // the font slot whose width and height make the margins of a page without box or key
constexpr int kTitle = 2;   // the first title's font slot

class PageScaleTest : public SurfaceTest {
 protected:
  // A flat surface without box or key: the margins are one Legend character each side and one Legend line above
  // and below, and the title's lines above.
  static void FlatPage() {
    Grid(2, 2, 10, 10, [](double, double) { return 0.0; });
    doc().LegendSide = 1;
  }
  // The margins of a flat page: a Legend character at the left and one kept for the key on the right, a Legend line
  // above (and the title's line) and one below.
  static RefitPage FlatRoom() {
    return RefitPage{FlatPage, Paint, [](const SlotFonts &f, int width, int height, bool titled) {
                       const int cw = f.width[kLegend], lh = f.height[kLegend];
                       return PageRoom{static_cast<double>(cw), lh + (titled ? f.height[kTitle] : 0.0),
                                       static_cast<double>(width - cw), static_cast<double>(height - lh)};
                     }};
  }
};

TEST_F(PageScaleTest, ManualSizeTooLargeShrinksTheFontsOnceADrawing) { CheckManualSizeRefits(FlatRoom()); }

// Seen edge-on from the front (azimuth 0, elevation 0), the side wall's top edge is a horizontal line as thick as
// the device width of the axis line at the page scale; a 200 % bitmap doubles the scale.
TEST_F(PageScaleTest, MagnifiedBitmapGrowsTheBoxLines) {
  const struct {
    int resolution;
    double scale;
  } cases[] = {{0, 1}, {200, 2}, {300, 3}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.resolution);
    FlatPage();
    PlotDocument &d = doc();
    d.Contour3DAxes = 1;
    d.AxisLineWidth = 15;
    d.MajorGridLineWidth = -1;  // no wall grid lines
    d.Azimuth = 0, d.Elevation = 0;
    PixelCanvas canvas(900, 700);
    const DrawRequest request = kv_MakeDrawRequest(
        1, canvas.dc(), canvas.dc(), RECT{0, 0, canvas.width(), canvas.height()}, DrawPurpose::Picture, c.resolution);
    std::unique_ptr<const PlotDocument> final_record;
    ASSERT_TRUE(kv_DrawDocument(request, &final_record));
    const PlotDocument &drawn = *final_record;
    EXPECT_DOUBLE_EQ(drawn.Drawn.DrawScale, c.scale);
    const DeviceMetrics &m = request.device.metrics;
    const int width = std::max(1, Nearest(m.WidthPixels * c.scale * d.AxisLineWidth / (m.WidthMM * 39.37)));
    const Fit fit = BoxFit(drawn);
    double x, top;
    Device(drawn, fit, drawn.Settled.ExtentXHigh, (drawn.Settled.ExtentYLow[1] + drawn.Settled.ExtentYHigh[1]) / 2,
           drawn.Settled.ExtentZHigh, x, top);
    const int column = static_cast<int>(x), row = static_cast<int>(top);
    ASSERT_EQ(canvas.at(column, row), kAxis);
    int first = row, last = row;
    while (first > 0 && canvas.at(column, first - 1) == kAxis) --first;
    while (last + 1 < canvas.height() && canvas.at(column, last + 1) == kAxis) ++last;
    EXPECT_EQ(last - first + 1, width);
  }
}

// A cropped magnified bitmap of a manual size keeps the plot area at the left and bottom of the room the margins
// leave; without cropping it is centred in that room.
TEST_F(PageScaleTest, CroppedMagnifiedBitmapStartsAtTheMargins) { CheckMagnifiedManualSize(FlatRoom(), true); }

}  // namespace
