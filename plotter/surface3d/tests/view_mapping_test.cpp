// The mapping of the 3D box that a drawing leaves in the document: device points of the page taken back through it
// and the view give the data points drawn there.
#include <cmath>
#include <cstring>

#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
#include "surface_fixture.h"
#include "view3d/projection.h"

namespace {

class ViewMappingTest : public SurfaceTest {
 protected:
  // The data point drawn at device point (dx, dy) at the depth of (x, y, z), through the mapping m and the view.
  static void Unmap(const View3DMapping &m, const View3D &view, double dx, double dy, const double (&at)[3],
                    double (&out)[3]) {
    double p[3];
    kv_Project3D(view, at[0] * m.sx, at[1] * m.sy, at[2] * m.sz, p);
    const double in[3] = {(dx - m.left) / m.s + m.pxMin, m.pyMax - (dy - m.top) / m.s, p[2]};
    kv_Unproject3D(view, in, out[0], out[1], out[2]);
    out[0] /= m.sx, out[1] /= m.sy, out[2] /= m.sz;
  }
};

TEST_F(ViewMappingTest, StoredMappingTakesPagePointsBackToTheData) {
  const struct {
    int azimuth, elevation;
    double fx, fy, fz;
  } views[] = {{30, 20, 1, 1, 1}, {120, 45, 2, 1, 0.5}, {210, 60, 1, -1, 1}, {300, 10, 0, 3, 2}};
  for (const auto &v : views) {
    SCOPED_TRACE(v.azimuth);
    Grid(1, 1, 10, 10, [](double x, double y) { return x + 0.5 * y; });
    PlotDocument &d = doc();
    d.ContourMethod = 3;  // wireframe: the mesh lines alone
    d.Azimuth = v.azimuth, d.Elevation = v.elevation;
    d.ScaleFactorX = v.fx, d.ScaleFactorY = v.fy, d.ScaleFactorZ = v.fz;
    PixelCanvas canvas(320, 240);
    ASSERT_TRUE(Paint(canvas));
    const View3DMapping &m = d.Drawn.DisplayView3DMapping;
    ASSERT_GT(m.s, 0);
    EXPECT_EQ(m.sx, Factor(v.fx));
    EXPECT_EQ(m.sz, Factor(v.fz));
    const Fit fit = BoxFit();
    EXPECT_EQ(m.left, fit.ox);
    EXPECT_EQ(m.top, fit.oy);
    const View3D view = kv_View3D(d);
    for (double x : {0.0, 10.0})
      for (double y : {0.0, 10.0}) {
        const double at[3] = {x, y, x + 0.5 * y};
        double dx, dy, back[3];
        Device(fit, at[0], at[1], at[2], dx, dy);
        EXPECT_EQ(canvas.at(Nearest(dx), Nearest(dy)), kMesh) << "corner " << x << ", " << y;
        Unmap(m, view, dx, dy, at, back);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], at[k], 1e-9) << "corner " << x << ", " << y << " axis " << k;
      }
    // The mapped rectangle is the projected box on the page.
    EXPECT_EQ(m.right, static_cast<int>(std::trunc((fit.pxMax - fit.pxMin) * fit.s + fit.ox)));
    EXPECT_EQ(m.bottom, static_cast<int>(std::trunc((fit.pyMax - fit.pyMin) * fit.s + fit.oy)));
  }
}

// Each renderer leaves the mapping of its drawing, on the display in both copies.
TEST_F(ViewMappingTest, EveryRendererStoresItsMapping) {
  for (int style : {0, 2, 4}) {  // surface, waterfall, bars
    SCOPED_TRACE(style);
    Grid(2, 2, 2, 2, [](double x, double y) { return 1 + x + y; });
    PlotDocument &d = doc();
    d.ContourMethod = style;
    d.Azimuth = 40, d.Elevation = 30;
    d.Drawn.DisplayView3DMapping = View3DMapping{};
    d.Drawn.DrawnView3DMapping = View3DMapping{};
    PixelCanvas canvas(320, 240);
    ASSERT_TRUE(Paint(canvas));
    const View3DMapping &m = d.Drawn.DisplayView3DMapping;
    EXPECT_GT(m.s, 0);
    EXPECT_LT(m.left, m.right);
    EXPECT_LT(m.top, m.bottom);
    EXPECT_GE(m.left, 0);
    EXPECT_LE(m.right, canvas.width());
    EXPECT_EQ(std::memcmp(&m, &d.Drawn.DrawnView3DMapping, sizeof m), 0);
  }
}

// A metafile drawing keeps its own mapping and leaves the display's as the display set it.
TEST_F(ViewMappingTest, MetafileLeavesTheDisplayMapping) {
  Grid(2, 2, 2, 2, [](double x, double y) { return x * y; });
  doc().Azimuth = 30, doc().Elevation = 30;
  PixelCanvas canvas(320, 240);
  ASSERT_TRUE(Paint(canvas));
  const View3DMapping shown = doc().Drawn.DisplayView3DMapping;
  RECT frame{0, 0, 10000, 8000};
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  ASSERT_NE(dc, nullptr);
  std::unique_ptr<const PlotDocument> final_record;
  EXPECT_TRUE(
      kv_DrawDocument(kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 4000, 3000}, DrawPurpose::Picture), &final_record));
  const PlotDocument &drawn = *final_record;
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  EXPECT_EQ(std::memcmp(&drawn.Drawn.DisplayView3DMapping, &shown, sizeof shown), 0);
  EXPECT_GT(drawn.Drawn.DrawnView3DMapping.s, 0);
  EXPECT_NE(drawn.Drawn.DrawnView3DMapping.s, shown.s);
}

}  // namespace
