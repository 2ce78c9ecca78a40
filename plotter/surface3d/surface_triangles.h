// The two triangles of a grid cell as the fill and the lines need them, made when they are drawn from the node
// projections (nothing is stored per triangle), and their light values.
#ifndef KORVEX_SURFACE3D_SURFACE_TRIANGLES_H
#define KORVEX_SURFACE3D_SURFACE_TRIANGLES_H

#include <vector>

#include "surface3d/surface_view.h"

inline namespace kv_surface3d {

struct SurfaceTriangle {
  int ci[3], cj[3];  // grid nodes of corners A, B, C
  double x[3], baseX[3], y[3], baseY[3], depth[3], level[3], z[3];
  double top, bottom, zMin, zMax;
  double depthPlane[4], valuePlane[4];  // (nx, ny, nz, k) over device x and y
};

// The corners of triangle k (1 or 2) of cell (i, j).
void kv_TriangleCorners(int k, int i, int j, int ci[3], int cj[3]);

// Triangle k of cell (i, j); false when a corner is missing.
bool kv_MakeSurfaceTriangle(const Page3D &page, const SurfaceGrid &grid, int k, int i, int j, SurfaceTriangle &t);

// The plane (nx, ny, nz, k) with a unit normal through three points; zeros for a degenerate triangle.
void kv_PlaneThrough(const double x[3], const double y[3], const double v[3], double plane[4]);

// Light values of the window's triangles: from the eye, relative to the brightest triangle. Each triangle's light
// and each node's mean are worked out once, when the light is made.
class SurfaceLight {
 public:
  SurfaceLight(const Page3D &page, const SurfaceGrid &grid);
  // The light of triangle k of cell (i, j), 0..1 (0 with a missing corner).
  double factor(int k, int i, int j) const;
  // The light plane of a triangle from the means at its corner nodes.
  void plane(const SurfaceTriangle &t, double plane[4]) const;
  double maxLight() const { return max_; }

 private:
  double raw(int k, int i, int j) const;
  double nodeMean(int p, int q) const;
  size_t cell(int i, int j) const { return static_cast<size_t>(i - grid_.i1) + columns_ * (j - grid_.j1); }
  size_t node(int p, int q) const { return static_cast<size_t>(p - grid_.i1) + (columns_ + 1) * (q - grid_.j1); }

  const Page3D &page_;
  const SurfaceGrid &grid_;
  double ambient_;
  double max_ = 0;
  size_t columns_, rows_;           // cells across and down the window
  std::vector<double> factors_[2];  // triangles 1 and 2 of each cell of the window
  std::vector<double> means_;       // each node of the window
};

}  // namespace kv_surface3d

#endif
