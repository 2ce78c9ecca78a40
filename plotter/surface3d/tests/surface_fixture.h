// Surfaces of gridded documents drawn into pixel canvases, and where the drawing rules put a data point on them:
// the parallel projection of the view and the fit of the projected box into the plot area.
#ifndef KORVEX_SURFACE3D_TESTS_SURFACE_FIXTURE_H
#define KORVEX_SURFACE3D_TESTS_SURFACE_FIXTURE_H

#include <functional>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "picture_fixture.h"
#include "pixel_canvas.h"

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kMesh = RGB(255, 0, 0);
inline constexpr COLORREF kWall = RGB(255, 255, 0);
inline constexpr COLORREF kAxis = RGB(0, 0, 255);

class SurfaceTest : public DocumentTest {
 protected:
  static PlotDocument &doc() { return *g_DocTable[1]; }

  // A grid of nx x ny cells over [0, x1] x [0, y1] with z = f(x, y), drawn in 3D with one grey level colour, no
  // box, no key, no legend.
  static void Grid(int nx, int ny, double x1, double y1, const std::function<double(double, double)> &f);

  // Draws document 1 into the whole canvas as its window does.
  static bool Paint(PixelCanvas &canvas) { return PaintDocument(canvas); }

  // Where a data point lands in the view of a document's displayed extents.
  static void Project(const PlotDocument &d, double x, double y, double z, double &px, double &py) {
    ProjectInBox(d, ExtentsBox(d), x, y, z, px, py);
  }
  static void Project(double x, double y, double z, double &px, double &py) { Project(doc(), x, y, z, px, py); }

  // The fit of the projected box (all eight corners: every wall is seen from above at these views).
  using Fit = ViewFit;
  static Fit BoxFit(const PlotDocument &d) { return FitBox(d, ExtentsBox(d)); }
  static Fit BoxFit() { return BoxFit(doc()); }

  // Device point (not rounded) of a data point.
  static void Device(const PlotDocument &d, const Fit &f, double x, double y, double z, double &dx, double &dy) {
    DevicePoint(d, ExtentsBox(d), f, x, y, z, dx, dy);
  }
  static void Device(const Fit &f, double x, double y, double z, double &dx, double &dy) {
    Device(doc(), f, x, y, z, dx, dy);
  }
};

#endif
