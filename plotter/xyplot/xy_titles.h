// The texts drawn around an XY plot's data area: date stamp, caption, axis titles and titles 1 to 4.
#ifndef KORVEX_XYPLOT_XY_TITLES_H
#define KORVEX_XYPLOT_XY_TITLES_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "plotaxes/layout_texts.h"

inline namespace kv_xyplot {

// Drawn into the context's target with its texts: the date stamp at the top right and the caption at the bottom
// right of the context's rectangle (of contentBox on metafiles); on the display the caption's hit rectangle.
void kv_DrawDateAndCaption(DrawContext &context, const RECT &contentBox);

// The axis titles beside the plot rectangle, beyond the tick-label margins (none on polar plots; the side titles
// of triangle plots by its sides).
void kv_DrawAxisTitles(DrawContext &context, const LayoutMargins &margins);

// Titles 1 to 4, stacked downward from a top worked out upward from the plot rectangle.
void kv_DrawPlotTitles(DrawContext &context, const LayoutMargins &margins);

}  // namespace kv_xyplot

#endif
