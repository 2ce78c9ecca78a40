// The device line widths and the axis pens of one XY drawing.
#ifndef KORVEX_XYPLOT_XY_RESOURCES_H
#define KORVEX_XYPLOT_XY_RESOURCES_H

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"

inline namespace kv_xyplot {

// Fills the drawing record's LinePixelWidths (at least 1 unit each) for the context's device and makes the frame,
// grid and tick pens of axes.
void kv_MakeXYResources(DrawContext &context, AxisOutput &axes);
// Deletes the pens made by kv_MakeXYResources.
void kv_FreeXYResources(AxisOutput &axes);

}  // namespace kv_xyplot

#endif
