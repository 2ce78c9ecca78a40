// The curve label: a short text written where a plain curve leaves the plot area, or after its last point when it
// stays inside, on the side it was heading to.
#ifndef KORVEX_XYPLOT_XY_CURVE_LABELS_H
#define KORVEX_XYPLOT_XY_CURVE_LABELS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "xyplot/xy_curves.h"

// Writes the label of curve `curve` (points from `first` on) in the legend font selected in target, with the
// device region selected while it writes and the plot region afterwards; nothing when the label is blank or no
// segment of the curve places it.
void kv_DrawCurveLabel(HDC target, HDC reference, const PlotDocument &doc, int curve, int first,
                       const PlotClipRegions &regions);

#endif
