// A 3D page of fixed size has the same inches and fonts on every output, so its Z axis keeps the same labels on each:
// the page drawn as a bitmap of the window's resolution and as one of a printer's, its Z labels compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "documents/document_table.h"
#include "documents/new_document.h"
#include "mesh_fixture.h"
#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
#include "picture_fixture.h"
#include "pixel_canvas.h"

namespace {

constexpr double kWidthInches = 2, kHeightInches = 1.5;

// The Z labels a drawing kept: their number and the distance from the first to the last, in inches.
struct ZLabels {
  int count = 0;
  double spanInches = 0;
  bool overlap = false;  // two of them overlap up and down by more than a unit of the device
};

class ZLabelChoiceTest : public MeshTest {
 public:
  // z = sin(x) cos(y) on a 20 x 20 grid over [0, 10] x [0, 10], with a new document's look, titles and key; Z drawn
  // half as tall as X is long, as a plot that comes from a client is.
  static void Page(int method) {
    kv_InitNewDocument(1, 0);
    SetGrid(20, 20, 0, 10, 0, 10, [](double x, double y) { return std::sin(x) * std::cos(y); });
    PlotDocument &d = *g_DocTable[1];
    d.View3D = 1, d.ContourMethod = method, d.Contour3DAxes = 1;
    std::strcpy(d.Title1, "Heights of the survey");
    std::strcpy(d.XAxis, "Distance east");
    std::strcpy(d.YAxis[1], "Height");
    d.ScaleFactorX = d.ScaleFactorY = 1;
    d.ScaleFactorZ = 0.5 * 10 / (d.DataMax - d.DataMin);
    d.UserSize = 1, d.PlotWidth = kWidthInches, d.PlotHeight = kHeightInches;
  }

  // Document 1 drawn on a bitmap at the resolution (0: the bitmap's own), its Z labels read from the record.
  static ZLabels Drawn(int resolution) {
    const int per_inch = resolution > 0 ? resolution : 96;
    const int w = static_cast<int>(4 * per_inch), h = static_cast<int>(3 * per_inch);
    PixelCanvas canvas(w, h);
    const DrawRequest request =
        kv_MakeDrawRequest(1, canvas.dc(), canvas.dc(), RECT{0, 0, w - 1, h - 1}, DrawPurpose::Picture, resolution);
    const double units = request.device.metrics.PixelsPerInchY * request.device.HiDpiFactor();
    auto drawn = std::make_unique<PlotDocument>();
    EXPECT_TRUE(kv_DrawDocument(request, drawn.get()));
    ZLabels z;
    z.count = drawn->TickLabelRectCount[3];
    if (z.count < 1) return z;
    const RECT *r = drawn->TickLabelRects[3];
    const auto centre = [](const RECT &b) { return (b.top + b.bottom) / 2.0; };
    z.spanInches = std::fabs(centre(r[z.count]) - centre(r[1])) / units;
    const double device_unit = units / 96;
    for (int k = 2; k <= z.count; ++k)
      if (std::min(r[k].bottom, r[k - 1].bottom) - std::max(r[k].top, r[k - 1].top) > device_unit) z.overlap = true;
    return z;
  }
};

TEST_F(ZLabelChoiceTest, AFixedSizePageKeepsTheSameZLabelsOnTheWindowAndAtAPrintersResolution) {
  const struct Kind {
    const char *name;
    int method;
  } kinds[] = {{"surface", 0}, {"3D bars", 4}};
  for (const Kind &kind : kinds) {
    SCOPED_TRACE(kind.name);
    Page(kind.method);
    const ZLabels window = Drawn(0);
    Page(kind.method);
    const ZLabels printer = Drawn(600);  // a printer's resolution, the page's inches
    // A scale is read from two figures.
    EXPECT_GE(window.count, 2);
    EXPECT_EQ(window.count, printer.count);
    // The same labels: their first and last as far apart on the paper, within a pixel of the window.
    EXPECT_NEAR(window.spanInches, printer.spanInches, 1.5 / 96);
    EXPECT_FALSE(window.overlap);
    EXPECT_FALSE(printer.overlap);
  }
}

}  // namespace
