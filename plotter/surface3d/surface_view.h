// The view set-up of the surface: levels, displayed limits, the window of grid nodes drawn, the projection of its
// nodes (the only per-node storage of a drawing), the tick check and the walls of the box.
#ifndef KORVEX_SURFACE3D_SURFACE_VIEW_H
#define KORVEX_SURFACE3D_SURFACE_VIEW_H

#include <cmath>

#include "pageparts/page3d.h"

inline namespace kv_surface3d {

// Projections of a node of the window: its surface point and the floor point below it.
struct NodeProjection {
  double px, py, depth;
  double bx, by;
};

struct SurfaceGrid {
  int nx = 0, ny = 0;  // node columns and rows
  const double *z = nullptr;
  double dx = 1, dy = 1;
  int i1 = 1, i2 = 1, j1 = 1, j2 = 1;  // node window
  double x1 = 0, y1 = 0;               // X and Y of its first node
  bool limited = false;                // zoomed or manual extents
  int lighting = 0;                    // model in effect: 0 none, 1 flat, 2 smooth
  double light[3] = {0, 0, 1};         // toward the viewer
  HGLOBAL nodeBlock = nullptr;
  NodeProjection *nodes = nullptr;

  double Z(int i, int j) const { return z[(i - 1) + static_cast<size_t>(nx) * (j - 1)]; }
  static bool Missing(double v) { return !(v >= -9.999999933815813e36); }
  bool missing(int i, int j) const { return Missing(Z(i, j)); }
  double X(int i) const { return x1 + (i - i1) * dx; }
  double Y(int j) const { return y1 + (j - j1) * dy; }
  NodeProjection &node(int i, int j) const { return nodes[(i - i1) + static_cast<size_t>(i2 - i1 + 1) * (j - j1)]; }
};

// Levels (not for a waterfall), normalised azimuth, displayed limits, node spacing, Z culling limits and the node window of the grid
// (written back into the document as the view asks); the window is empty when the limits lie beyond the grid.
void kv_SetUpGridWindow(Page3D &page, SurfaceGrid &grid);

// The grid window, the view, the light and the node projections, the ticks and walls of the box. False after
// "Insufficient memory!" or "No valid points to plot!".
bool kv_SetUpSurfaceView(Page3D &page, SurfaceGrid &grid);

// Projects the nodes of the window whose Z is at least `lowest`: the top at Z (cut at ceiling), the base at floor;
// any tells whether there was one. False after "Insufficient memory!".
bool kv_ProjectGridNodes(Page3D &page, SurfaceGrid &grid, double lowest, double floor, double ceiling,
                         bool *any = nullptr);

// The scale factors of the page and the grid of its document.
void kv_BeginGridPage(Page3D &page, SurfaceGrid &grid);
// Every exit of a renderer: pens, palette and node block released; then the orientation key when it is on.
void kv_EndGridPage(Page3D &page, SurfaceGrid &grid);

}  // namespace kv_surface3d

#endif
