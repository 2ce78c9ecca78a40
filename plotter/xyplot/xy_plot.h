// The layout and drawing of an XY document: the renderer of the XY kind.
#ifndef KORVEX_XYPLOT_XY_PLOT_H
#define KORVEX_XYPLOT_XY_PLOT_H

#include <winport.h>

#include "documents/plot_document.h"
#include "rendering/draw_request.h"

// Lays out and draws the XY document doc (the drawing's working record) into the request's rectangle: fonts and
// colours, extents and ticks, the plot rectangle, titles, frame, axes and curves. In an overlay pass no frame and
// no axes. false, with a log line, when the extents cannot be drawn.
bool kv_DrawXYPlot(const DrawRequest &request, DrawLayout &layout, PlotDocument &doc);

#endif
