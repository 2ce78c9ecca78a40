// The layout of a contour plot: the room of tick numbers, titles, caption and legend around the plot rectangle,
// the visible part of the grid, the level interval, the aspect of the data and a plot size set by hand.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_LAYOUT_H
#define KORVEX_CONTOURPLOT_CONTOUR_LAYOUT_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

// Sets PlotRect, the margins, the legend sizes, the node window and ContourInterval. False, with a log line, for
// what the contour plot cannot draw yet (notes).
bool kv_LayOutContourPlot(ContourContext &c);

// The band or line interval of the levels (widening equal band limits first).
void kv_SetContourInterval(ContourContext &c);

}  // namespace kv_contourplot

#endif
