// Custom axis labels: texts placed beside the X or Y axis at chosen values, in the Numbers font turned like the
// axis's tick labels; the room they take around the plot rectangle, the extent they reach, and their drawing.
#ifndef KORVEX_XYPLOT_AXIS_TEXT_LABELS_H
#define KORVEX_XYPLOT_AXIS_TEXT_LABELS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_xyplot {

// Four sides of a margin or extent: left, top, right, bottom.
using LabelSides = int32_t[4];

// The labels of the context's document, measured in its target and reference on its device.
// Moves the edges of PlotRect inward so that the labels fit between them and bounds; raises each margin to the
// largest room a label needs on that side.
void kv_MeasureXYLabels(DrawContext &context, const RECT &bounds, LabelSides &margins);

// The largest room a label needs on each side of the plot rectangle, taken like the room of the tick labels.
void kv_XYLabelRoom(DrawContext &context, LabelSides &room);

// Grows extent to take in the labels beside PlotRect, without going beyond bounds.
void kv_PlaceXYLabels(DrawContext &context, const RECT &bounds, LabelSides &extent);

// Draws the labels whose values lie within their axis's extents; on the display records their rectangles.
void kv_DrawXYLabels(DrawContext &context);

}  // namespace kv_xyplot

#endif
