// Cell borders or triangle edges, and grid lines at the ticks. The first drawing (with the bands) clamps cell
// borders to the plot; the second (with the lines) is clipped to it.
#ifndef KORVEX_CONTOURPLOT_GRID_BORDERS_H
#define KORVEX_CONTOURPLOT_GRID_BORDERS_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

void kv_DrawContourGrid(ContourContext &c, bool second);

}  // namespace kv_contourplot

#endif
