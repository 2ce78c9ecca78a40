/*
 * Prepares the state shared by both mesh views in two stages. Set-up settles the levels, lighting
 * mode and displayed box, then projects every node once into a common array and gathers the page
 * bounds. The second stage, run after the page has been fitted to those bounds, turns the
 * projected nodes into one device-space record per triangle, then completes the lighting and the
 * side walls. Triangles with a corner outside the box or an invalid node number stay hidden.
 */
#include "meshview/mesh_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

#include "contour/contour_levels.h"
#include "meshview/mesh_light.h"
#include "support/output_kind.h"
#include "pageparts/box_setup.h"
#include "view3d/level_index.h"
#include "view3d/projection.h"

inline namespace kv_meshview {

namespace {

void SetUpLevels(MeshView &v) {
  Page3D &page = v.page;
  const PlotDocument &d = page.doc;
  DrawResult &result = page.context.result;
  // With custom levels the bands lie between the levels, so 11 levels give 10 bands. The clamp
  // below keeps at least one band when that leaves 0.
  page.bands = d.NumLevels - (d.CustomLevels != 0 ? 1 : 0);
  if (d.ResetExtents != 0) kv_ContourLevelRange(d, page.bands, result.Settled.ContourLow, result.Settled.ContourHigh);
  page.bands = std::clamp(page.bands, 1, kMaxContourLevels);
  kv_SettleLevelRange(page);
}

int LightingMode(const MeshView &v) {
  const PlotDocument &d = v.page.doc;
  if (!v.shaded || d.ContourMethod == 3) return 0;
  // Displays with 8 or fewer bits per pixel get no lighting; other output devices are not asked.
  if (v.page.context.device.Display() && GetDeviceCaps(v.page.target, BITSPIXEL) < 9) return 0;
  return d.Lighting == 1 || d.Lighting == 2 ? d.Lighting : 0;
}

// The displayed box: fixed (manual or zoomed) or the range of the nodes, written back.
void SetBox(MeshView &v) {
  const PlotDocument &d = v.page.doc;
  DrawResult &result = v.page.context.result;
  v.fixedBox = d.Zoomed != 0 || d.ManualScaleFlags != 0;
  if (v.fixedBox) {
    // A zoom without manual scaling fixes X and Y only, so Z takes the full data range. XYZV
    // documents contour a fourth value and keep a separate Z range; in the others Z is itself the
    // contoured value.
    if (d.ManualScaleFlags == 0) {
      result.Settled.ExtentZLow = d.DocumentKind == kKindXYZV ? d.DataZMin : d.DataMin;
      result.Settled.ExtentZHigh = d.DocumentKind == kKindXYZV ? d.DataZMax : d.DataMax;
    }
  } else {
    double lo[3], hi[3];
    // The limits start inverted so that the first node replaces both.
    for (int k = 0; k < 3; ++k) lo[k] = std::numeric_limits<double>::max(), hi[k] = -lo[k];
    for (int n = 1; n <= d.NumNodes; ++n)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v.node(n)[k]), hi[k] = std::max(hi[k], v.node(n)[k]);
    const double span = hi[2] - lo[2];
    // Also catches a range that is tiny beside its values: a top of 1000 with a span of 1.0e-6 is
    // below 1.0e-5 and is widened. A flat Z of -4 becomes -6..-2.
    if (span == 0 || std::fabs(hi[2]) * 1.0e-8 > span) {
      // Widened by half the value's size, so that negative values keep zmin below zmax.
      if (lo[2] != 0)
        lo[2] -= 0.5 * std::fabs(lo[2]), hi[2] += 0.5 * std::fabs(hi[2]);
      else
        lo[2] = -1, hi[2] = 1;
    }
    result.Settled.ExtentXLow = lo[0], result.Settled.ExtentXHigh = hi[0];
    result.Settled.ExtentYLow[1] = lo[1], result.Settled.ExtentYHigh[1] = hi[1];
    result.Settled.ExtentZLow = lo[2], result.Settled.ExtentZHigh = hi[2];
  }
  v.boxFloorZ = d.Settled.ExtentZLow;
  v.page.zlo = d.Settled.ExtentZLow, v.page.zhi = d.Settled.ExtentZHigh;
}

bool Allocate(MeshView &v) {
  const PlotDocument &d = v.page.doc;
  try {
    // Three values per node: screen x, screen y and depth.
    v.projected.assign(static_cast<size_t>(d.NumNodes) * 3, 0.0);
    v.triangles.assign(static_cast<size_t>(d.NumTriangles), ScreenTriangle{});
  } catch (const std::bad_alloc &) {
    v.projected = {}, v.triangles = {};
    kv_DrawFailure(v.page.context, "Insufficient memory!");
    return false;
  }
  return true;
}

bool HasMesh(const MeshView &v) {
  const PlotDocument &d = v.page.doc;
  // Later steps read both arrays without testing the pointers, so this must pass before anything
  // else runs.
  if (d.NumNodes >= 3 && d.NumTriangles >= 1 && d.PointData != nullptr && d.TriangleData != nullptr) return true;
  char text[96];
  std::snprintf(text, sizeof text, "Document %d has no triangle mesh to draw in 3D", v.page.context.document);
  kv_LoggedDrawFailure(v.page.context, text);
  return false;
}

void Widen(Page3D &page, double px, double py) {
  page.pxMin = std::min(page.pxMin, px), page.pxMax = std::max(page.pxMax, px);
  page.pyMin = std::min(page.pyMin, py), page.pyMax = std::max(page.pyMax, py);
}

// Projects the nodes and gives the bounds of the nodes, or of the box corners when the box is fixed.
void Project(MeshView &v, double bounds[4]) {
  Page3D &page = v.page;
  const PlotDocument &d = page.doc;
  // The nodes are projected even when the box is fixed, because the triangle records take their
  // corners from this array.
  for (int n = 1; n <= d.NumNodes; ++n) {
    const double *p = v.node(n);
    kv_Project3D(page.view, page.fx * p[0], page.fy * p[1], page.fz * p[2],
                 &v.projected[static_cast<size_t>(n - 1) * 3]);
  }
  // The order is x low, x high, y low, y high, again starting inverted.
  bounds[0] = bounds[2] = std::numeric_limits<double>::max();
  bounds[1] = bounds[3] = -bounds[0];
  auto widen = [&](const double *q) {
    bounds[0] = std::min(bounds[0], q[0]), bounds[1] = std::max(bounds[1], q[0]);
    bounds[2] = std::min(bounds[2], q[1]), bounds[3] = std::max(bounds[3], q[1]);
  };
  if (!v.fixedBox) {
    for (int n = 0; n < d.NumNodes; ++n) widen(&v.projected[static_cast<size_t>(n) * 3]);
    return;
  }
  for (const auto &corner : kv_ProjectedBoxCorners(page)) widen(corner.data());
}

double LevelOf(const MeshView &v, double value) {
  const PlotDocument &d = v.page.doc;
  if (d.CustomLevels != 0) return kv_LevelIndexOfValue(d, value);
  // For evenly spaced levels the index is linear in the value: low 10, step 5 and value 22 give
  // 2.4. The clamp bounds values far outside the levels.
  return std::clamp((value - v.page.levelLow) / v.page.levelStep, -32768.0, 32767.0);
}

}  // namespace

void kv_PlaneOverCorners(const ScreenTriangle &t, const double v[3], double plane[4]) {
  const double dxa = t.DeviceX[0] - t.DeviceX[1], dxb = t.DeviceX[2] - t.DeviceX[1];
  const double dya = t.DeviceY[0] - t.DeviceY[1], dyb = t.DeviceY[2] - t.DeviceY[1];
  const double dva = v[0] - v[1], dvb = v[2] - v[1];
  // The cross product of the two edges leaving corner 1. Corners (1,0), (0,0), (0,1) carrying 1,
  // 0, 0 give (-1, 0, 1) before scaling, which is the plane v = x. The third component is zero
  // when the corners are collinear on screen, so users must test it before dividing by it.
  double n[3] = {dya * dvb - dva * dyb, dva * dxb - dvb * dxa, dyb * dxa - dya * dxb};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (double &c : n) c = length > 0 ? c / length : 0;
  plane[0] = n[0], plane[1] = n[1], plane[2] = n[2];
  plane[3] = n[0] * t.DeviceX[0] + n[1] * t.DeviceY[0] + n[2] * v[0];
}

// Device corners and depths must be filled in first. The Y limits stored here give the rows that
// kv_FillScreenTriangle scans.
void kv_SetDepthPlane(ScreenTriangle &t) {
  double plane[4];
  kv_PlaneOverCorners(t, t.Depth, plane);
  std::copy(plane, plane + 3, t.Normal);
  t.PlaneConstant = plane[3];
  t.DeviceYMin = std::min({t.DeviceY[0], t.DeviceY[1], t.DeviceY[2]});
  t.DeviceYMax = std::max({t.DeviceY[0], t.DeviceY[1], t.DeviceY[2]});
  t.DepthMin = std::min({t.Depth[0], t.Depth[1], t.Depth[2]});
  t.DepthMax = std::max({t.Depth[0], t.Depth[1], t.Depth[2]});
}

bool kv_SetUpMeshView(MeshView &v) {
  Page3D &page = v.page;
  const PlotDocument &d = page.doc;
  if (!HasMesh(v)) return false;
  SetUpLevels(v);
  v.lighting = LightingMode(v);
  v.drawFlags = d.ContourGrid;
  // When neither of the two low bits is chosen for this method, the shaded view falls back to tick
  // lines and the wireframe to triangle edges.
  if (d.ContourMethod == 3 && (d.ContourGrid & 3) == 0) v.drawFlags = v.shaded ? 2 : 1;
  // Must be set before any node is read, because node() uses it as the stride through the point
  // data.
  v.valuesPerNode = d.DocumentKind == kKindXYZV ? 4 : 3;
  if (!Allocate(v)) return false;
  page.fx = kv_ViewScaleFactor(d.ScaleFactorX);
  page.fy = kv_ViewScaleFactor(d.ScaleFactorY);
  page.fz = kv_ViewScaleFactor(d.ScaleFactorZ);
  // The box comes before the projection, which chooses between node and box-corner bounds by
  // fixedBox, and before the boundary search, which tests nodes against the extents.
  SetBox(v);
  page.view = kv_View3D(page.context.doc);
  if (v.lighting != 0) kv_SetLightDirection(v);
  double bounds[4];
  Project(v, bounds);
  // The list stays empty when sides are not wanted, and that alone keeps kv_MakeScreenTriangles
  // from building walls.
  if (v.shaded && d.DrawSides != 0) kv_FindBoundaryEdges(v);
  kv_CheckTicks(page, d.Settled.ExtentXHigh - d.Settled.ExtentXLow, d.Settled.ExtentYHigh[1] - d.Settled.ExtentYLow[1],
                d.Settled.ExtentZHigh - d.Settled.ExtentZLow);
  // The walls are seen whether or not they are drawn; the view takes them in with the nodes (or box corners).
  kv_SetUpBox(page, 0, 0);
  // Two opposite corners of the bounds are enough to extend all four page limits.
  Widen(page, bounds[0], bounds[2]);
  Widen(page, bounds[1], bounds[3]);
  return true;
}

void kv_MakeScreenTriangles(MeshView &v, bool tolerance) {
  const PlotDocument &d = v.page.doc;
  // A span of 200 allows 0.0002 on either side, so rounding does not hide a triangle whose node
  // sits on the box limit.
  const double tx = tolerance ? (d.Settled.ExtentXHigh - d.Settled.ExtentXLow) * 1.0e-6 : 0;
  const double ty = tolerance ? (d.Settled.ExtentYHigh[1] - d.Settled.ExtentYLow[1]) * 1.0e-6 : 0;
  const bool levels = v.shaded, custom = d.CustomLevels != 0;
  for (int m = 1; m <= d.NumTriangles; ++m) {
    ScreenTriangle &t = v.triangles[static_cast<size_t>(m - 1)];
    // Hidden is set before the checks, so leaving early for a bad node or an outside corner needs
    // no further marking.
    t.Hidden = 1;
    const MeshTriangle &tri = d.TriangleData[m - 1];
    bool inside = true;
    for (int c = 0; c < 3 && inside; ++c) {
      const int n = tri.Node[c];
      if (n < 1 || n > d.NumNodes) {
        inside = false;
        break;
      }
      const double *p = v.node(n);
      inside = p[0] >= d.Settled.ExtentXLow - tx && p[0] <= d.Settled.ExtentXHigh + tx &&
               p[1] >= d.Settled.ExtentYLow[1] - ty && p[1] <= d.Settled.ExtentYHigh[1] + ty;
    }
    if (!inside) continue;
    t.Hidden = 0;
    double values[3];
    for (int c = 0; c < 3; ++c) {
      const int n = tri.Node[c];
      v.toDevice(&v.projected[static_cast<size_t>(n - 1) * 3], t.DeviceX[c], t.DeviceY[c]);
      t.Depth[c] = v.projected[static_cast<size_t>(n - 1) * 3 + 2];
      t.ZValue[c] = v.node(n)[2];
      if (levels) {
        t.LevelIndex[c] = LevelOf(v, v.contoured(n));
        // An evenly spaced level index can be interpolated directly. Custom levels need not be
        // evenly spaced, so the plane carries the value itself.
        values[c] = custom ? v.contoured(n) : t.LevelIndex[c];
      }
    }
    kv_SetDepthPlane(t);
    if (levels) kv_PlaneOverCorners(t, values, t.ValuePlane);
    t.ZMin = std::min({t.ZValue[0], t.ZValue[1], t.ZValue[2]});
    t.ZMax = std::max({t.ZValue[0], t.ZValue[1], t.ZValue[2]});
    if (v.lighting != 0) kv_TriangleIntensity(v, m);
  }
  // This waits for the whole loop because it needs the largest intensity and, for interpolated
  // lighting, the device corners of all visible triangles.
  if (v.lighting != 0) kv_FinishIntensities(v);
  if (!v.boundary.empty()) kv_MakeSideTriangles(v);
}

}  // namespace kv_meshview
