/*
 * Draws the nodes of a grid as boxes standing on a common floor, back to front, so that nearer
 * bars cover those behind them. kv_Draw3DBarPlot prepares the page, the box and the palette;
 * BarStage then takes the order of the nodes from kv_ViewOrder and passes each to Bar, which
 * projects the corners and paints the faces turned to the viewer. page.view must be filled before
 * BarStage runs, because both the order and the choice of faces depend on it. Each path through
 * kv_Draw3DBarPlot ends in kv_EndGridPage, failures included.
 */
#include "surface3d/bar3d_plot.h"

#include <algorithm>
#include <cmath>

#include "drawing/antialias.h"
#include "documents/drawing_settings.h"
#include "pageparts/box_setup.h"
#include "pageparts/box_frame.h"
#include "pageparts/color_key3d.h"
#include "pageparts/page_frame.h"
#include "pageparts/page_notes.h"
#include "surface3d/surface_view.h"
#include "surface3d/view_order.h"
#include "view3d/level_index.h"
#include "view3d/projection.h"

inline namespace kv_surface3d {

namespace {

// The key and permutation arrays of the perspective order, one grid line long, indexed from 1.
struct LineSort {
  HGLOBAL keyBlock = nullptr, permBlock = nullptr;
  double *keys = nullptr;
  int *perm = nullptr;

  // One element more than n, since index 0 stays unused: 5 nodes need indices 1 to 5 and so 6
  // places. After a failure the destructor frees whatever was obtained.
  bool allocate(size_t n) {
    keyBlock = GlobalAlloc(GHND, (n + 1) * sizeof(double));
    // Tried only when the first block exists, so a null permBlock stands for either failure.
    permBlock = keyBlock != nullptr ? GlobalAlloc(GHND, (n + 1) * sizeof(int)) : nullptr;
    if (permBlock == nullptr) return false;
    keys = static_cast<double *>(GlobalLock(keyBlock));
    perm = static_cast<int *>(GlobalLock(permBlock));
    return keys != nullptr && perm != nullptr;
  }
  ~LineSort() {
    for (HGLOBAL block : {permBlock, keyBlock})
      if (block != nullptr) GlobalUnlock(block), GlobalFree(block);
  }
};

// Paints the bars of one page. It only borrows the page, the grid and the pen: they must outlive
// it, and the caller deletes the pen.
class BarStage {
 public:
  BarStage(Page3D &page, const SurfaceGrid &grid, HPEN outline)
      : page_(page), d_(page.doc), g_(grid), dc_(page.target), outline_(outline) {}

  void draw(LineSort &sort) {
    const bool antiAlias = page_.context.antiAlias;
    const bool aa_outline = antiAlias && (d_.ContourGrid & 1) != 0;
    // With anti-aliasing Polygon gets no pen, because Bar lays a smoothed outline over each face
    // itself; a pen here would draw a second, jagged one.
    SelectObject(dc_, antiAlias || (d_.ContourGrid & 1) == 0 ? GetStockObject(NULL_PEN) : outline_);
    const ViewOrder o = kv_ViewOrder(page_.azimuth, g_.i1, g_.i2, g_.j1, g_.j2, page_.fx, page_.fy);
    const bool perspective = page_.view.D > 0;
    // Testing for the last index at the end of the body draws that index too and works for steps
    // of either sign. The steps must land exactly on last, or the loop would not stop.
    for (int a = o.outer.first;; a += o.outer.step) {
      if (!perspective) {
        for (int b = o.inner.first;; b += o.inner.step) {
          Bar(o.columnsOuter ? a : b, o.columnsOuter ? b : a, false, aa_outline);
          if (b == o.inner.last) break;
        }
      } else {
        const int n = o.columnsOuter ? g_.ny : g_.nx;
        for (int k = 1; k <= n; ++k) {
          // The key is a grid line's distance from the eye along the inner axis. With scale 1,
          // lines at 0 to 4 and the eye at 2.2, the keys are 2.2, 1.2, 0.2, 0.8 and 1.8, so the
          // bars are drawn in the order 1, 5, 2, 4, 3: from both ends towards the eye, which no
          // single loop direction could give.
          const double c = o.columnsOuter ? d_.GridYMin + (k - 1) * g_.dy : d_.GridXMin + (k - 1) * g_.dx;
          sort.keys[k] = std::fabs((o.columnsOuter ? page_.fy : page_.fx) * c -
                                   (o.columnsOuter ? page_.view.eyeY : page_.view.eyeX));
          sort.perm[k] = k;
        }
        kv_IndexHeapSort(n, sort.keys, sort.perm);
        // The inner loop may run downwards, so its ends are put in order first. The keys cover the
        // whole grid line, and indices outside the drawn range are dropped below.
        const int lo = std::min(o.inner.first, o.inner.last), hi = std::max(o.inner.first, o.inner.last);
        for (int p = n; p >= 1; --p) {
          const int k = sort.perm[p];
          if (k >= lo && k <= hi) Bar(o.columnsOuter ? a : k, o.columnsOuter ? k : a, true, aa_outline);
        }
      }
      if (a == o.outer.last) break;
    }
    // Deselects the outline pen, which the caller deletes later.
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    SelectObject(dc_, GetStockObject(NULL_PEN));
  }

 private:
  void Bar(int i, int j, bool perspective, bool aa_outline) {
    const double z = g_.Z(i, j);
    // The negated comparisons also skip a NaN, since it fails every comparison. A bar ending below
    // the floor is skipped, while one ending exactly on it is drawn flat.
    if (!(z >= -9.999999933815813e36) || !(z >= d_.Settled.ExtentZLow)) return;
    const double x = d_.GridXMin + (i - 1) * g_.dx, y = d_.GridYMin + (j - 1) * g_.dy;
    // The width is a share of the grid spacing: spacing 2 and width 0.5 give a half width of 0.5.
    // At width 1 neighbouring bars touch.
    const double hx = g_.dx * d_.ContourBarWidth[1] * 0.5, hy = g_.dy * d_.ContourBarWidth[2] * 0.5;
    const double x0 = x - hx, x1 = x + hx, y0 = y - hy, y1 = y + hy, b = d_.Settled.ExtentZLow;
    // Corners 0 to 3 go round the floor and 4 to 7 round the top in the same order, so k + 4 lies
    // above k; kFaces relies on this.
    const double corner[8][3] = {{x0, y0, b}, {x1, y0, b}, {x1, y1, b}, {x0, y1, b},
                                 {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    POINT c[8];
    for (int k = 0; k < 8; ++k)
      c[k] = page_.devicePoint(corner[k][0] * page_.fx, corner[k][1] * page_.fy, corner[k][2] * page_.fz);
    // Without custom levels this is a fractional level number: z = 7, a lowest level of 2 and a
    // step of 2 give 2.5.
    const double v = page_.customLevels ? kv_LevelIndexOfValue(d_, z) : (z - page_.levelLow) / page_.levelStep;
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(page_.slotOf(v)));
    if (brush != nullptr) SelectObject(dc_, brush);
    const int a = page_.azimuth;
    const View3D &e = page_.view;
    // In the order of kFaces: low x, high x, low y, high y, top. In perspective a face shows when
    // the eye is on its outer side, which can differ from bar to bar. Otherwise the azimuth
    // decides for all bars alike: 30 shows low x and low y, while at exactly 90 both x sides are
    // edge-on and left out.
    const bool paint[5] = {
        perspective ? page_.fx * x0 > e.eyeX : (a < 90 || a > 270),
        perspective ? page_.fx * x1 < e.eyeX : (a > 90 && a < 270),
        perspective ? page_.fy * y0 > e.eyeY : a < 180,
        perspective ? page_.fy * y1 < e.eyeY : a > 180,
        perspective ? page_.fz * z < e.eyeZ : true,
    };
    static const int kFaces[5][4] = {{0, 4, 7, 3}, {1, 2, 6, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {4, 5, 6, 7}};
    for (int f = 0; f < 5; ++f) {
      if (!paint[f]) continue;
      const POINT face[4] = {c[kFaces[f][0]], c[kFaces[f][1]], c[kFaces[f][2]], c[kFaces[f][3]]};
      // The visible faces of one box do not cover each other, so their order is free.
      Polygon(dc_, face, 4);
      if (aa_outline) kv_DrawAAPolygon(dc_, face, 4, static_cast<COLORREF>(d_.BorderColor));
    }
    // The brush must be out of the device context before it is deleted.
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    if (brush != nullptr) DeleteObject(brush);
  }

  Page3D &page_;
  const PlotDocument &d_;
  const SurfaceGrid &g_;
  HDC dc_;
  HPEN outline_;
};

// Stops at the first node that has a value. A window of missing nodes thus ends in a logged
// failure, not an empty box.
bool AnyNode(const SurfaceGrid &g) {
  for (int i = g.i1; i <= g.i2; ++i)
    for (int j = g.j1; j <= g.j2; ++j)
      if (!g.missing(i, j)) return true;
  return false;
}

}  // namespace

bool kv_Draw3DBarPlot(DrawContext &context) {
  Page3D page(context);
  const PlotDocument &d = context.doc;
  DrawResult &r = context.result;
  SurfaceGrid grid;
  kv_BeginGridPage(page, grid);
  bool drawn = false;
  LineSort sort;
  if (grid.z == nullptr || grid.nx < 2 || grid.ny < 2) {
    kv_LoggedDrawFailure(page.context, "No grid of two or more nodes each way to draw as 3D bars");
  } else if (!sort.allocate(static_cast<size_t>(std::max(grid.nx, grid.ny)))) {
    kv_DrawFailure(page.context, "Insufficient memory!");
  } else {
    // A setting of 0 or less means no limit. With 10000, a grid of 101 by 100 nodes turns
    // smoothing off. The product is taken as a double so that it cannot overflow an int.
    if (kv_DrawingSettings().AntiAliasMaxPoints > 0 &&
        static_cast<double>(grid.nx) * grid.ny > kv_DrawingSettings().AntiAliasMaxPoints)
      context.antiAlias = false;
    kv_SetUpGridWindow(page, grid);
    page.view = kv_View3D(d);
    if (grid.i1 <= grid.i2 && grid.j1 <= grid.j2 && AnyNode(grid)) {
      const double saved[4] = {d.Settled.ExtentXLow, d.Settled.ExtentXHigh, d.Settled.ExtentYLow[1],
                               d.Settled.ExtentYHigh[1]};
      kv_CheckTicks(page, grid.X(grid.i2) - grid.x1, grid.Y(grid.j2) - grid.y1, page.zhi - page.zlo);
      // Bars on the outermost nodes reach past them, so the box grows by half a cell on each side:
      // nodes from 0 to 10 with spacing 2 give -1 to 11. The tick check above still gets the spans
      // between the nodes.
      r.Settled.ExtentXLow -= grid.dx / 2, r.Settled.ExtentXHigh += grid.dx / 2;
      r.Settled.ExtentYLow[1] -= grid.dy / 2, r.Settled.ExtentYHigh[1] += grid.dy / 2;
      kv_SetUpBox(page, grid.dx, grid.dy);
      drawn = kv_MakeLevelPalette(page, false);
      HPEN outline = nullptr;
      if (drawn) {
        outline = CreatePen(PS_SOLID, kv_DeviceLineWidth(page, 0, page.context.layout.scale),
                            static_cast<COLORREF>(d.BorderColor));
        kv_DrawPageFrame(page);
        BarStage(page, grid, outline).draw(sort);
      }
      // Restored whether or not the palette succeeded, and before the mapping, the key and the
      // notes, so that the widening lasts only for the frame and the bars.
      r.Settled.ExtentXLow = saved[0], r.Settled.ExtentXHigh = saved[1], r.Settled.ExtentYLow[1] = saved[2],
      r.Settled.ExtentYHigh[1] = saved[3];
      if (drawn) {
        kv_StoreView3DMapping(page);
        kv_DrawColorKey3D(page);
        kv_DrawNotes3D(page);
      }
      if (outline != nullptr) DeleteObject(outline);
    } else {
      kv_LoggedDrawFailure(page.context, "No valid points to draw as 3D bars");
    }
  }
  kv_EndGridPage(page, grid);
  return drawn;
}

}  // namespace kv_surface3d
