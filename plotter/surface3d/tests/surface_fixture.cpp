/*
 * Gives document 1 a gridded surface whose mesh and axis colours differ, so tests can tell their
 * pixels apart.
 */
#include "surface_fixture.h"

void SurfaceTest::Grid(int nx, int ny, double x1, double y1, const std::function<double(double, double)> &f) {
  SetGrid(nx, ny, 0, x1, 0, y1, f);
  PlotDocument &d = doc();
  SetPlainSurface(d, {RGB(200, 200, 200)}, kMesh);
  d.AxisColor = static_cast<int32_t>(kAxis);
}
