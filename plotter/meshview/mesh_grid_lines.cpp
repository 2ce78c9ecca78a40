/*
 * Cuts lines of constant X or Y into the pieces that cross single mesh triangles, each end given
 * as a rounded device pixel with depth and data Z. The crossing is solved on the raw node
 * coordinates, and its ends are then interpolated from the triangle's device-space record, so
 * those records must be made first. Node numbers have to be checked before a chord is asked for,
 * because they index the point data directly.
 */
#include "meshview/mesh_grid_lines.h"

#include <cstdio>

#include "axes/calendar_steps.h"
#include "pageparts/surface_ticks.h"

inline namespace kv_meshview {

namespace {

int32_t NextMonth(double, int32_t serial) { return kv_NextMonthTick(serial); }

DepthPoint CornerPoint(const ScreenTriangle &t, int c) {
  return DepthPoint{kv_Nearest(t.DeviceX[c]), kv_Nearest(t.DeviceY[c]), t.Depth[c], t.ZValue[c]};
}

}  // namespace

MeshGridTicks kv_MeshGridTicks(const MeshView &v) {
  return MeshGridTicks{kv_SurfaceLineTicks(v.page, 0, NextMonth), kv_SurfaceLineTicks(v.page, 1, NextMonth)};
}

bool kv_MeshTriangleDrawable(const MeshView &v, int m) {
  const ScreenTriangle &t = v.triangles[static_cast<size_t>(m - 1)];
  // Hidden is tested first because a hidden record has no Z range filled in. A triangle that only
  // touches a limit of the range still counts as drawable.
  return t.Hidden == 0 && t.ZMin <= v.page.doc.Settled.ExtentZHigh && t.ZMax >= v.page.doc.Settled.ExtentZLow;
}

bool kv_MeshNodesValid(const MeshView &v, int m) {
  const PlotDocument &d = v.page.doc;
  const int32_t *k = d.TriangleData[m - 1].Node;
  if (k[0] >= 1 && k[0] <= d.NumNodes && k[1] >= 1 && k[1] <= d.NumNodes && k[2] >= 1 && k[2] <= d.NumNodes)
    return true;
  char text[128];
  std::snprintf(text, sizeof text, "For Tri %d, k1=%d, k2=%d, k3=%d, but NumNodes=%d", m, k[0], k[1], k[2], d.NumNodes);
  winport_log("%s", text);
  return false;
}

bool kv_GridChord(const MeshView &v, int m, int axis, double t, DepthPoint ends[2]) {
  const ScreenTriangle &s = v.triangles[static_cast<size_t>(m - 1)];
  const int32_t *k = v.page.doc.TriangleData[m - 1].Node;
  const double a[3] = {v.node(k[0])[axis], v.node(k[1])[axis], v.node(k[2])[axis]};
  for (int e = 0; e < 3; ++e) {
    const int p = e, q = (e + 1) % 3;
    // An edge lying exactly on the line is returned whole, from its own corners. If all three
    // corners lie on it, edge 1-2 is the answer.
    if (t == a[p] && t == a[q]) {
      ends[0] = CornerPoint(s, p), ends[1] = CornerPoint(s, q);
      return true;
    }
  }
  // A line through one corner meets the two edges at that corner there: it counts once, so the chord runs on to
  // the opposite edge.
  int found = 0, firstCorner = -1;
  for (int e = 0; e < 3 && found < 2; ++e) {
    const int p = e, q = (e + 1) % 3;
    if (a[p] == a[q] || t < std::min(a[p], a[q]) || t > std::max(a[p], a[q])) continue;
    const double f = (t - a[p]) / (a[q] - a[p]);
    // Corner values 0, 5, 10 with t = 5: edge 1-2 gives f = 1 at the second corner, edge 2-3 gives
    // f = 0 at the same corner and is skipped, and edge 3-1 gives f = 0.5 as the second end.
    const int corner = f == 0 ? p : f == 1 ? q : -1;
    if (found == 1 && corner >= 0 && corner == firstCorner) continue;
    if (found == 0) firstCorner = corner;
    ends[found++] =
        DepthPoint{kv_Nearest(s.DeviceX[p] + f * (s.DeviceX[q] - s.DeviceX[p])),
                   kv_Nearest(s.DeviceY[p] + f * (s.DeviceY[q] - s.DeviceY[p])),
                   s.Depth[p] + f * (s.Depth[q] - s.Depth[p]), s.ZValue[p] + f * (s.ZValue[q] - s.ZValue[p])};
  }
  return found == 2;
}

}  // namespace kv_meshview
