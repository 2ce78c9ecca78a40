// The two contour renderers: gridded documents, and scattered points over their triangle mesh.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_PLOT_H
#define KORVEX_CONTOURPLOT_CONTOUR_PLOT_H

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_contourplot {

// Draws the shaded bands, contour lines or both of the working record into the request's target, with frame,
// axes, titles, colour key or line legend. False, with a log line, when nothing could be drawn.
bool kv_DrawContourPlot(DrawContext &context);
bool kv_DrawMeshContourPlot(DrawContext &context);

}  // namespace kv_contourplot

#endif
