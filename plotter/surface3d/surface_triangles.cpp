/*
 * Turns grid cells into triangles in device coordinates and works out how strongly each is lit.
 * kv_MakeSurfaceTriangle fits planes of depth and level value over device x and y, so either can
 * be found at a pixel from four numbers. SurfaceLight computes raw light for the whole window,
 * scales it by the brightest triangle, then averages it at the nodes; plane() reads those
 * averages.
 */
#include "surface3d/surface_triangles.h"

#include <algorithm>
#include <cmath>

#include "view3d/level_index.h"

inline namespace kv_surface3d {

// Both triangles share the diagonal from (i, j) to (i + 1, j + 1) and turn the same way, with
// corner B off the diagonal. Cell (2, 3) gives (2,3) (3,3) (3,4) for k = 1 and (3,4) (2,4) (2,3)
// for k = 2.
void kv_TriangleCorners(int k, int i, int j, int ci[3], int cj[3]) {
  if (k == 1) {
    ci[0] = i, cj[0] = j, ci[1] = i + 1, cj[1] = j, ci[2] = i + 1, cj[2] = j + 1;
  } else {
    ci[0] = i + 1, cj[0] = j + 1, ci[1] = i, cj[1] = j + 1, ci[2] = i, cj[2] = j;
  }
}

// The value at (x, y) is (k - nx * x - ny * y) / nz, so a user of the plane must first rule out nz
// = 0, as for a triangle seen edge-on or a degenerate one.
void kv_PlaneThrough(const double x[3], const double y[3], const double v[3], double plane[4]) {
  const double e1[3] = {x[0] - x[1], y[0] - y[1], v[0] - v[1]};
  const double e2[3] = {x[2] - x[1], y[2] - y[1], v[2] - v[1]};
  double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length != 0)
    for (double &c : n) c /= length;
  else
    n[0] = n[1] = n[2] = 0;
  plane[0] = n[0], plane[1] = n[1], plane[2] = n[2];
  plane[3] = n[0] * x[0] + n[1] * y[0] + n[2] * v[0];
}

bool kv_MakeSurfaceTriangle(const Page3D &page, const SurfaceGrid &g, int k, int i, int j, SurfaceTriangle &t) {
  kv_TriangleCorners(k, i, j, t.ci, t.cj);
  for (int c = 0; c < 3; ++c)
    if (g.missing(t.ci[c], t.cj[c])) return false;
  const PlotDocument &d = page.doc;
  const bool custom = page.customLevels;
  double value[3];
  for (int c = 0; c < 3; ++c) {
    const NodeProjection &n = g.node(t.ci[c], t.cj[c]);
    t.x[c] = page.deviceX(n.px), t.y[c] = page.deviceY(n.py);
    t.baseX[c] = page.deviceX(n.bx), t.baseY[c] = page.deviceY(n.by);
    t.depth[c] = n.depth;
    t.z[c] = g.Z(t.ci[c], t.cj[c]);
    // With even levels the level is fractional: Z 5 with low 2 and step 2 gives 1.5. Custom levels
    // may be unevenly spaced, so for them the value plane carries Z itself.
    t.level[c] = custom ? kv_LevelIndexOfValue(d, t.z[c])
                        : std::min(std::max((t.z[c] - page.levelLow) / page.levelStep, -32768.0), 32767.0);
    value[c] = custom ? t.z[c] : t.level[c];
  }
  t.zMin = std::min(std::min(t.z[0], t.z[1]), t.z[2]);
  t.zMax = std::max(std::max(t.z[0], t.z[1]), t.z[2]);
  // Clipping to the page leaves top greater than bottom when the triangle lies wholly above or
  // below it.
  t.top = std::max(std::min(std::min(t.y[0], t.y[1]), t.y[2]), static_cast<double>(page.rect.top));
  t.bottom = std::min(std::max(std::max(t.y[0], t.y[1]), t.y[2]), static_cast<double>(page.rect.bottom));
  kv_PlaneThrough(t.x, t.y, t.depth, t.depthPlane);
  kv_PlaneThrough(t.x, t.y, value, t.valuePlane);
  return true;
}

SurfaceLight::SurfaceLight(const Page3D &page, const SurfaceGrid &grid)
    : page_(page),
      grid_(grid),
      ambient_(page.doc.LightingLevel),
      columns_(std::max(grid.i2 - grid.i1, 0)),
      rows_(std::max(grid.j2 - grid.j1, 0)) {
  for (std::vector<double> &f : factors_) f.resize(columns_ * rows_);
  // The maximum must be complete before any factor is scaled, and the factors scaled before
  // nodeMean averages them.
  for (int i = grid.i1; i < grid.i2; ++i)
    for (int j = grid.j1; j < grid.j2; ++j)
      for (int k = 1; k <= 2; ++k) max_ = std::max(max_, factors_[k - 1][cell(i, j)] = raw(k, i, j));
  // Without a lit triangle there is nothing to normalise by.
  for (std::vector<double> &f : factors_)
    for (double &v : f) v = std::max(std::min(max_ != 1 && max_ != 0 ? v / max_ : v, 1.0), 0.0);
  // A window one node wide or high has no cells; means_ then stays empty and plane() must not be
  // called.
  if (columns_ == 0 || rows_ == 0) return;
  means_.resize((columns_ + 1) * (rows_ + 1));
  for (int q = grid.j1; q <= grid.j2; ++q)
    for (int p = grid.i1; p <= grid.i2; ++p) means_[node(p, q)] = nodeMean(p, q);
}

double SurfaceLight::raw(int k, int i, int j) const {
  int ci[3], cj[3];
  kv_TriangleCorners(k, i, j, ci, cj);
  double z[3];
  for (int c = 0; c < 3; ++c) {
    if (grid_.missing(ci[c], cj[c])) return 0;
    z[c] = grid_.Z(ci[c], cj[c]);
  }
  const double e1[3] = {(ci[0] - ci[1]) * grid_.dx * page_.fx, (cj[0] - cj[1]) * grid_.dy * page_.fy,
                        (z[0] - z[1]) * page_.fz};
  const double e2[3] = {(ci[2] - ci[1]) * grid_.dx * page_.fx, (cj[2] - cj[1]) * grid_.dy * page_.fy,
                        (z[2] - z[1]) * page_.fz};
  double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  double f = 0;
  if (length != 0) {
    const double *l = grid_.light;
    f = std::fabs((n[0] * l[0] + n[1] * l[1] + n[2] * l[2]) / length);
  }
  f = std::max(std::min(f, 1.0), 0.0);
  // Ambient 0.2 and f 0.5 give 0.8 * 0.5 + 0.2 = 0.6. The absolute value above lights both faces
  // alike.
  return (1 - ambient_) * f + ambient_;
}

double SurfaceLight::factor(int k, int i, int j) const { return factors_[k - 1][cell(i, j)]; }

double SurfaceLight::nodeMean(int p, int q) const {
  // The six triangles that touch an inner node. At the window's edge fewer remain: two at node
  // (i1, j1), one at (i2, j1). A triangle with a missing corner still counts, as 0, and lowers the
  // mean.
  const struct { int k, di, dj; } around[6] = {{1, 0, 0}, {2, 0, 0}, {1, -1, 0}, {2, 0, -1}, {1, -1, -1}, {2, -1, -1}};
  double sum = 0;
  int count = 0;
  for (const auto &a : around) {
    const int i = p + a.di, j = q + a.dj;
    if (i < grid_.i1 || i > grid_.i2 - 1 || j < grid_.j1 || j > grid_.j2 - 1) continue;
    sum += factor(a.k, i, j);
    ++count;
  }
  return count > 0 ? sum / count : 0;
}

void SurfaceLight::plane(const SurfaceTriangle &t, double plane[4]) const {
  const double light[3] = {means_[node(t.ci[0], t.cj[0])], means_[node(t.ci[1], t.cj[1])],
                           means_[node(t.ci[2], t.cj[2])]};
  kv_PlaneThrough(t.x, t.y, light, plane);
}

}  // namespace kv_surface3d
