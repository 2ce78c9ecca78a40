// The surface drawn cell by cell from the farthest to the nearest: side walls, the pixel fill in the level colours
// (lit or not), mesh lines, lines at the X and Y ticks and node markers.
#ifndef KORVEX_SURFACE3D_SURFACE_PASS_H
#define KORVEX_SURFACE3D_SURFACE_PASS_H

#include "surface3d/surface_view.h"
#include "surface3d/view_order.h"

inline namespace kv_surface3d {

// Draws the surface of the view.
void kv_DrawSurfacePass(Page3D &page, const SurfaceGrid &grid);

}  // namespace kv_surface3d

#endif
