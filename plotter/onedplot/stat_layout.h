// The page layout of a one-dimensional plot: the plot rectangle inside the page with room for tick labels, group
// names, axis titles, titles and the file name, a plot of fixed size with the fonts it leaves room for, and the tick
// lengths.
#ifndef KORVEX_ONEDPLOT_STAT_LAYOUT_H
#define KORVEX_ONEDPLOT_STAT_LAYOUT_H

#include "drawing/draw_context.h"
#include "onedplot/value_axis.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/layout_texts.h"

inline namespace kv_onedplot {

// Sets the result's PlotRect and the page scale (kept also as its font and size scale), the tick lengths of axes and
// the tick-label margins for the drawing's rectangle; the fonts are made again smaller where a fixed plot size does
// not fit the display or the printer page.
void kv_LayoutStatPlot(DrawContext &context, const ValueAxis &axis, AxisOutput &axes, LayoutMargins &margins);

}  // namespace kv_onedplot

#endif
