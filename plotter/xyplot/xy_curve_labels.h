// The curve label: a short text written where a plain curve leaves the plot area, or after its last point when it
// stays inside, on the side it was heading to.
#ifndef KORVEX_XYPLOT_XY_CURVE_LABELS_H
#define KORVEX_XYPLOT_XY_CURVE_LABELS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "xyplot/xy_curves.h"

inline namespace kv_xyplot {

// Writes the label of curve `curve` (points from `first` on) of the context's document in the legend font selected
// in its target, in the curve's colour, with the device region selected while it writes and the plot region
// afterwards; nothing when the label is blank or no segment of the curve places it.
void kv_DrawCurveLabel(DrawContext &context, int curve, int first, const PlotClipRegions &regions);

}  // namespace kv_xyplot

#endif
