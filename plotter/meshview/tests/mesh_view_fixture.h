// Scattered-points documents drawn by the mesh views, and where the rules put a data point on the device.
#ifndef KORVEX_MESHVIEW_TESTS_MESH_VIEW_FIXTURE_H
#define KORVEX_MESHVIEW_TESTS_MESH_VIEW_FIXTURE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mesh_fixture.h"
#include "painter/draw_to_dc.h"
#include "pixel_canvas.h"

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };  // PlotRect's sides

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kEdge = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(200, 200, 200);
constexpr COLORREF kBlue = RGB(0, 0, 230);

inline int Nearest(double v) { return static_cast<int>(v >= 0 ? std::floor(v + 0.5) : -std::floor(-v + 0.5)); }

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
    d.View3D = 1;
    d.DataMin = 1e300, d.DataMax = -1e300;
    for (const Point3 &p : nodes) d.DataMin = std::min(d.DataMin, p[2]), d.DataMax = std::max(d.DataMax, p[2]);
    d.ContourMethod = 0;
    d.ContourColorScheme = 2;
    d.NumUserColors = static_cast<int>(colours.size());
    for (size_t k = 0; k < colours.size(); ++k) d.CustomColors[k] = static_cast<int32_t>(colours[k]);
    d.NumLevels = static_cast<int>(colours.size());
    d.CustomLevels = 0;
    d.ResetExtents = 0;
    d.ContourLow = d.DataMin, d.ContourHigh = d.DataMax;
    d.Contour3DAxes = 0;
    d.ShowLegend = 0;
    d.ShowXYZKey = 0;
    d.bkPlotColor = -1, d.bkColor = -1;
    d.ScaleFactorX = d.ScaleFactorY = d.ScaleFactorZ = 1;
    d.Perspective = 0;
    d.Zoomed = 0, d.ManualScaleFlags = 0;
    d.BorderColor = static_cast<int32_t>(kEdge);
    d.ContourGrid = 0;
    d.DrawSides = 0;
    d.Lighting = 0;
    d.LightingLevel = 0;
    d.SymbolType[1] = 0;
    d.TickMethod = 0;
    nodes_ = nodes;
  }

  // A square pyramid: base corners at z 0 over [0, 10] x [0, 10], apex (5, 5, 5).
  void Pyramid() {
    Mesh({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 5}}, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}});
  }

  bool Paint(PixelCanvas &canvas) {
    HDC dc = canvas.dc();
    return kv_DrawDocumentToDC(
        kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width(), canvas.height()}, DrawPurpose::Window));
  }

  // The parallel projection of the rules about the centre of the data box.
  void Project(const Point3 &p, double &px, double &py) const {
    const PlotDocument &d = *g_DocTable[1];
    const double a = d.Azimuth * M_PI / 180, e = d.Elevation * M_PI / 180;
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (const Point3 &n : nodes_)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], n[k]), hi[k] = std::max(hi[k], n[k]);
    const double dx = p[0] - (lo[0] + hi[0]) / 2, dy = p[1] - (lo[1] + hi[1]) / 2, dz = p[2] - (lo[2] + hi[2]) / 2;
    const double r = dx * std::cos(a) + dy * std::sin(a), v = dy * std::cos(a) - dx * std::sin(a);
    px = -v, py = r * std::sin(e) + dz * std::cos(e);
  }

  // Device point of a data point: the projected box (its eight corners) centred in the plot area.
  void Device(const Point3 &p, double &x, double &y) const {
    const PlotDocument &d = *g_DocTable[1];
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (const Point3 &n : nodes_)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], n[k]), hi[k] = std::max(hi[k], n[k]);
    double pxMin = 1e300, pxMax = -1e300, pyMin = 1e300, pyMax = -1e300;
    for (double cx : {lo[0], hi[0]})
      for (double cy : {lo[1], hi[1]})
        for (double cz : {lo[2], hi[2]}) {
          double px, py;
          Project({cx, cy, cz}, px, py);
          pxMin = std::min(pxMin, px), pxMax = std::max(pxMax, px);
          pyMin = std::min(pyMin, py), pyMax = std::max(pyMax, py);
        }
    const double *r = d.PlotRect;
    const double s =
        std::min(std::fabs((r[kX1] - r[kX0]) / (pxMax - pxMin)), std::fabs((r[kY1] - r[kY0]) / (pyMax - pyMin)));
    const int ox = static_cast<int>(std::trunc(r[kX0] + r[kX1] - (pxMax - pxMin) * s)) / 2;
    const int oy = static_cast<int>(std::trunc(r[kY0] + r[kY1] - (pyMax - pyMin) * s)) / 2;
    double px, py;
    Project(p, px, py);
    x = (px - pxMin) * s + ox, y = (pyMax - py) * s + oy;
  }
  COLORREF At(const PixelCanvas &canvas, const Point3 &p) const {
    double x, y;
    Device(p, x, y);
    return canvas.at(Nearest(x), Nearest(y));
  }

  std::vector<Point3> nodes_;
};

#endif
