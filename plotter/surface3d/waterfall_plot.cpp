/*
 * Draws a grid as white, outlined profiles, one polygon for each unbroken run of two or more nodes
 * along Y at one X. The grid window is set up, its nodes are projected, and the box is set up and
 * framed before the profiles are painted over it; the view mapping and notes follow. Tops and
 * bases are read from the projected nodes, so projection has to succeed first. The page is ended
 * on success and failure alike.
 */
#include "surface3d/waterfall_plot.h"

#include <algorithm>
#include <cmath>

#include "drawing/antialias.h"
#include "support/device_coordinates.h"
#include "pageparts/box_setup.h"
#include "pageparts/box_frame.h"
#include "pageparts/page_frame.h"
#include "pageparts/page_notes.h"
#include "surface3d/surface_view.h"
#include "view3d/projection.h"

inline namespace kv_surface3d {

namespace {

// The vertex list of one run: base of its first node, tops of its nodes, base of its last node.
struct Vertices {
  HGLOBAL block = nullptr;
  POINT *points = nullptr;
  // GHND memory is movable, so the pointer holds only while the block is locked; the destructor
  // frees the block even if locking failed.
  bool allocate(size_t n) {
    block = GlobalAlloc(GHND, n * sizeof(POINT));
    points = block != nullptr ? static_cast<POINT *>(GlobalLock(block)) : nullptr;
    return points != nullptr;
  }
  ~Vertices() {
    if (block != nullptr) GlobalUnlock(block), GlobalFree(block);
  }
};

class Profiles {
 public:
  Profiles(Page3D &page, const SurfaceGrid &grid, double zf) : page_(page), g_(grid), zf_(zf) {}

  // The list v must hold ny + 2 points: a run through 3 nodes takes 3 tops and 2 bases, 5 points.
  void draw(POINT *v) {
    HDC dc = page_.target;
    // A profile's outline is the least pen of the drawing; a one-pixel outline is smoothed where that is on.
    const int width = kv_DeviceLineWidth(page_, 0, page_.context.layout.scale);
    // With smoothing, the polygon is filled without a pen and kv_DrawAAPolygon adds the outline
    // afterwards; otherwise the selected pen draws it.
    const bool antiAlias = page_.context.antiAlias && width == 1;
    HPEN outline = width == 1 ? static_cast<HPEN>(GetStockObject(BLACK_PEN)) : CreatePen(PS_SOLID, width, RGB(0, 0, 0));
    HGDIOBJ previous = SelectObject(dc, antiAlias ? GetStockObject(NULL_PEN) : outline);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    const int a = page_.azimuth;
    // Later profiles paint over earlier ones, so the direction follows the azimuth: at 120 from i1
    // to i2, at 30 from i2 to i1.
    const int first = a >= 90 && a < 270 ? g_.i1 : g_.i2, last = a >= 90 && a < 270 ? g_.i2 : g_.i1;
    const int step = last >= first ? 1 : -1;
    for (int i = first;; i += step) {
      for (int j = g_.j1; j < g_.j2;) {
        while (j < g_.j2 && !Present(i, j)) ++j;
        if (j >= g_.j2) break;
        int n = 0;
        v[n++] = Base(i, j);
        v[n++] = Top(i, j++);
        while (j <= g_.j2 && Present(i, j)) v[n++] = Top(i, j++);
        // A node with no present neighbour yields only a base and a top, which enclose no area.
        if (n == 2) continue;
        v[n++] = Base(i, j - 1);
        Polygon(dc, v, n);
        if (antiAlias) kv_DrawAAPolygon(dc, v, n, RGB(0, 0, 0));
      }
      if (i == last) break;
    }
    // A pen must not be deleted while selected, so the previous one goes back first; the stock pen
    // used at width 1 is not deleted.
    SelectObject(dc, previous);
    if (width != 1) DeleteObject(outline);
  }

 private:
  // A node below the floor, or with a NaN height, splits the profile; one exactly on the floor
  // belongs to it.
  bool Present(int i, int j) const { return g_.Z(i, j) >= zf_; }
  POINT Device(double px, double py) const {
    return POINT{kv_TruncatedPlotCoordinate(page_.deviceX(px)), kv_TruncatedPlotCoordinate(page_.deviceY(py))};
  }
  POINT Top(int i, int j) const { return Device(g_.node(i, j).px, g_.node(i, j).py); }
  POINT Base(int i, int j) const { return Device(g_.node(i, j).bx, g_.node(i, j).by); }

  Page3D &page_;
  const SurfaceGrid &g_;
  const double zf_;
};

}  // namespace

bool kv_DrawWaterfallPlot(DrawContext &context) {
  Page3D page(context);
  page.waterfall = true;
  const PlotDocument &d = context.doc;
  SurfaceGrid grid;
  kv_BeginGridPage(page, grid);
  Vertices vertices;
  bool drawn = false;
  if (grid.z == nullptr || grid.nx < 2 || grid.ny < 2) {
    kv_LoggedDrawFailure(page.context, "No grid of two or more nodes each way to draw as a waterfall");
  } else if (!vertices.allocate(static_cast<size_t>(grid.ny) + 2)) {
    kv_DrawFailure(page.context, "Insufficient memory!");
  } else {
    kv_SetUpGridWindow(page, grid);
    const double zf = d.Settled.ExtentZLow, zc = d.Settled.ExtentZHigh;
    page.view = kv_View3D(d);
    if (grid.i1 <= grid.i2 && grid.j1 <= grid.j2 && kv_ProjectGridNodes(page, grid, zf, zf, zc)) {
      const double x2 = grid.X(grid.i2), y2 = grid.Y(grid.j2);
      kv_CheckTicks(page, x2 - grid.x1, y2 - grid.y1, zc - zf);
      BoxBounds b{grid.x1, grid.y1, d.Settled.ExtentZLow, x2, y2, d.Settled.ExtentZHigh, page.fx, page.fy, page.fz};
      kv_SetUpBoxWithin(page, b);
      context.result.Settled.ExtentZLow = b.zlo, context.result.Settled.ExtentZHigh = b.zhi;
      SetBkMode(page.target, TRANSPARENT);
      kv_DrawPageFrame(page);
      Profiles(page, grid, zf).draw(vertices.points);
      kv_StoreView3DMapping(page);
      kv_DrawNotes3D(page);
      drawn = true;
    }
  }
  kv_EndGridPage(page, grid);
  return drawn;
}

}  // namespace kv_surface3d
