// The 3D bar renderer of gridded documents.
#ifndef KORVEX_SURFACE3D_BAR3D_PLOT_H
#define KORVEX_SURFACE3D_BAR3D_PLOT_H

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_surface3d {

// One bar per grid node from the box floor to its Z, in its level colour, in the 3D box; far bars first (in a
// perspective view sorted by their distance across the line of sight). False when nothing could be drawn.
bool kv_Draw3DBarPlot(DrawContext &context);

}  // namespace kv_surface3d

#endif
