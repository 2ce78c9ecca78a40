// The curve styles that replace lines and symbols: bubbles sized and coloured by an amplitude curve, vectors whose
// direction, length and colour come from an angle and a magnitude curve, and open-high-low-close bars or
// candlesticks from four curves. Each draws curve `curve` of the context's document into its target from point
// `first` on, with the plot region selected.
#ifndef KORVEX_XYPLOT_XY_CURVE_STYLES_H
#define KORVEX_XYPLOT_XY_CURVE_STYLES_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_xyplot {

void kv_DrawCurveBubbles(DrawContext &context, int curve, int first);
void kv_DrawCurveVectors(DrawContext &context, int curve, int first);
void kv_DrawCurveOhlc(DrawContext &context, int curve, int first);

}  // namespace kv_xyplot

#endif
