// Fill regions of an XY plot: the areas between a curve and another curve, an edge of the plot area or a Y
// reference value, painted before the curves; with intersections on, only the area all of them cover.
#ifndef KORVEX_XYPLOT_XY_FILLS_H
#define KORVEX_XYPLOT_XY_FILLS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_xyplot {

// Paints the fill regions of the context's document into its target (the plot region selected by the caller);
// leaves the black pen selected.
void kv_DrawFillRegions(DrawContext &context);

}  // namespace kv_xyplot

#endif
