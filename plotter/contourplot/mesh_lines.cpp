/*
 * Draws the contour lines of a triangle mesh by cutting each triangle with each level that its
 * values span. kv_DrawMeshLines serves the label passes: in every pass it offers the middle of
 * each labelled segment as a place for a label, but it strokes the segments only in the last.
 * Corners are cut in axis units, after the logarithm, and turned into pixels afterwards, so a
 * segment is straight on the drawn axes.
 */
#include "contourplot/mesh_lines.h"

#include <algorithm>
#include <cmath>

#include "contourplot/contour_labels.h"
#include "contourplot/contour_lines.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"

inline namespace kv_contourplot {

// Finds where a level cuts a triangle with corners p and values u. The result is an edge lying on
// the level, the line between two crossed edges, or the line from a crossed edge to the opposite
// node. A triangle wholly on the level, or touching it at one node only, gives false, and out may
// then be partly written.
bool kv_TriangleSegment(const double p[3][2], const double u[3], double level, double out[2][2]) {
  if (u[0] == level && u[1] == level && u[2] == level) return false;
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  // An edge on the level is returned whole; two triangles that share it both return it.
  for (const auto &e : pairs)
    if (u[e[0]] == level && u[e[1]] == level) {
      for (int k = 0; k < 2; ++k) out[0][k] = p[e[0]][k], out[1][k] = p[e[1]][k];
      return true;
    }
  const int edges[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  int found = 0, lastEdge = -1;
  for (int e = 0; e < 3 && found < 2; ++e) {
    const int a = edges[e][0], b = edges[e][1];
    // Both comparisons are strict, so a node exactly on the level crosses neither of its edges and
    // is not found twice. It also keeps the divisor below from being zero.
    if (!((u[a] < level && u[b] > level) || (u[a] > level && u[b] < level))) continue;
    // From value 2 to value 6, level 3 gives t = 0.25, a quarter of the way along the edge.
    const double t = (level - u[a]) / (u[b] - u[a]);
    for (int k = 0; k < 2; ++k) out[found][k] = p[a][k] + t * (p[b][k] - p[a][k]);
    ++found;
    lastEdge = e;
  }
  if (found == 2) return true;
  if (found == 0) return false;
  // Edge e joins nodes e and (e + 1) % 3. With values 1, 5, 3 and level 3 only edge 0 is crossed,
  // and node (0 + 2) % 3 = 2 is the other end.
  const int opposite = (lastEdge + 2) % 3;  // the node not on the crossed edge
  if (u[opposite] != level) return false;
  out[1][0] = p[opposite][0], out[1][1] = p[opposite][1];
  return true;
}

// The contoured value is the fourth of a node that has four, else the third. The node number is
// not checked here, so callers must do it.
double kv_MeshValue(const ContourContext &c, int node) {
  return c.doc.PointData[static_cast<long long>(node - 1) * c.valuesPerNode + (c.valuesPerNode == 4 ? 3 : 2)];
}

double kv_MeshCoordinate(const ContourContext &c, int node, int axis) {
  const double v = c.doc.PointData[static_cast<long long>(node - 1) * c.valuesPerNode + axis];
  return (c.doc.LogFlags3D & (axis == 0 ? 0x100 : 0x200)) != 0 ? std::log10(v) : v;
}

namespace {

// The caller must have selected the level's pen, which LineTo uses; the end pixel and the smooth
// line take their colours from the level instead.
void DrawSegment(ContourContext &c, const LineLevel &level, const double seg[2][2]) {
  const PlotDocument &d = c.doc;
  const int x1 = kv_TruncatedPlotCoordinate(c.pxExact(seg[0][0])),
            y1 = kv_TruncatedPlotCoordinate(c.pyExact(seg[0][1]));
  const int x2 = kv_TruncatedPlotCoordinate(c.pxExact(seg[1][0])),
            y2 = kv_TruncatedPlotCoordinate(c.pyExact(seg[1][1]));
  if (c.metafile()) {
    kv_PatternMoveTo(c.context, c.target, x1, y1);
    kv_PatternLineTo(c.context, c.target, x2, y2);
  } else if (!c.context.antiAlias) {
    // A width of 0 draws nothing here, though GDI draws a pen of width 0 one pixel wide.
    if ((level.major ? c.majorPenWidth : c.minorPenWidth) > 0) {
      MoveToEx(c.target, x1, y1, nullptr);
      LineTo(c.target, x2, y2);
      // LineTo leaves out its end point, so that pixel is set by itself.
      SetPixel(c.target, x2, y2, level.pointColour);
    }
  } else if ((level.major ? d.LineWidth[1] : d.LineWidth[2]) >= 0) {
    kv_DrawAAThickLine(c.target, x1, y1, x2, y2, level.smoothColour, level.major ? c.majorPenWidth : c.minorPenWidth);
  }
}

}  // namespace

void kv_DrawMeshLines(ContourContext &c) {
  const PlotDocument &d = c.doc;
  if (d.PointData == nullptr || d.TriangleData == nullptr) return;
  const bool last = c.labelPass == c.labelPassCount;
  for (int t = 0; t < d.NumTriangles; ++t) {
    const int *node = d.TriangleData[t].Node;
    if (std::any_of(node, node + 3, [&](int n) { return n < 1 || n > d.NumNodes; })) continue;
    // The stored coordinates are kept for the test against the extents; p holds those with the
    // logarithm taken, for the cutting.
    double raw[3][2], p[3][2], u[3];
    for (int k = 0; k < 3; ++k) {
      raw[k][0] = d.PointData[static_cast<long long>(node[k] - 1) * c.valuesPerNode];
      raw[k][1] = d.PointData[static_cast<long long>(node[k] - 1) * c.valuesPerNode + 1];
      p[k][0] = kv_MeshCoordinate(c, node[k], 0), p[k][1] = kv_MeshCoordinate(c, node[k], 1);
      u[k] = kv_MeshValue(c, node[k]);
    }
    const double xLo = std::min({raw[0][0], raw[1][0], raw[2][0]}), xHi = std::max({raw[0][0], raw[1][0], raw[2][0]});
    const double yLo = std::min({raw[0][1], raw[1][1], raw[2][1]}), yHi = std::max({raw[0][1], raw[1][1], raw[2][1]});
    if (xLo > d.Settled.ExtentXHigh || xHi < d.Settled.ExtentXLow || yLo > d.Settled.ExtentYHigh[1] ||
        yHi < d.Settled.ExtentYLow[1])
      continue;
    // Here the lowest and highest bands do not count: with 6 levels, a triangle is kept only if
    // some corner has an index from 1 to 4.
    if (c.equalEndColors) {
      auto inner = [&](double v) {
        const int q = kv_ClampedPlotCoordinate((v - c.levelLow) / c.contourInterval);
        return q >= 1 && q <= c.levelCount - 2;
      };
      if (!inner(u[0]) && !inner(u[1]) && !inner(u[2])) continue;
    }
    const double uMin = std::min({u[0], u[1], u[2]}), uMax = std::max({u[0], u[1], u[2]});
    for (int k = c.levelCount; k >= 1; --k) {
      const LineLevel level = kv_LineLevel(c, k);
      const double L = level.value;
      if (!(d.DataMin - 1 <= L && L <= d.DataMax + 1)) continue;
      // The Z extents limit the levels only where Z is the contoured value, not when a fourth
      // value is.
      if (c.valuesPerNode == 3 && !(d.Settled.ExtentZLow <= L && L <= d.Settled.ExtentZHigh)) continue;
      // A level outside the range of the three values cannot cut the triangle, so the cutting is
      // spared.
      if (!(uMin <= L && L <= uMax)) continue;
      double seg[2][2];
      if (!kv_TriangleSegment(p, u, L, seg)) continue;
      if (last) {
        // Method 6 draws all levels with the pens at index -1; the other methods repeat the
        // palette when there are more levels than colours.
        SelectObject(c.target,
                     d.ContourMethod == 6 ? c.pen(-1, level.major) : c.pen((k - 1) % c.numPaletteColors, level.major));
        DrawSegment(c, level, seg);
      }
      if (level.labelled) {
        const double xa = c.pxExact(seg[0][0]), ya = c.pyExact(seg[0][1]);
        const double xb = c.pxExact(seg[1][0]), yb = c.pyExact(seg[1][1]);
        const int x1 = kv_TruncatedPlotCoordinate(xa), y1 = kv_TruncatedPlotCoordinate(ya);
        const int x2 = kv_TruncatedPlotCoordinate(xb), y2 = kv_TruncatedPlotCoordinate(yb);
        // The position is in whole pixels, but the direction comes from the exact coordinates, as
        // truncation would turn a short segment noticeably.
        kv_OfferContourLabel(c, k, (x1 + x2) / 2, (y1 + y2) / 2, xb - xa, yb - ya);
      }
    }
  }
}

}  // namespace kv_contourplot
