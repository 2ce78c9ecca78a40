/*
 * Prepares everything a surface drawing needs before its first cell: level bands, displayed
 * limits, the window of nodes to draw and their projections. kv_BeginGridPage must run first,
 * since the window depends on its node counts and the projection on its scale factors. The
 * projections live in one global memory block held by SurfaceGrid, from kv_ProjectGridNodes until
 * kv_EndGridPage frees it.
 */
#include "surface3d/surface_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "contour/contour_levels.h"
#include "pageparts/box_setup.h"
#include "pageparts/box_frame.h"
#include "pageparts/page_frame.h"
#include "view3d/projection.h"

inline namespace kv_surface3d {

namespace {

// First and last node of the window along one axis for the displayed limits.
void Window(double lo, double hi, double origin, double step, int count, int &first, int &last, double &first_at) {
  // Node numbers start at 1, and the window is widened outward to enclose the limits. With origin
  // 0, step 1 and 11 nodes, limits 2.5 to 6.5 give nodes 3 to 8, at 2 to 7. The clamp comes before
  // the cast because converting a double beyond the range of int is undefined.
  first = std::max(1, static_cast<int>(std::trunc(std::clamp((lo - origin) / step + 1, -1e9, 1e9))));
  last = std::min(count, static_cast<int>(std::trunc(std::clamp((hi - origin) / step + 1, -1e9, 1e9))));
  first_at = (first - 1) * step + origin;
  if (first_at > lo && first >= 2) --first, first_at -= step;
  const double last_at = (last - 1) * step + origin;
  if (!(last_at >= hi) && last < count) ++last;
}

bool AllocateNodes(Page3D &page, SurfaceGrid &g) {
  // The window must not be empty: rows divides the limit that guards the byte count against
  // overflow. GHND zeroes the block, so nodes that are skipped later read as zeros. If the lock
  // fails, the block stays in nodeBlock for kv_EndGridPage to free.
  const size_t columns = static_cast<size_t>(g.i2 - g.i1 + 1), rows = static_cast<size_t>(g.j2 - g.j1 + 1);
  const size_t limit = std::numeric_limits<size_t>::max() / sizeof(NodeProjection);
  if (columns <= limit / rows) g.nodeBlock = GlobalAlloc(GHND, columns * rows * sizeof(NodeProjection));
  if (g.nodeBlock != nullptr) g.nodes = static_cast<NodeProjection *>(GlobalLock(g.nodeBlock));
  if (g.nodes != nullptr) return true;
  kv_DrawFailure(page.context, "Insufficient memory!");
  return false;
}

// Whether the custom levels span nothing: their first and last value are one.
bool CustomLevelsSpanNothing(const PlotDocument &d) {
  return d.ContourLevelValue[1] == d.ContourLevelValue[std::clamp(d.NumLevels, 1, kMaxContourLevels)];
}

// The band count, equal level limits widened for this drawing, the level step. Custom levels that span nothing are
// drawn as even levels.
void SetUpLevels(Page3D &page) {
  const PlotDocument &d = page.doc;
  DrawResult &r = page.result;
  // Custom levels are limits, so five of them enclose four bands.
  page.bands = d.NumLevels - (d.CustomLevels != 0 ? 1 : 0);
  if (d.ResetExtents != 0) kv_ContourLevelRange(d, page.bands, r.Settled.ContourLow, r.Settled.ContourHigh);
  page.bands = std::clamp(page.bands, 1, kMaxContourLevels);
  if (page.customLevels && CustomLevelsSpanNothing(d)) page.customLevels = false;
  if (d.Settled.ContourHigh == d.Settled.ContourLow) page.customLevels = false;
  kv_SettleLevelRange(page);
}

// Displayed limits from the grid and the data when neither zoomed nor manual; equal Z limits widened.
void SetDisplayedLimits(const PlotDocument &d, DrawResult &r, double xlo, double xhi, double ylo, double yhi) {
  if (d.Zoomed == 0 && d.ManualScaleFlags == 0) {
    r.Settled.ExtentXLow = xlo, r.Settled.ExtentXHigh = xhi;
    r.Settled.ExtentYLow[1] = ylo, r.Settled.ExtentYHigh[1] = yhi;
  }
  if (d.ManualScaleFlags == 0) r.Settled.ExtentZLow = d.DataMin, r.Settled.ExtentZHigh = d.DataMax;
  if (r.Settled.ExtentZLow == r.Settled.ExtentZHigh) {
    const double v = r.Settled.ExtentZLow;
    // A flat 4 becomes 2 to 6 and a flat 0 becomes -1 to 1, so the Z range is not zero.
    r.Settled.ExtentZLow = v != 0 ? v - 0.5 * v : -1;
    r.Settled.ExtentZHigh = v != 0 ? v + 0.5 * v : 1;
  }
}

}  // namespace

void kv_SetUpGridWindow(Page3D &page, SurfaceGrid &g) {
  const PlotDocument &d = page.doc;
  if (!page.waterfall) SetUpLevels(page);
  // Must precede the Z range and the window, which are taken from the settled limits it may write.
  SetDisplayedLimits(d, page.result, d.GridXMin, d.GridXMax, d.GridYMin, d.GridYMax);
  g.dx = (d.GridXMax - d.GridXMin) / (g.nx - 1);
  g.dy = (d.GridYMax - d.GridYMin) / (g.ny - 1);
  page.zlo = std::min(d.Settled.ExtentZLow, d.Settled.ExtentZHigh);
  page.zhi = std::max(d.Settled.ExtentZLow, d.Settled.ExtentZHigh);
  g.limited = d.Zoomed != 0 || d.ManualScaleFlags != 0;
  if (g.limited) {
    Window(d.Settled.ExtentXLow, d.Settled.ExtentXHigh, d.GridXMin, g.dx, g.nx, g.i1, g.i2, g.x1);
    Window(d.Settled.ExtentYLow[1], d.Settled.ExtentYHigh[1], d.GridYMin, g.dy, g.ny, g.j1, g.j2, g.y1);
  } else {
    g.i1 = 1, g.i2 = g.nx, g.j1 = 1, g.j2 = g.ny;
    g.x1 = d.GridXMin, g.y1 = d.GridYMin;
    // One unit more each way keeps the lowest and highest nodes strictly inside the Z culling
    // limits.
    page.zlo -= 1, page.zhi += 1;
  }
}

bool kv_SetUpSurfaceView(Page3D &page, SurfaceGrid &g) {
  const PlotDocument &d = page.doc;
  kv_SetUpGridWindow(page, g);
  // Tested before the nodes are allocated, because an empty window would give a count of zero or
  // less.
  if (g.i1 > g.i2 || g.j1 > g.j2) {
    kv_DrawFailure(page.context, "No valid points to plot!");
    return false;
  }
  page.view = kv_View3D(d);
  if (g.lighting != 0) {
    // The light comes from the eye: azimuth 0 with elevation 0 gives (-1, 0, 0), and elevation 90
    // gives (0, 0, 1).
    const double a = page.azimuth * M_PI / 180, e = d.Elevation * M_PI / 180;
    const double l[3] = {-std::cos(e) * std::cos(a), -std::sin(a) * std::cos(e), std::sin(e)};
    const double length = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    for (int k = 0; k < 3; ++k) g.light[k] = l[k] / length;
  }
  bool any = false;
  // The lowest Z is the threshold of SurfaceGrid::Missing, so just the missing nodes are left out;
  // HUGE_VAL means no cut at the top.
  if (!kv_ProjectGridNodes(page, g, -9.999999933815813e36, d.Settled.ExtentZLow, HUGE_VAL, &any)) return false;
  if (!any) {
    kv_DrawFailure(page.context, "No valid points to plot!");
    return false;
  }
  kv_CheckTicks(page, g.X(g.i2) - g.x1, g.Y(g.j2) - g.y1, page.zhi - page.zlo);
  kv_SetUpBox(page, 0, 0);
  return true;
}

bool kv_ProjectGridNodes(Page3D &page, SurfaceGrid &g, double lowest, double floor, double ceiling, bool *any) {
  if (!AllocateNodes(page, g)) return false;
  for (int i = g.i1; i <= g.i2; ++i)
    for (int j = g.j1; j <= g.j2; ++j) {
      const double z = g.Z(i, j);
      // Written as a negation so that NaN is skipped too. A skipped node keeps its zeros, which
      // look like a real projection, so callers must test for missing nodes before using one.
      if (!(z >= lowest)) continue;
      if (any != nullptr) *any = true;
      NodeProjection &n = g.node(i, j);
      double p[3];
      const double x = page.fx * g.X(i), y = page.fy * g.Y(j);
      kv_Project3D(page.view, x, y, page.fz * std::min(z, ceiling), p);
      n.px = p[0], n.py = p[1], n.depth = p[2];
      kv_Project3D(page.view, x, y, page.fz * floor, p);
      n.bx = p[0], n.by = p[1];
    }
  return true;
}

void kv_BeginGridPage(Page3D &page, SurfaceGrid &g) {
  const PlotDocument &d = page.doc;
  page.fx = kv_ViewScaleFactor(d.ScaleFactorX);
  page.fy = kv_ViewScaleFactor(d.ScaleFactorY);
  page.fz = kv_ViewScaleFactor(d.ScaleFactorZ);
  // GridNx and GridNy count cells, and a row of n cells has n + 1 nodes.
  g.nx = d.GridNx + 1, g.ny = d.GridNy + 1;
  g.z = d.GridData;
}

// Also runs after a failed set-up, when there may be no block. References obtained from
// SurfaceGrid::node are invalid afterwards.
void kv_EndGridPage(Page3D &page, SurfaceGrid &g) {
  kv_ReleasePage3D(page);
  if (g.nodeBlock != nullptr) {
    GlobalUnlock(g.nodeBlock);
    GlobalFree(g.nodeBlock);
    g.nodeBlock = nullptr;
    g.nodes = nullptr;
  }
  if (page.doc.ShowXYZKey != 0) kv_DrawXYZKey(page);
}

}  // namespace kv_surface3d
