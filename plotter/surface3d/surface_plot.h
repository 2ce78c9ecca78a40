// The renderers of gridded documents in 3D.
#ifndef KORVEX_SURFACE3D_SURFACE_PLOT_H
#define KORVEX_SURFACE3D_SURFACE_PLOT_H

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_surface3d {

// The grid as a surface in the level colours (lit, wireframe, walls, mesh and tick lines, node markers) in its 3D
// box. False, with its message, when nothing of the data could be drawn.
bool kv_DrawSurfacePlot(DrawContext &context);

}  // namespace kv_surface3d

#endif
