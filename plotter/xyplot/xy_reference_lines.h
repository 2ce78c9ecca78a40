// Reference lines of an XY plot: horizontal and vertical lines at values of the X, X2, Y and Y2 axes, circles and
// spokes on polar plots, with optional labels on them.
#ifndef KORVEX_XYPLOT_XY_REFERENCE_LINES_H
#define KORVEX_XYPLOT_XY_REFERENCE_LINES_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_xyplot {

// Draws the shown reference lines of the context's document into its target with its texts (the plot region
// selected by the caller).
void kv_DrawReferenceLines(DrawContext &context);

// How a plot with its own axes places reference lines: X and Y values mapped linearly from the shown extents onto
// PlotRect, label boxes in boxColor, widths scaled by lineScale; a line is labelled whenever its label has text.
struct RefLineFrame {
  double xMin, xMax, yMin, yMax;
  COLORREF boxColor;
  double lineScale;
};
void kv_DrawFramedReferenceLines(DrawContext &context, const RefLineFrame &frame);

}  // namespace kv_xyplot

#endif
