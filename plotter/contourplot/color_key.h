// The colour key of shaded contour plots: a box of each band colour and the boundary values beside them.
#ifndef KORVEX_CONTOURPLOT_COLOR_KEY_H
#define KORVEX_CONTOURPLOT_COLOR_KEY_H

#include "contourplot/contour_context.h"

// The value of boundary i (0 the lowest, LevelCount the highest).
double kv_KeyBoundaryValue(const ContourContext &c, int i);

void kv_DrawColorKey(ContourContext &c);

#endif
