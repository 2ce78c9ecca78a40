// The colour key of shaded contour plots: a box of each band colour and the boundary values beside them, on the
// side of the plot the layout made room on.
#ifndef KORVEX_CONTOURPLOT_COLOR_KEY_H
#define KORVEX_CONTOURPLOT_COLOR_KEY_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

void kv_DrawColorKey(ContourContext &c);

}  // namespace kv_contourplot

#endif
