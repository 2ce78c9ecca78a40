// Fill regions of an XY plot: the areas between a curve and another curve, an edge of the plot area or a Y
// reference value, painted before the curves; with intersections on, only the area all of them cover.
#ifndef KORVEX_XYPLOT_XY_FILLS_H
#define KORVEX_XYPLOT_XY_FILLS_H

#include <winport.h>

#include "documents/plot_document.h"

// Paints the fill regions of the active document into target (the plot region selected by the caller); leaves
// the black pen selected.
void kv_DrawFillRegions(HDC target, PlotDocument &doc);

#endif
