/*
 * Strokes the cell borders or triangle edges and the grid lines at the ticks onto the target.
 * kv_DrawContourGrid reads two bits of ContourGrid, chooses the clip region and hands a drawing
 * function to WithPen, which owns the pen for that one call. The flag for the second drawing
 * travels through to the drawing functions, where it decides between clamped and clipped
 * coordinates and which number format the ticks are asked for with.
 */
#include "contourplot/grid_borders.h"

#include <algorithm>
#include <cmath>

#include "contourplot/contour_axes.h"
#include "contourplot/contour_pens.h"

inline namespace kv_contourplot {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

int Px(const ContourContext &c, double x) { return kv_ClampedPlotCoordinate(c.pxExact(x)); }
int Py(const ContourContext &c, double y) { return kv_ClampedPlotCoordinate(c.pyExact(y)); }

void Line(HDC dc, int xa, int ya, int xb, int yb) {
  MoveToEx(dc, xa, ya, nullptr);
  LineTo(dc, xb, yb);
}

// Nodes count from 1, so node i lies (i - 1) cells from the grid's minimum: from 0 to 10 in 5
// cells, dx is 2 and node 3 lies at 4. GridNx and GridNy must be at least 1, which the caller
// checks, as both are divisors.
void CellBorders(const ContourContext &c, bool second) {
  const PlotDocument &d = c.doc;
  const double dx = (d.GridXMax - d.GridXMin) / d.GridNx, dy = (d.GridYMax - d.GridYMin) / d.GridNy;
  const int L = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX0]), R = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX1]),
            B = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY0]), T = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY1]);
  // In the first drawing no clip region is selected for these lines, so nodes outside the plot are
  // pulled onto its edge; in the second they keep their place and the region cuts them.
  auto cx = [&](int x) { return second ? x : std::max(L, std::min(R, x)); };
  auto cy = [&](int y) { return second ? y : std::max(T, std::min(B, y)); };
  auto X = [&](int i) { return d.GridXMin + (i - 1) * dx; };
  auto Y = [&](int j) { return d.GridYMin + (j - 1) * dy; };
  // Upright borders need at least three shown nodes across; a single column of cells gets none.
  if (c.nodeIHi - c.nodeILo > 1 && c.nodeJHi >= c.nodeJLo) {
    const int ya = cy(Py(c, Y(c.nodeJLo))), yb = cy(Py(c, Y(c.nodeJHi)));
    for (int i = c.nodeILo; i <= c.nodeIHi; ++i) Line(c.target, cx(Px(c, X(i))), ya, cx(Px(c, X(i))), yb);
  }
  if (c.nodeJHi - c.nodeJLo > 1 && c.nodeIHi >= c.nodeILo) {
    const int xa = cx(Px(c, X(c.nodeILo))), xb = cx(Px(c, X(c.nodeIHi)));
    for (int j = c.nodeJLo; j <= c.nodeJHi; ++j) Line(c.target, xa, cy(Py(c, Y(j))), xb, cy(Py(c, Y(j))));
  }
}

void TriangleEdges(const ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.PointData == nullptr || d.TriangleData == nullptr) return;
  auto coordinate = [&](int node, int k, int logBit) {
    // Each node takes valuesPerNode numbers in a row and nodes count from 1: with four values a
    // node, the Y of node 3 is at 2 * 4 + 1 = 9.
    const double v = d.PointData[static_cast<long long>(node - 1) * c.valuesPerNode + k];
    return (d.LogFlags3D & logBit) != 0 ? std::log10(v) : v;
  };
  for (int t = 0; t < d.NumTriangles; ++t) {
    POINT p[4];
    for (int k = 0; k < 3; ++k) {
      const int node = d.TriangleData[t].Node[k];
      if (node < 1 || node > d.NumNodes) return;
      p[k] = {Px(c, coordinate(node, 0, 0x100)), Py(c, coordinate(node, 1, 0x200))};
    }
    // Polyline does not close a figure, so the first corner is repeated.
    p[3] = p[0];
    Polyline(c.target, p, 4);
  }
}

void GridLines(const ContourContext &c, bool second) {
  const PlotDocument &d = c.doc;
  const int L = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX0]), R = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kX1]),
            B = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY0]), T = kv_ClampedPlotCoordinate(d.Drawn.PlotRect[kY1]);
  for (bool x : {true, false}) {
    const double low = x ? c.axisXLow : c.axisYLow, high = x ? c.axisXHigh : c.axisYHigh;
    const double step = x ? c.xTickStep : c.yTickStep, shownMax = x ? c.shownXMax : c.shownYMax;
    const int format = second ? (x ? d.NumberFormatX : d.NumberFormatY) : 0;
    for (double v : kv_ContourTickValues(low, high, step, format)) {
      // Only the upper end is tested here; the lower end rests on the range the ticks are made
      // from.
      if (v > shownMax) continue;
      if (x)
        Line(c.target, Px(c, v), B, Px(c, v), T);
      else
        Line(c.target, L, Py(c, v), R, Py(c, v));
    }
  }
}

// A selected pen cannot be deleted, so the stock pen replaces it first; the target is therefore
// left with BLACK_PEN, not with the pen it had before. Since draw is a plain function pointer, a
// lambda passed here cannot capture.
void WithPen(const ContourContext &c, int width, int colour, void (*draw)(const ContourContext &, bool), bool second) {
  HPEN pen = CreatePen(PS_SOLID, width, static_cast<COLORREF>(colour));
  SelectObject(c.target, pen);
  draw(c, second);
  SelectObject(c.target, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

}  // namespace

void kv_DrawContourGrid(ContourContext &c, bool second) {
  const PlotDocument &d = c.doc;
  if ((d.ContourGrid & 1) != 0) {
    if (c.mesh) {
      // Triangle edges are not clamped to the plot as cell borders are, so both drawings need the
      // region.
      if (c.plotClipRegion != nullptr) SelectClipRgn(c.target, c.plotClipRegion);
      WithPen(
          c, 1, d.BorderColor, [](const ContourContext &cc, bool) { TriangleEdges(cc); }, second);
    } else if (d.GridNx >= 1 && d.GridNy >= 1) {
      if (second && c.plotClipRegion != nullptr) SelectClipRgn(c.target, c.plotClipRegion);
      WithPen(c, kv_ContourPenWidth(c, 0), d.BorderColor, CellBorders, second);
    }
  }
  if ((d.ContourGrid & 2) != 0) {
    if (second && c.plotClipRegion != nullptr) SelectClipRgn(c.target, c.plotClipRegion);
    WithPen(c, std::max(1, kv_ContourPenWidth(c, d.MajorGridLineWidth)), d.GridColor, GridLines, second);
  }
  // The first drawing of a mesh gives the output region back; after the second the plot region
  // stays selected.
  if (c.mesh && !second && c.outputClipRegion != nullptr) SelectClipRgn(c.target, c.outputClipRegion);
}

}  // namespace kv_contourplot
