// The curves of an XY plot: points mapped on the document's scale type into batches, joined by solid or dashed
// lines, with their error bars and symbols.
#ifndef KORVEX_XYPLOT_XY_CURVES_H
#define KORVEX_XYPLOT_XY_CURVES_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "xyplot/xy_frame.h"

inline namespace kv_xyplot {

constexpr int kPointBatch = 1024;

// The device point of a data point on the X axis and Y axis 1 of the document's plot rectangle; false when the
// scale cannot show the value (a logarithm of 0 or less).
bool kv_MapXYPoint(const PlotDocument &doc, double x, double y, POINT &point);

// The pen style of curve lines on the device: inside-frame on displays and printers, solid on metafiles and
// plotters.
int kv_CurvePenStyle(const DrawDevice &device);

// Draws the shown curves of the context's document into its target, with the plot region selected.
void kv_DrawXYCurves(DrawContext &context, const PlotClipRegions &regions);

}  // namespace kv_xyplot

#endif
