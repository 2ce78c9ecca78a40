// The layout and drawing of an XY document: the renderer of the XY kind.
#ifndef KORVEX_XYPLOT_XY_PLOT_H
#define KORVEX_XYPLOT_XY_PLOT_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "xyplot/xy_drawing.h"

inline namespace kv_xyplot {

// The layout of the drawing: fonts and palette, extents and ticks, the plot rectangle with its margins, tick
// lengths and legend. false, with a log line, when the extents cannot be drawn.
bool kv_LayOutXYPlot(XYDrawing &drawing);

// Lays out and draws the context's XY document (the drawing's working record) into its rectangle: fonts and
// palette, extents and ticks, the plot rectangle, titles, frame, axes and curves. In an overlay pass no frame and
// no axes. false, with a log line, when the extents cannot be drawn.
bool kv_DrawXYPlot(DrawContext &context);

}  // namespace kv_xyplot

#endif
