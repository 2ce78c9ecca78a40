// Error bars of one batch of a curve: vertical bars for Y errors and horizontal bars for X errors, with caps at
// their ends, stroked as one path per direction.
#ifndef KORVEX_XYPLOT_XY_ERROR_BARS_H
#define KORVEX_XYPLOT_XY_ERROR_BARS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "xyplot/xy_curve_symbols.h"

inline namespace kv_xyplot {

// Half the cap width of error bars in device units on the context's device.
int kv_ErrorBarHalfWidth(DrawContext &context);

// The pen of the curve's error bars on the context's device: geometric with flat ends, simple on metafiles.
HPEN kv_ErrorBarPen(DrawContext &context, int curve);

// Draws into the context's target the error bars of the batch's points of the curve (Y axis `axis`), then selects
// curvePen again. Bars stand at every n-th point, n the curve's error-bar frequency or, when that is 0, its symbol
// frequency.
void kv_DrawBatchErrorBars(DrawContext &context, int curve, int axis, const CurveBatch &batch, HGDIOBJ curvePen,
                           const PlotClipRegions &regions);

}  // namespace kv_xyplot

#endif
