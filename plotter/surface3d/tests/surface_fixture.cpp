#include "surface_fixture.h"

#include <algorithm>
#include <cmath>

#include "documents/data_blocks.h"
#include "painter/draw_to_dc.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

}  // namespace

double Factor(double f) { return f == 0 ? 1 : f; }

int Nearest(double v) { return static_cast<int>(v >= 0 ? std::floor(v + 0.5) : -std::floor(-v + 0.5)); }

void SurfaceTest::Grid(int nx, int ny, double x1, double y1, const std::function<double(double, double)> &f) {
  PlotDocument &d = doc();
  d.DocumentKind = kKindGrid;
  d.View3D = 1;
  d.GridNx = nx, d.GridNy = ny;
  d.GridXMin = 0, d.GridXMax = x1, d.GridYMin = 0, d.GridYMax = y1;
  int result = 0;
  kv_AllocGridArray(1, result);
  ASSERT_EQ(result, 0);
  d.DataMin = 1e300, d.DataMax = -1e300;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      const double z = f(i * x1 / nx, j * y1 / ny);
      d.GridData[j * (nx + 1) + i] = z;
      if (z > -1e36) d.DataMin = std::min(d.DataMin, z), d.DataMax = std::max(d.DataMax, z);
    }
  d.DataXMin = 0, d.DataXMax = x1, d.YDataLow[1] = 0, d.YDataHigh[1] = y1;
  d.ContourMethod = 0;
  d.ContourColorScheme = 2;
  d.NumUserColors = 1;
  d.CustomColors[0] = static_cast<int32_t>(RGB(200, 200, 200));
  d.NumLevels = 1;
  d.CustomLevels = 0;
  d.ContourLow = d.DataMin, d.ContourHigh = d.DataMax;
  d.Contour3DAxes = 0;
  d.ShowLegend = 0;
  d.ShowXYZKey = 0;
  d.bkPlotColor = -1;
  d.bkColor = -1;
  d.ScaleFactorX = d.ScaleFactorY = d.ScaleFactorZ = 1;
  d.Perspective = 0;
  d.BorderColor = static_cast<int32_t>(kMesh);
  d.AxisColor = static_cast<int32_t>(kAxis);
  d.ContourGrid = 0;
  d.DrawSides = 0;
  d.Lighting = 0;
  d.TickMethod = 0;
}

bool SurfaceTest::Paint(PixelCanvas &canvas) {
  HDC dc = canvas.dc();
  return kv_DrawDocumentToDC(
      kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width(), canvas.height()}, DrawPurpose::Window));
}

void SurfaceTest::Project(const PlotDocument &d, double x, double y, double z, double &px, double &py) {
  const double a = d.Azimuth * M_PI / 180, e = d.Elevation * M_PI / 180;
  const double fx = Factor(d.ScaleFactorX), fy = Factor(d.ScaleFactorY), fz = Factor(d.ScaleFactorZ);
  const double dx = fx * (x - (d.ExtentXLow + d.ExtentXHigh) / 2);
  const double dy = fy * (y - (d.ExtentYLow[1] + d.ExtentYHigh[1]) / 2);
  const double dz = fz * (z - (d.ExtentZLow + d.ExtentZHigh) / 2);
  const double r = dx * std::cos(a) + dy * std::sin(a), v = dy * std::cos(a) - dx * std::sin(a);
  px = -v, py = r * std::sin(e) + dz * std::cos(e);
}

SurfaceTest::Fit SurfaceTest::BoxFit(const PlotDocument &d) {
  double pxMin = 1e300, pxMax = -1e300, pyMin = 1e300, pyMax = -1e300;
  for (double x : {d.ExtentXLow, d.ExtentXHigh})
    for (double y : {d.ExtentYLow[1], d.ExtentYHigh[1]})
      for (double z : {d.ExtentZLow, d.ExtentZHigh}) {
        double px, py;
        Project(d, x, y, z, px, py);
        pxMin = std::min(pxMin, px), pxMax = std::max(pxMax, px);
        pyMin = std::min(pyMin, py), pyMax = std::max(pyMax, py);
      }
  const double *r = d.PlotRect;
  const double s =
      std::min(std::fabs((r[kX1] - r[kX0]) / (pxMax - pxMin)), std::fabs((r[kY1] - r[kY0]) / (pyMax - pyMin)));
  const int ox = static_cast<int>(std::trunc(r[kX0] + r[kX1] - (pxMax - pxMin) * s)) / 2;
  const int oy = static_cast<int>(std::trunc(r[kY0] + r[kY1] - (pyMax - pyMin) * s)) / 2;
  return Fit{s, pxMin, pyMax, ox, oy, pxMax, pyMin};
}

void SurfaceTest::Device(const PlotDocument &d, const Fit &f, double x, double y, double z, double &dx, double &dy) {
  double px, py;
  Project(d, x, y, z, px, py);
  dx = (px - f.pxMin) * f.s + f.ox, dy = (f.pyMax - py) * f.s + f.oy;
}
