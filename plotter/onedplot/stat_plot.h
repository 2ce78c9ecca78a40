// The renderer of one-dimensional documents: box-and-whisker plots and dot graphs with their axes, titles,
// summaries and legend.
#ifndef KORVEX_ONEDPLOT_STAT_PLOT_H
#define KORVEX_ONEDPLOT_STAT_PLOT_H

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_onedplot {

// Draws the one-dimensional document doc (the drawing's working record) into the request's rectangle. false,
// with a log line, when the document has no group.
bool kv_DrawStatPlot(DrawContext &context);

}  // namespace kv_onedplot

#endif
