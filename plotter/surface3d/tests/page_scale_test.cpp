// The page scale of a 3D page: a manual plot size too large for the page shrinks the fonts once a drawing and the
// plot area to the room left; a magnified bitmap grows lines with the page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "drawing/output_state.h"
#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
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

  // The widths and heights of the margins' fonts.
  struct Fonts {
    int legendWidth, legendHeight, titleHeight;
  };
  // Those of the current drawing.
  static Fonts Drawn(bool titled) {
    const PlotDocument &d = doc();
    return Fonts{d.FontCharWidth[kLegend], d.FontLineHeight[kLegend], titled ? d.FontLineHeight[kTitle] : 0};
  }
  // Those of the document's fonts made at factor times their size, measured in dc.
  static Fonts MadeAt(HDC dc, double factor, bool titled) {
    TEXTMETRICA legend = MetricsAt(dc, kLegend, factor), title = MetricsAt(dc, kTitle, factor);
    return Fonts{static_cast<int>(legend.tmAveCharWidth), static_cast<int>(legend.tmHeight + legend.tmExternalLeading),
                 titled ? static_cast<int>(title.tmHeight + title.tmExternalLeading) : 0};
  }
  static TEXTMETRICA MetricsAt(HDC dc, int slot, double factor) {
    const LOGFONTA &lf = doc().FontSlot[slot];
    const int height = -Nearest(lf.lfHeight * factor * GetDeviceCaps(dc, LOGPIXELSY) / 72.0);
    HFONT font = CreateFontA(height, 0, 0, 0, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet,
                             OUT_TT_PRECIS, 0, PROOF_QUALITY, lf.lfPitchAndFamily, lf.lfFaceName);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(font);
    return tm;
  }
};

// Rows give the manual size as pixels beyond the room the margins leave with the document's fonts. A large title
// frees much room when it shrinks, so that a second refit would make other fonts.
TEST_F(PageScaleTest, ManualSizeTooLargeShrinksTheFontsOnceADrawing) {
  const struct {
    int width, height, extraX, extraY, titlePoints;
    bool refits;
  } cases[] = {
      {500, 400, 90, 0, 0, true},        // too wide by far
      {640, 480, -200, 60, 0, true},     // too tall by far
      {640, 480, -200, 60, 72, true},    // too tall, below a large title
      {700, 500, -100, -100, 0, false},  // fits
      {700, 500, 2, -100, 0, false},     // a little too wide: no refit, but the plot area shrinks
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.width);
    SCOPED_TRACE(c.titlePoints);
    FlatPage();
    PlotDocument &d = doc();
    const bool titled = c.titlePoints > 0;
    std::snprintf(d.Title1, sizeof d.Title1, "%s", titled ? "Title" : "");
    if (titled) d.FontSlot[kTitle].lfHeight = c.titlePoints;
    PixelCanvas canvas(c.width, c.height);
    const double ppiX = GetDeviceCaps(canvas.dc(), LOGPIXELSX), ppiY = GetDeviceCaps(canvas.dc(), LOGPIXELSY);
    d.UserSize = 1, d.PlotWidth = d.PlotHeight = 0.5;  // fits any of these pages: the document's own fonts
    ASSERT_TRUE(Paint(canvas));
    const Fonts own = Drawn(titled);
    ASSERT_GT(own.legendWidth, 0);
    const auto roomOf = [&c](const Fonts &f) {
      return std::pair<double, double>(c.width - 2 * f.legendWidth, c.height - 2 * f.legendHeight - f.titleHeight);
    };
    const auto [roomW, roomH] = roomOf(own);
    d.PlotWidth = (roomW + c.extraX) / ppiX, d.PlotHeight = (roomH + c.extraY) / ppiY;
    const double W = ppiX * d.PlotWidth, H = ppiY * d.PlotHeight;
    const double rw = c.width + 1, rh = c.height + 1;
    const double ratio = std::min(rw / (W + rw - roomW), rh / (H + rh - roomH));
    ASSERT_EQ(ratio < 0.995, c.refits) << ratio;
    const Fonts fonts = c.refits ? MadeAt(canvas.dc(), ratio, titled) : own;
    const auto [roomW1, roomH1] = roomOf(fonts);
    const double s = roomW1 < W || roomH1 < H ? std::min(roomW1 * 0.99 / W, roomH1 * 0.99 / H) : 1;
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(drawing);
      ASSERT_TRUE(Paint(canvas));
      const Fonts drawn = Drawn(titled);
      EXPECT_EQ(drawn.legendWidth, fonts.legendWidth);
      EXPECT_EQ(drawn.legendHeight, fonts.legendHeight);
      EXPECT_EQ(drawn.titleHeight, fonts.titleHeight);
      EXPECT_DOUBLE_EQ(d.DrawScale, s);
      EXPECT_NEAR(d.PlotRect[kX1] - d.PlotRect[kX0], s * W, 1e-6);
      EXPECT_NEAR(d.PlotRect[kY0] - d.PlotRect[kY1], s * H, 1e-6);
      EXPECT_NEAR((d.PlotRect[kX0] + d.PlotRect[kX1]) / 2, c.width / 2.0, 1e-6);
      EXPECT_NEAR((d.PlotRect[kY0] + d.PlotRect[kY1]) / 2, (c.height + fonts.titleHeight) / 2.0, 1e-6);
    }
  }
}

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
    PlotDocument drawn{};
    ASSERT_TRUE(kv_DrawDocument(request, &drawn));
    EXPECT_DOUBLE_EQ(drawn.DrawScale, c.scale);
    const DeviceMetrics &m = request.device.metrics;
    const int width = std::max(1, Nearest(m.WidthPixels * c.scale * d.AxisLineWidth / (m.WidthMM * 39.37)));
    const Fit fit = BoxFit(drawn);
    double x, top;
    Device(drawn, fit, drawn.ExtentXHigh, (drawn.ExtentYLow[1] + drawn.ExtentYHigh[1]) / 2, drawn.ExtentZHigh, x, top);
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
TEST_F(PageScaleTest, CroppedMagnifiedBitmapStartsAtTheMargins) {
  for (int crop : {0, 1}) {
    SCOPED_TRACE(crop);
    FlatPage();
    PlotDocument &d = doc();
    d.UserSize = 1, d.PlotWidth = 2, d.PlotHeight = 1.5;
    d.CropPicture = crop;
    PixelCanvas canvas(900, 700);
    const DrawRequest request = kv_MakeDrawRequest(
        1, canvas.dc(), canvas.dc(), RECT{0, 0, canvas.width(), canvas.height()}, DrawPurpose::Picture, 200);
    PlotDocument drawn{};
    ASSERT_TRUE(kv_DrawDocument(request, &drawn));
    const int cw = drawn.FontCharWidth[kLegend], lh = drawn.FontLineHeight[kLegend];
    const double W = d.PlotWidth * request.device.metrics.PixelsPerInchX;
    const double H = d.PlotHeight * request.device.metrics.PixelsPerInchY;
    const double left = crop != 0 ? cw : (canvas.width() - W) / 2;
    const double bottom = crop != 0 ? canvas.height() - lh : (canvas.height() + H) / 2;
    EXPECT_NEAR(drawn.PlotRect[kX0], left, 1e-6);
    EXPECT_NEAR(drawn.PlotRect[kY0], bottom, 1e-6);
    EXPECT_NEAR(drawn.PlotRect[kX1] - drawn.PlotRect[kX0], W, 1e-6);
    EXPECT_DOUBLE_EQ(drawn.DrawScale, 2);
  }
}

}  // namespace
