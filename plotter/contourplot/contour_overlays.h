// What lies on top of the contours: reference lines, data points, triangle numbers, the frame once more, point
// labels and notes.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_OVERLAYS_H
#define KORVEX_CONTOURPLOT_CONTOUR_OVERLAYS_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

extern int g_NumberTriangles;  // 1 while mesh contour plots write the numbers of their triangles (a frame command)

void kv_DrawContourOverlays(ContourContext &c);

}  // namespace kv_contourplot

#endif
