// The surface pass on its own, over node projections made by hand: a cell projected far past the output, or to no
// place at all, fills the output's part of it and ends in time.
#include <unistd.h>

#include <cmath>
#include <limits>

#include "drawing/draw_context.h"
#include "pixel_canvas.h"
#include "surface3d/surface_pass.h"
#include "surface_fixture.h"

namespace {

constexpr COLORREF kGrey = RGB(200, 200, 200);

class SurfacePassTest : public SurfaceTest {
 protected:
  // One flat cell whose four nodes project to the device points (x[k], y[k]), drawn filled into the canvas.
  static void DrawCell(PixelCanvas &canvas, const double x[4], const double y[4]) {
    Grid(1, 1, 1, 1, [](double, double) { return 1.0; });
    PlotDocument &d = doc();
    d.Settled.ContourLow = 0, d.Settled.ContourHigh = 2;
    DrawRequest request{};
    request.target = request.reference = canvas.dc();
    request.rect = RECT{0, 0, canvas.width(), canvas.height()};
    DrawContext context(request, d);
    Page3D page(context);
    page.colors = {kGrey};
    page.levelStep = 2, page.zlo = 0, page.zhi = 2;
    page.pxMin = 0, page.pyMax = 0, page.s = 1;  // device x = px, device y = -py
    const double z[4] = {1, 1, 1, 1};
    NodeProjection nodes[4];
    for (int k = 0; k < 4; ++k) nodes[k] = NodeProjection{x[k], -y[k], 0, x[k], -y[k]};
    SurfaceGrid grid;
    grid.nx = grid.ny = 2, grid.z = z;
    grid.i1 = grid.j1 = 1, grid.i2 = grid.j2 = 2;
    grid.nodes = nodes;
    kv_DrawSurfacePass(page, grid);
  }
};

TEST_F(SurfacePassTest, CellsFarPastTheOutputFillItsPartAndEndInTime) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char *what;
    double x[4], y[4];
    bool covers;  // whether the cell covers the whole output
  } cases[] = {
      {"a billion pixels each way", {-1e9, 1e9, -1e9, 1e9}, {-1e9, -1e9, 1e9, 1e9}, true},
      {"past the integers", {-1e300, 1e300, -1e300, 1e300}, {-1e300, -1e300, 1e300, 1e300}, true},
      {"a corner at no place", {nan, 1e9, -1e9, 1e9}, {nan, -1e9, 1e9, 1e9}, false},
      {"no place at all", {nan, nan, nan, nan}, {nan, nan, nan, nan}, false},
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(
        {
          alarm(20);
          PixelCanvas canvas(200, 150);
          DrawCell(canvas, c.x, c.y);
          const bool filled = canvas.at(0, 0) == kGrey && canvas.at(100, 75) == kGrey && canvas.at(199, 149) == kGrey;
          std::_Exit(filled == c.covers ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
