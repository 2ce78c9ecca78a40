// Bar charts: each plain curve of a bar-chart document drawn as a row of bars, side by side in groups or stacked,
// hollow, solid, hatched or shaded, upright or horizontal, with value and percentage labels.
#ifndef KORVEX_XYPLOT_XY_BARS_H
#define KORVEX_XYPLOT_XY_BARS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "xyplot/xy_curves.h"

inline namespace kv_xyplot {

// Draws the bars of curve (1..NumCurves) of the context's document into its target, measuring text in its
// reference; percentage labels of all data sets take percentTotal as their whole. Error bars may leave the plot
// area through the device region and select the plot region again.
void kv_DrawCurveBars(DrawContext &context, int curve, double percentTotal, const PlotClipRegions &regions);

// The whole of percentage labels of all data sets: the sum of the Y values of all points of the shown curves that
// hold no error values.
double kv_BarPercentTotal(const PlotDocument &doc);

}  // namespace kv_xyplot

#endif
