/*
 * Draws a gridded surface cell by cell in the order given by kv_ViewOrder, so that later cells
 * cover earlier ones. Each cell is two triangles, which may get side walls, a colour fill, mesh
 * lines and lines at the axis ticks, and markers follow after each outer row. Filled pixels wait
 * in a shared PixelBlock, so whatever draws directly to the device context must paint that block
 * first or the stacking order breaks. Triangles outside the Z limits are dropped whole, and those
 * that cross a limit are cut by pixel or by line.
 */
#include "surface3d/surface_pass.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "documents/symbol_units.h"
#include "axes/calendar_steps.h"
#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "drawing/pixel_blocks.h"
#include "drawing/shapes.h"
#include "pageparts/page_frame.h"
#include "pageparts/surface_ticks.h"
#include "support/device_coordinates.h"
#include "surface3d/pixel_block.h"
#include "surface3d/surface_triangles.h"
#include "view3d/level_index.h"
#include "view3d/projection.h"

inline namespace kv_surface3d {

namespace {

// With own_pens false the pens are the page's mesh pen and must not be deleted here. Unlit walls
// fill in only the first brush.
struct WallTools {
  HBRUSH brush[3] = {nullptr, nullptr, nullptr};  // A-B, B-C, C-A
  HPEN pen[3] = {nullptr, nullptr, nullptr};
  bool own_pens = false;
};

inline COLORREF Shade(COLORREF c, double f) {
  auto channel = [f](int v) { return std::min(255, static_cast<int>(std::trunc(v * f))); };
  return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

class SurfacePass {
 public:
  SurfacePass(Page3D &page, const SurfaceGrid &grid)
      : page_(page),
        d_(page.doc),
        g_(grid),
        dc_(page.target),
        filled_(d_.ContourMethod != 3),
        walls_(d_.DrawSides != 0 && filled_),
        custom_(page.customLevels) {
    if (g_.lighting != 0) light_ = std::make_unique<SurfaceLight>(page, grid);
    // The Z limits as fractional level indices, the unit Colour() compares in: a limit of 5 with
    // levels from 0 in steps of 2 becomes 2.5.
    levelLow_ = custom_ ? kv_LevelIndexOfValue(d_, page.zlo) : (page.zlo - page.levelLow) / page.levelStep;
    levelHigh_ = custom_ ? kv_LevelIndexOfValue(d_, page.zhi) : (page.zhi - page.levelLow) / page.levelStep;
    gridLines_ = d_.ContourGrid;
    // Bit 1 asks for the mesh and bit 2 for the tick lines. A surface without fill that has
    // neither gets the mesh, as it would otherwise show no surface at all.
    if (d_.ContourMethod == 3 && (gridLines_ & 3) == 0) gridLines_ = 1;
  }

  void draw() {
    if (walls_) MakeWallTools();
    // The grid's ranges are in nodes, so the last cell is one less than the last node. The loops
    // test for the end after the body, which works for steps of either sign.
    const ViewOrder order = kv_ViewOrder(page_.azimuth, g_.i1, g_.i2 - 1, g_.j1, g_.j2 - 1, page_.fx, page_.fy);
    for (int a = order.outer.first;; a += order.outer.step) {
      for (int b = order.inner.first;; b += order.inner.step) {
        Cell(order.columnsOuter ? a : b, order.columnsOuter ? b : a);
        if (b == order.inner.last) break;
      }
      // Drawn after each outer row and not at the end, so that the rows that follow can cover
      // these markers.
      if (d_.SymbolType[1] >= 1) Markers(order, a);
      if (a == order.outer.last) break;
    }
    block_.paint();
    // Stock objects replace the wall tools in the device context, so that none is still selected
    // when it is deleted.
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    SelectObject(dc_, GetStockObject(NULL_PEN));
    for (int e = 0; e < 3; ++e) {
      if (tools_.brush[e] != nullptr) DeleteObject(tools_.brush[e]);
      if (tools_.own_pens && tools_.pen[e] != nullptr) DeleteObject(tools_.pen[e]);
    }
  }

 private:
  // True only for a triangle wholly beyond one Z limit; one that straddles a limit stays and is
  // cut later.
  bool Culled(const SurfaceTriangle &t) const { return t.zMax < page_.zlo || t.zMin > page_.zhi; }

  void Cell(int i, int j) {
    SurfaceTriangle t[2];
    bool present[2];
    for (int k = 1; k <= 2; ++k) {
      present[k - 1] = kv_MakeSurfaceTriangle(page_, g_, k, i, j, t[k - 1]);
      if (present[k - 1] && filled_ && !Culled(t[k - 1])) {
        if (walls_) Walls(t[k - 1], k, i, j);
        // With walls on, a triangle whose depth plane has no positive third coefficient is left
        // unfilled, and the mesh below skips it too. Without walls both sides are filled.
        if (!walls_ || t[k - 1].depthPlane[2] > 0) Fill(t[k - 1], k, i, j);
      }
    }
    // Lines wait until both triangles are filled, or the second fill would cover the first one's
    // lines.
    if ((gridLines_ & 1) != 0)
      for (int k = 0; k < 2; ++k)
        if (present[k] && !Culled(t[k]) && !(walls_ && t[k].depthPlane[2] <= 0)) Mesh(t[k]);
    if ((gridLines_ & 2) != 0)
      for (int k = 0; k < 2; ++k)
        if (present[k] && !(filled_ && t[k].depthPlane[2] <= 0)) TickLines(k + 1, i, j);
  }

  // Open edges: on the border of the grid or next to a triangle with a missing corner.
  bool Holed(int k, int i, int j) const {
    // A triangle outside the grid does not count as holed; WallFlags() tests the border itself.
    if (i < 1 || j < 1 || i > g_.nx - 1 || j > g_.ny - 1) return false;
    int ci[3], cj[3];
    kv_TriangleCorners(k, i, j, ci, cj);
    for (int c = 0; c < 3; ++c)
      if (g_.missing(ci[c], cj[c])) return true;
    return false;
  }
  // Sets a bit for each open edge: 1 for the edge along i, 2 for the edge along j, 4 for the
  // diagonal shared by the cell's two triangles. The neighbour across an edge is always of the
  // other kind, so triangle 1 looks at triangle 2 of the cell below, of the cell to the right, and
  // of its own cell.
  int WallFlags(int k, int i, int j) const {
    int flags = 0;
    if (k == 1) {
      if (j == 1 || Holed(2, i, j - 1)) flags |= 1;
      if (i == g_.nx - 1 || Holed(2, i + 1, j)) flags |= 2;
      if (Holed(2, i, j)) flags |= 4;
    } else {
      if (j == g_.ny - 1 || Holed(1, i, j + 1)) flags |= 1;
      if (i == 1 || Holed(1, i - 1, j)) flags |= 2;
      if (Holed(1, i, j)) flags |= 4;
    }
    return flags;
  }

  void MakeWallTools() {
    const COLORREF face = static_cast<COLORREF>(d_.ContourDrawSidesColor);
    // The early return also matters because light_ exists only when lighting is on.
    if (g_.lighting == 0) {
      tools_.brush[0] = CreateSolidBrush(face);
      tools_.brush[1] = tools_.brush[2] = nullptr;
      for (HPEN &p : tools_.pen) p = page_.meshPen;
      return;
    }
    const double amb = d_.LightingLevel, max = light_->maxLight() != 0 ? light_->maxLight() : 1;
    const double lx = std::fabs(g_.light[0]), ly = std::fabs(g_.light[1]);
    // One shade per wall direction: light along Y for the first, along X for the second, and both
    // at 45 degrees for the diagonal. With an ambient share of 0.4, ly = 0.5 and max = 1, the
    // first factor is 0.6 * 0.5 + 0.4 = 0.7. Absolute light components give opposite walls the
    // same shade.
    const double f[3] = {((1 - amb) * ly + amb) / max, ((1 - amb) * lx + amb) / max,
                         ((1 - amb) * (0.707f * ly + 0.707f * lx) + amb) / max};
    for (int e = 0; e < 3; ++e) {
      tools_.brush[e] = CreateSolidBrush(Shade(face, f[e]));
      tools_.pen[e] = CreatePen(PS_SOLID, kv_DeviceLineWidth(page_, 0, page_.context.layout.scale),
                                Shade(static_cast<COLORREF>(d_.BorderColor), f[e]));
    }
    tools_.own_pens = true;
  }

  void Walls(const SurfaceTriangle &t, int k, int i, int j) {
    // Pixels gathered from earlier triangles belong beneath these polygons.
    block_.paint();
    const int flags = WallFlags(k, i, j);
    const int az = page_.azimuth;
    // Border-type walls are drawn only from azimuths on their own side, and at the exact turning
    // angles, such as 180 for the first, neither opposite wall appears. The diagonal wall has no
    // such test.
    const bool want[3] = {(flags & 1) != 0 && (k == 1 ? az < 180 : az > 180),
                          (flags & 2) != 0 && (k == 1 ? (az > 90 && az < 270) : (az > 270 || az < 90)),
                          (flags & 4) != 0};
    static const int kEdge[3][2] = {{1, 0}, {2, 1}, {0, 2}};  // the two corners of each edge, in drawing order
    for (int e = 0; e < 3; ++e) {
      if (!want[e]) continue;
      const int p = kEdge[e][0], q = kEdge[e][1];
      // Along the surface edge from p to q, then back along the base, so that the outline does not
      // cross itself.
      const POINT pts[4] = {{kv_TruncatedPlotCoordinate(t.x[p]), kv_TruncatedPlotCoordinate(t.y[p])},
                            {kv_TruncatedPlotCoordinate(t.x[q]), kv_TruncatedPlotCoordinate(t.y[q])},
                            {kv_TruncatedPlotCoordinate(t.baseX[q]), kv_TruncatedPlotCoordinate(t.baseY[q])},
                            {kv_TruncatedPlotCoordinate(t.baseX[p]), kv_TruncatedPlotCoordinate(t.baseY[p])}};
      const int tool = g_.lighting == 0 ? 0 : e;
      SelectObject(dc_, tools_.brush[tool]);
      SelectObject(dc_, tools_.pen[tool]);
      Polygon(dc_, pts, 4);
    }
  }

  // For even levels the triangle's plane already carries level indices. Custom levels are
  // interpolated in Z and converted per pixel, since their spacing may differ.
  double IndexOf(double v) const { return custom_ ? kv_LevelIndexOfValue(d_, v) : v; }

  // The colour of a fractional level index in a light; CLR_INVALID outside the levels shown.
  COLORREF Colour(double index, double light) const {
    // Written as a negated test so that an index that is not a number is rejected as well.
    if (!(index >= levelLow_ && index <= levelHigh_)) return CLR_INVALID;
    const COLORREF c = page_.colors[static_cast<size_t>(page_.slotOf(index))];
    return g_.lighting == 0 ? c : Shade(c, light);
  }

  // Fills row by row from the bottom up. Each row finds its left and right ends on the triangle's
  // edges, takes the value at both ends from the plane, and interpolates between them. Light is
  // constant over the triangle except in mode 2, where it is read from a plane at each cell.
  void Fill(const SurfaceTriangle &t, int k, int i, int j) {
    double lightPlane[4] = {0, 0, 0, 0};
    double flat = 1;
    if (g_.lighting != 0) flat = light_->factor(k, i, j);
    if (g_.lighting == 2) light_->plane(t, lightPlane);
    // A plane through corners far past the output may give no number: the triangle's own light and corner A's
    // value stand in for it.
    auto lightAt = [&](double x, double y) {
      if (g_.lighting != 2 || lightPlane[2] == 0) return flat;
      const double light = (lightPlane[3] - lightPlane[0] * x - lightPlane[1] * y) / lightPlane[2];
      return std::isnan(light) ? flat : std::max(std::min(light, 1.0), 0.0);
    };
    const double *vp = t.valuePlane;
    const double cornerA = custom_ ? t.z[0] : t.level[0];
    auto valueAt = [&](double x, double y) {
      // The plane is vp[0] * x + vp[1] * y + vp[2] * value = vp[3], so a zero vp[2] cannot be
      // solved for the value.
      const double value = vp[2] == 0 ? cornerA : (vp[3] - vp[0] * x - vp[1] * y) / vp[2];
      return std::isfinite(value) ? value : cornerA;
    };
    // Only the rows and columns on the output are filled: a triangle projected far off it (or not at all, from
    // values past the doubles) costs no more than the output's pixels.
    const RECT &out = page_.rect;
    // The negated comparison also turns away extents that are not numbers.
    if (!(t.top <= t.bottom) || t.top > out.bottom || t.bottom < out.top) return;
    const int last = kv_TruncatedPlotCoordinate(std::max(t.top, static_cast<double>(out.top)));
    for (int y = kv_Nearest(std::min(t.bottom, static_cast<double>(out.bottom))); y >= last; --y) {
      if (y % cell_ != 0) continue;  // a row of cells is filled along its top
      // The ends start reversed, at the triangle's far right and far left, and each edge that the
      // row meets widens them.
      double left = std::max(std::max(t.x[0], t.x[1]), t.x[2]), right = std::min(std::min(t.x[0], t.x[1]), t.x[2]);
      for (int e = 0; e < 3; ++e) {
        const int p = e, q = (e + 1) % 3;
        const double y1 = t.y[p], y2 = t.y[q], x1 = t.x[p], x2 = t.x[q];
        if ((y < y1 && y < y2) || (y > y1 && y > y2)) continue;
        // A level edge would divide by zero below, so it gives both its ends.
        if (y1 == y2) {
          left = std::min(left, std::min(x1, x2)), right = std::max(right, std::max(x1, x2));
        } else {
          // An edge from (10, 0) to (20, 10) meets row 4 at x = 14.
          const double x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
          left = std::min(left, x), right = std::max(right, x);
        }
      }
      // Taken at the true ends, before the span is cut to the output, so that cutting does not
      // shift the colours.
      const double vl = valueAt(left, y), vr = valueAt(right, y);
      if (std::isnan(left) || std::isnan(right) || std::min(left, right) > out.right ||
          std::max(left, right) < out.left)
        continue;
      if (left != right) {
        // The cells whose top left corner the row's span covers.
        const int start = kv_CellOf(kv_Nearest(std::max(left, static_cast<double>(out.left))) + cell_ - 1, cell_);
        const int end = kv_CellOf(kv_Nearest(std::min(right, static_cast<double>(out.right))), cell_);
        if (end < start) continue;
        // With 4-pixel cells, a span from 5 to 14 gives start 2 and end 3, which are pixels 8 and
        // 12.
        COLORREF *run = block_.row(start, y / cell_, end - start + 1);
        for (int c = start; c <= end; ++c) {
          const int x = c * cell_;
          run[c - start] = Colour(IndexOf(vl + (vr - vl) * (x - left) / (right - left)), lightAt(x, y));
        }
      } else if (kv_Nearest(left) % cell_ == 0) {
        *block_.row(kv_CellOf(kv_Nearest(left), cell_), y / cell_, 1) = Colour(IndexOf(vl), lightAt(left, y));
      }
    }
  }

  void Segment(double xa, double ya, double xb, double yb) {
    MoveToEx(dc_, kv_Nearest(xa), kv_Nearest(ya), nullptr);
    LineTo(dc_, kv_Nearest(xb), kv_Nearest(yb));
  }

  // The part of P..Q inside the Z limits, by the values zp and zq; false when none.
  bool ClipToZ(double zp, double zq, double &f0, double &f1) const {
    const double lo = page_.zlo, hi = page_.zhi;
    // Past this test, an end beyond a limit has its partner on or inside that limit, so zp and zq
    // differ and no division is by zero. For Z from 0 to 10 with limits 2 and 8, f0 is 0.2 and f1
    // is 1 - 0.2 = 0.8.
    if ((zp < lo && zq < lo) || (zp > hi && zq > hi)) return false;
    f0 = 0, f1 = 1;
    if (zp < lo)
      f0 = (lo - zp) / (zq - zp);
    else if (zp > hi)
      f0 = (hi - zp) / (zq - zp);
    if (zq < lo)
      f1 = 1 - (lo - zq) / (zp - zq);
    else if (zq > hi)
      f1 = 1 - (hi - zq) / (zp - zq);
    return true;
  }

  // Draws the edges A-B and B-C but not C-A, the cell's diagonal. The two triangles together give
  // all four sides of the cell.
  void Mesh(const SurfaceTriangle &t) {
    block_.paint();
    SelectObject(dc_, page_.meshPen);
    if (!g_.limited) {
      MoveToEx(dc_, kv_Nearest(t.x[0]), kv_Nearest(t.y[0]), nullptr);
      LineTo(dc_, kv_Nearest(t.x[1]), kv_Nearest(t.y[1]));
      LineTo(dc_, kv_Nearest(t.x[2]), kv_Nearest(t.y[2]));
      return;
    }
    for (int e = 0; e < 2; ++e) {
      double f0, f1;
      if (!ClipToZ(t.z[e], t.z[e + 1], f0, f1)) continue;
      const double dx = t.x[e + 1] - t.x[e], dy = t.y[e + 1] - t.y[e];
      Segment(t.x[e] + dx * f0, t.y[e] + dy * f0, t.x[e] + dx * f1, t.y[e] + dy * f1);
    }
  }

  // Cuts the line from a to b to the Z limits and draws it. varying is the horizontal axis that
  // changes along it, 1 for a line of constant X and 0 for constant Y; a and b are overwritten
  // when the grid is limited.
  void TickSegment(double a[3], double b[3], int varying) {
    if (g_.limited) {
      double f0, f1;
      if (!ClipToZ(a[2], b[2], f0, f1)) return;
      double na[3], nb[3];
      for (int c = 0; c < 3; ++c) na[c] = a[c], nb[c] = b[c];
      na[varying] = a[varying] + (b[varying] - a[varying]) * f0;
      nb[varying] = a[varying] + (b[varying] - a[varying]) * f1;
      // Clamped because rounding in the interpolation could leave Z slightly past the limit.
      na[2] = std::min(std::max(a[2] + (b[2] - a[2]) * f0, page_.zlo), page_.zhi);
      nb[2] = std::min(std::max(a[2] + (b[2] - a[2]) * f1, page_.zlo), page_.zhi);
      for (int c = 0; c < 3; ++c) a[c] = na[c], b[c] = nb[c];
    }
    const POINT p = page_.devicePoint(a[0] * page_.fx, a[1] * page_.fy, a[2] * page_.fz);
    const POINT q = page_.devicePoint(b[0] * page_.fx, b[1] * page_.fy, b[2] * page_.fz);
    const COLORREF colour = static_cast<COLORREF>(d_.GridColor);
    SelectObject(dc_, page_.tickLinePen);  // also the core of a smoothed line wider than a pixel
    if (page_.context.antiAlias) {
      kv_DrawAAThickLine(dc_, p.x, p.y, q.x, q.y, colour, page_.surfaceLineWidth);
    } else {
      MoveToEx(dc_, p.x, p.y, nullptr);
      LineTo(dc_, q.x, q.y);
    }
    // LineTo stops short of its end point, so the last pixel is set here.
    SetPixel(dc_, q.x, q.y, colour);
  }

  void TickLines(int k, int i, int j) {
    block_.paint();
    // The tick lists are made once, on first use, and kept for the rest of the pass.
    if (!ticksMade_)
      xTicks_ = kv_SurfaceLineTicks(page_, 0, kv_AddDateStep), yTicks_ = kv_SurfaceLineTicks(page_, 1, kv_AddDateStep),
      ticksMade_ = true;
    const double Xi = g_.X(i), Xn = g_.X(i + 1), Yj = g_.Y(j), Yn = g_.Y(j + 1);
    const double z00 = g_.Z(i, j), z10 = g_.Z(i + 1, j), z11 = g_.Z(i + 1, j + 1), z01 = g_.Z(i, j + 1);
    for (double X : xTicks_) {
      if (!(Xi <= X && X <= Xn)) continue;
      // The diagonal joins node (i, j) to (i + 1, j + 1), so a line at fraction r of the cell's
      // width meets it at fraction r of its depth. For Xi = 2, dx = 4 and X = 3, r is 0.25:
      // triangle 1 draws the first quarter of the line and triangle 2 the rest.
      const double r = (X - Xi) / g_.dx;
      double a[3], b[3];
      if (k == 1) {
        a[0] = X, a[1] = Yj, a[2] = z00 + (z10 - z00) * r;
        b[0] = X, b[1] = Yj + r * g_.dy, b[2] = z00 + (z11 - z00) * r;
      } else {
        a[0] = X, a[1] = Yj + r * g_.dy, a[2] = z00 + (z11 - z00) * r;
        b[0] = X, b[1] = Yn, b[2] = z01 + (z11 - z01) * r;
      }
      TickSegment(a, b, 1);
    }
    for (double Y : yTicks_) {
      // Both ends are included, so a tick exactly on a grid line is drawn by the cells on either
      // side.
      if (!(Yj <= Y && Y <= Yn)) continue;
      const double r = (Y - Yj) / g_.dy;
      double a[3], b[3];
      if (k == 1) {
        a[0] = Xi + r * g_.dx, a[1] = Y, a[2] = z00 + (z11 - z00) * r;
        b[0] = Xn, b[1] = Y, b[2] = z10 + (z11 - z10) * r;
      } else {
        a[0] = Xi, a[1] = Y, a[2] = z00 + (z01 - z00) * r;
        b[0] = Xi + r * g_.dx, b[1] = Y, b[2] = z00 + (z11 - z00) * r;
      }
      TickSegment(a, b, 0);
    }
  }

  // Marks the corners of the row's triangles that lie within the Z limits, with a half size of at
  // least 1. Neighbouring rows share nodes, so a marker that the next row's fill covers is drawn
  // again with that row.
  void Markers(const ViewOrder &order, int a) {
    const double v = kv_ReadSymbolSize(d_, 1);
    int h = 1;
    if (v > 0)
      h = std::max(1, kv_Nearest(kv_MarkerSize(page_, page_.context.device.Mils(v, page_.context.layout.scale)) * 0.5));
    block_.paint();
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    for (int b = order.inner.first;; b += order.inner.step) {
      const int i = order.columnsOuter ? a : b, j = order.columnsOuter ? b : a;
      for (int k = 1; k <= 2; ++k) {
        SurfaceTriangle t;
        if (!kv_MakeSurfaceTriangle(page_, g_, k, i, j, t)) continue;
        for (int c = 0; c < 3; ++c) {
          if (!(t.z[c] >= page_.zlo && t.z[c] <= page_.zhi)) continue;
          kv_FillSquare(dc_, kv_TruncatedPlotCoordinate(t.x[c]), kv_TruncatedPlotCoordinate(t.y[c]), h, RGB(0, 0, 0));
        }
      }
      if (b == order.inner.last) break;
    }
  }

  Page3D &page_;
  const PlotDocument &d_;
  const SurfaceGrid &g_;
  HDC dc_;
  const bool filled_, walls_, custom_;
  int gridLines_ = 0;
  double levelLow_ = 0, levelHigh_ = 0;
  std::unique_ptr<SurfaceLight> light_;
  WallTools tools_;
  std::vector<double> xTicks_, yTicks_;
  // Must stay declared before block_, which is built from it; members are initialised in the order
  // of declaration.
  const int cell_ = kv_PixelCell(page_.context);
  PixelBlock block_{dc_, cell_};  // the pixels of the triangles filled since anything else was drawn
  bool ticksMade_ = false;
};

}  // namespace

void kv_DrawSurfacePass(Page3D &page, const SurfaceGrid &grid) { SurfacePass(page, grid).draw(); }

}  // namespace kv_surface3d
