// The waterfall renderer of gridded documents.
#ifndef KORVEX_SURFACE3D_WATERFALL_PLOT_H
#define KORVEX_SURFACE3D_WATERFALL_PLOT_H

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_surface3d {

// One white profile with a black outline per node column of the window, closed down to the box floor, painted
// from the far end of the X axis to the near end. False when nothing could be drawn.
bool kv_DrawWaterfallPlot(DrawContext &context);

}  // namespace kv_surface3d

#endif
