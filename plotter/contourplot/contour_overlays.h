// What lies on top of the contours: reference lines, data points, triangle numbers, the frame once more, point
// labels and notes.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_OVERLAYS_H
#define KORVEX_CONTOURPLOT_CONTOUR_OVERLAYS_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

void kv_DrawContourOverlays(ContourContext &c);

}  // namespace kv_contourplot

#endif
