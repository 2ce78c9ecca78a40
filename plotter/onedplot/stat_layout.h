// The page layout of a one-dimensional plot: the plot rectangle inside the page with room for tick labels, group
// names, axis titles, titles and the file name, a plot of fixed size, and the tick lengths.
#ifndef KORVEX_ONEDPLOT_STAT_LAYOUT_H
#define KORVEX_ONEDPLOT_STAT_LAYOUT_H

#include "documents/plot_document.h"
#include "onedplot/value_axis.h"
#include "rendering/draw_request.h"

// Sets doc.PlotRect, doc.DrawScale, the tick lengths and the tick-label margins (g_LayoutMargins) for the
// request's rectangle.
void kv_LayoutStatPlot(const DrawRequest &request, const DrawLayout &sizes, PlotDocument &doc, const ValueAxis &axis);

#endif
