// Lines of constant X and Y at the tick values laid across the triangles of a mesh view.
#ifndef KORVEX_MESHVIEW_MESH_GRID_LINES_H
#define KORVEX_MESHVIEW_MESH_GRID_LINES_H

#include <algorithm>
#include <vector>

#include "meshview/mesh_view.h"
#include "meshview/mesh_pixels.h"

struct MeshGridTicks {
  std::vector<double> x, y;
};

// The X and Y line values of the floor's tick sequences.
MeshGridTicks kv_MeshGridTicks(const MeshView &view);

// Whether mesh triangle m (from 1) is drawn: not hidden and meeting the displayed Z range.
bool kv_MeshTriangleDrawable(const MeshView &view, int m);

// The part of the line where axis (0 X, 1 Y) equals t inside triangle m: an edge lying on the line, else the first
// two edge crossings in the order 1-2, 2-3, 3-1 (device points rounded). False with fewer than two ends.
bool kv_GridChord(const MeshView &view, int m, int axis, double t, DepthPoint ends[2]);

// Calls draw(m, a, b) for every chord of every drawable triangle, the X lines of a triangle before its Y lines. A
// triangle naming a node the document does not have is reported and skipped.
// Whether the three node numbers of mesh triangle m lie in 1..NumNodes; a log line names the triangle when not.
bool kv_MeshNodesValid(const MeshView &view, int m);

template <class Draw>
void kv_ForEachGridChord(const MeshView &view, const MeshGridTicks &ticks, Draw draw) {
  const PlotDocument &d = view.page.doc;
  for (int m = 1; m <= d.NumTriangles; ++m) {
    if (!kv_MeshNodesValid(view, m) || !kv_MeshTriangleDrawable(view, m)) continue;
    for (int axis = 0; axis < 2; ++axis) {
      const int32_t *k = d.TriangleData[m - 1].Node;
      const double a = view.node(k[0])[axis], b = view.node(k[1])[axis], c = view.node(k[2])[axis];
      const double lo = std::min({a, b, c}), hi = std::max({a, b, c});
      const std::vector<double> &values = axis == 0 ? ticks.x : ticks.y;
      for (auto it = std::lower_bound(values.begin(), values.end(), lo); it != values.end() && *it <= hi; ++it) {
        DepthPoint ends[2];
        if (kv_GridChord(view, m, axis, *it, ends)) draw(m, ends[0], ends[1]);
      }
    }
  }
}

#endif
