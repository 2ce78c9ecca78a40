// The preparation of the XY kinds for one drawing: the Y axes of the layout, the extents, the palette of the output
// and the document fonts.
#ifndef KORVEX_XYPLOT_XY_PREPARATION_H
#define KORVEX_XYPLOT_XY_PREPARATION_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_xyplot {

// The first and last Y axis an XY layout works on: an axis of the first shown curve and the next one when several
// curves have axes of their own, else axis 1 and, with a linked second axis, axis 2.
void kv_LayoutYAxes(const PlotDocument &doc, int &first, int &last);

// The extents of the X axis and of the layout's Y axes: the zoomed ones, the manual ones or the data's.
void kv_SetXYExtents(DrawContext &context);

// The palette of the output, the fonts for the device and, in an overlay pass, the base's drawing scale.
void kv_PrepareXYDrawing(DrawContext &context);

}  // namespace kv_xyplot

#endif
