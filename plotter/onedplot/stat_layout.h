// The page layout of a one-dimensional plot: the plot rectangle inside the page with room for tick labels, group
// names, axis titles, titles and the file name, a plot of fixed size, and the tick lengths.
#ifndef KORVEX_ONEDPLOT_STAT_LAYOUT_H
#define KORVEX_ONEDPLOT_STAT_LAYOUT_H

#include "onedplot/value_axis.h"
#include "drawing/draw_context.h"

// Sets the record's PlotRect and DrawScale, the tick lengths and the tick-label margins (g_LayoutMargins) for the
// drawing's rectangle.
void kv_LayoutStatPlot(DrawContext &context, const ValueAxis &axis);

#endif
