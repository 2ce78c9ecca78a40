// Tick marks and tick labels of a contour plot, the date stamp, the caption, the axis titles, the plot titles and
// the custom axis labels.
#ifndef KORVEX_CONTOURPLOT_CONTOUR_AXES_H
#define KORVEX_CONTOURPLOT_CONTOUR_AXES_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

// The tick values of an axis from low to high at the step; a date axis with a step of 15 days or more puts the
// inner ticks on calendar boundaries.
std::vector<double> kv_ContourTickValues(double low, double high, double step, int format);

void kv_DrawContourAxes(ContourContext &c);

}  // namespace kv_contourplot

#endif
