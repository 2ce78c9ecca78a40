// The layout and drawing of an XY document: the renderer the painter calls for the XY kinds.
#ifndef KORVEX_XYPLOT_XY_PLOT_H
#define KORVEX_XYPLOT_XY_PLOT_H

#include <winport.h>

// Lays out and draws the active XY document into rect of target (metrics from reference): extents and ticks,
// the plot rectangle, titles, frame, axes and curves. pass non-zero is the overlay pass (no frame, no axes).
void kv_DrawXYPlot(HDC &target, HDC &reference, RECT &rect, int &pass);

#endif
