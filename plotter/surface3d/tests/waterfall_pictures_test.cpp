// Waterfall profiles read back pixel by pixel: white profiles with black outlines over the walls of the box,
// painted from the far end of the X axis to the near end.
#include <algorithm>
#include <cmath>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "picture_fixture.h"
#include "pixel_canvas.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
constexpr COLORREF kWall = RGB(255, 255, 0);

class WaterfallPictureTest : public DocumentTest {
 protected:
  PlotDocument &doc() { return *g_DocTable[1]; }

  // A 3 x 3 grid drawn as a waterfall, no box, no key.
  void Profiles() {
    SetGrid(2, 2, 0, 2, 0, 2, [](double x, double) { return x; });
    PlotDocument &d = doc();
    d.ContourMethod = 2;
    d.ScaleFactorX = d.ScaleFactorY = d.ScaleFactorZ = 1;
    d.Azimuth = 30, d.Elevation = 20, d.Perspective = 0;
    d.Contour3DAxes = 0, d.ShowLegend = 0, d.ShowXYZKey = 0;
  }

  // Parallel projection of the rules at azimuth 0: +X away from the eye, +Y to the left.
  static void Project(double elevation, double x, double y, double z, double &px, double &py) {
    const double e = elevation * M_PI / 180;
    px = -(y - 1), py = (x - 1) * std::sin(e) + (z - 1) * std::cos(e);
  }
};

TEST_F(WaterfallPictureTest, NearProfilesCoverFarOnes) {
  const double column_z[3] = {2, 1.2, 1};  // the near profile is the tallest
  SetGrid(2, 2, 0, 2, 0, 2, [&column_z](double x, double) { return column_z[static_cast<int>(x)]; });
  PlotDocument &d = doc();
  d.ContourMethod = 2;
  d.DataMin = 0;
  d.ScaleFactorX = d.ScaleFactorY = d.ScaleFactorZ = 1;
  d.Azimuth = 0, d.Elevation = 20, d.Perspective = 0;
  d.Contour3DAxes = 1;
  d.bkPlotColor = static_cast<int32_t>(kWall);
  d.AxisLineWidth = -1;  // walls without outlines or grid lines
  d.ShowLegend = 0, d.ShowXYZKey = 0;
  PixelCanvas canvas(320, 260);
  ASSERT_TRUE(PaintDocument(canvas));
  ASSERT_EQ(d.Settled.ExtentZLow, 0);
  ASSERT_EQ(d.Settled.ExtentZHigh, 2);
  // Fit of the floor and the side wall (the back wall is edge-on at azimuth 0).
  double pxMin = 1e300, pxMax = -1e300, pyMin = 1e300, pyMax = -1e300;
  const double corners[][3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 2}, {2, 2, 2}};
  for (const auto &c : corners) {
    double px, py;
    Project(20, c[0], c[1], c[2], px, py);
    pxMin = std::min(pxMin, px), pxMax = std::max(pxMax, px), pyMin = std::min(pyMin, py), pyMax = std::max(pyMax, py);
  }
  const double *r = d.Drawn.PlotRect;
  const double s =
      std::min(std::fabs((r[kX1] - r[kX0]) / (pxMax - pxMin)), std::fabs((r[kY1] - r[kY0]) / (pyMax - pyMin)));
  const int ox = static_cast<int>(std::trunc(r[kX0] + r[kX1] - (pxMax - pxMin) * s)) / 2;
  const int oy = static_cast<int>(std::trunc(r[kY0] + r[kY1] - (pyMax - pyMin) * s)) / 2;
  auto at = [&](double x, double y, double z) {
    double px, py;
    Project(20, x, y, z, px, py);
    return canvas.at(static_cast<int>(std::trunc((px - pxMin) * s + ox)),
                     static_cast<int>(std::trunc((pyMax - py) * s + oy)));
  };
  const struct {
    const char *what;
    double x, y, z;
    COLORREF colour;
  } points[] = {
      {"inside the near profile", 0, 1, 1, RGB(255, 255, 255)},
      {"the near profile's outline", 0, 1, 2, RGB(0, 0, 0)},
      {"the far profile's outline, behind the near one", 2, 1.2, 1, RGB(255, 255, 255)},
      {"the middle profile's outline, behind the near one", 1, 0.8, 1.2, RGB(255, 255, 255)},
      {"the side wall above the profiles", 2, 0.7, 1.9, kWall},
  };
  for (const auto &p : points) EXPECT_EQ(at(p.x, p.y, p.z), p.colour) << p.what;
}

// A waterfall has no key, yet a key switched on still widens a cropped copy by a Legend character on its side.
TEST_F(WaterfallPictureTest, CroppedCopyKeepsTheKeysMargin) {
  const struct {
    int legend, side, left, right;  // how many Legend characters widen each side
  } cases[] = {{0, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 0, 1}, {1, 2, 0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.side);
    Profiles();
    PlotDocument &d = doc();
    d.ShowLegend = c.legend, d.LegendSide = c.side;
    d.CropPicture = 1;
    PixelCanvas canvas(320, 260);
    ASSERT_TRUE(PaintDocument(canvas));
    const int cw = d.Drawn.FontCharWidth[6];
    ASSERT_GT(cw, 0);
    const RECT crop = WindowCropRect(canvas);
    EXPECT_EQ(crop.left + 10, static_cast<int>(d.Drawn.PlotRect[kX0]) - c.left * cw);
    EXPECT_EQ(crop.right - 10, static_cast<int>(d.Drawn.PlotRect[kX1]) + c.right * cw);
  }
}

// Of the device line widths a waterfall converts all but the wireframe width, which keeps its stored value.
TEST_F(WaterfallPictureTest, WireframeWidthIsLeftAsStored) {
  Profiles();
  PlotDocument &d = doc();
  d.AxisLineWidth = 30, d.ContourWFPenWidth = 30;
  d.Drawn.LinePixelWidths[0] = -5, d.Drawn.LinePixelWidths[2] = -5;
  PixelCanvas canvas(320, 260);
  ASSERT_TRUE(PaintDocument(canvas));
  EXPECT_EQ(d.Drawn.LinePixelWidths[0], -5);
  EXPECT_GE(d.Drawn.LinePixelWidths[2], 1);
}

}  // namespace
