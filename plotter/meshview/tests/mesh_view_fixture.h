// Scattered-points documents drawn by the mesh views, and where the rules put a data point on the device.
#ifndef KORVEX_MESHVIEW_TESTS_MESH_VIEW_FIXTURE_H
#define KORVEX_MESHVIEW_TESTS_MESH_VIEW_FIXTURE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mesh_fixture.h"
#include "picture_fixture.h"
#include "painter/draw_to_dc.h"
#include "pixel_canvas.h"

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kEdge = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(200, 200, 200);
constexpr COLORREF kBlue = RGB(0, 0, 230);

using Point3 = std::array<double, 3>;

class MeshPictureTest : public MeshTest {
 protected:
  // A scattered document of the nodes and triangles drawn in 3D with one level colour per entry of `colours`, no
  // box, key or legend; the box comes from the data.
  void Mesh(const std::vector<Point3> &nodes, const std::vector<std::array<int, 3>> &triangles,
            const std::vector<COLORREF> &colours = {kGrey}) {
    SetNodes(nodes);
    SetTriangles(triangles);
    PlotDocument &d = Doc();
    d.NumCurves = 1;
    d.DataMin = 1e300, d.DataMax = -1e300;
    for (const Point3 &p : nodes) d.DataMin = std::min(d.DataMin, p[2]), d.DataMax = std::max(d.DataMax, p[2]);
    SetPlainSurface(d, colours, kEdge);
    d.ResetExtents = 0;
    d.Zoomed = 0, d.ManualScaleFlags = 0;
    d.LightingLevel = 0;
    d.SymbolType[1] = 0;
    nodes_ = nodes;
  }

  // A square pyramid: base corners at z 0 over [0, 10] x [0, 10], apex (5, 5, 5).
  void Pyramid() {
    Mesh({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 5}}, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}});
  }

  static bool Paint(PixelCanvas &canvas) { return PaintDocument(canvas); }

  // The box of the view: the data's.
  ViewBox Box() const {
    ViewBox box{{1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}};
    for (const Point3 &n : nodes_)
      for (int k = 0; k < 3; ++k) box.lo[k] = std::min(box.lo[k], n[k]), box.hi[k] = std::max(box.hi[k], n[k]);
    return box;
  }
  // Device point of a data point: the projected box (its eight corners) centred in the plot area.
  void Device(const Point3 &p, double &x, double &y) const {
    const PlotDocument &d = *g_DocTable[1];
    const ViewBox box = Box();
    DevicePoint(d, box, FitBox(d, box), p[0], p[1], p[2], x, y);
  }
  COLORREF At(const PixelCanvas &canvas, const Point3 &p) const {
    double x, y;
    Device(p, x, y);
    return canvas.at(Nearest(x), Nearest(y));
  }

  std::vector<Point3> nodes_;
};

#endif
