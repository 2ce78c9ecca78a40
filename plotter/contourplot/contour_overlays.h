// What lies on top of the contours: reference lines, data points, triangle numbers, the frame once more, point
// labels and notes.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_OVERLAYS_H
#define KORVEX_CONTOURPLOT_CONTOUR_OVERLAYS_H

#include "contourplot/contour_context.h"

void kv_DrawContourOverlays(ContourContext &c);

#endif
