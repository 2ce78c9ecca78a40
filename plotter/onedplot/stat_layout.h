// The page layout of a one-dimensional plot: the plot rectangle inside the page with room for tick labels, group
// names, axis titles, titles and the file name, a plot of fixed size, and the tick lengths.
#ifndef KORVEX_ONEDPLOT_STAT_LAYOUT_H
#define KORVEX_ONEDPLOT_STAT_LAYOUT_H

#include "drawing/draw_context.h"
#include "onedplot/value_axis.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/layout_texts.h"

inline namespace kv_onedplot {

// Sets the result's PlotRect and the page scale, the tick lengths of axes and the tick-label margins for the drawing's
// rectangle.
void kv_LayoutStatPlot(DrawContext &context, const ValueAxis &axis, AxisOutput &axes, LayoutMargins &margins);

}  // namespace kv_onedplot

#endif
