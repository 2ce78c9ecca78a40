// The legend of an XY plot drawn from its layout: box, columns of entries with line samples, symbols, fill
// swatches and texts.
#ifndef KORVEX_XYPLOT_LEGEND_DRAWING_H
#define KORVEX_XYPLOT_LEGEND_DRAWING_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "xyplot/legend_layout.h"

inline namespace kv_xyplot {

// The symbol positions along a sample from xs to xe for the document's number of legend symbols (0..3).
int kv_LegendSymbolPositions(int symbols, int xs, int xe, int (&x)[3]);

// The legend's background: its own colour when it is opaque and has one, else the plot's, the window's, the system's.
COLORREF kv_LegendBackground(const PlotDocument &doc);

// The legend box: filled with the background when the legend is opaque (LegendFlags 2), framed with framePen (the
// stock black pen when there is none) when it has a frame (LegendFlags 1).
void kv_DrawLegendBox(DrawContext &context, HDC target, const PlotDocument &doc, HPEN framePen, const RECT &box);

// Draws the legend of the context's document laid out in layout into its target, the box framed with framePen
// (nothing when it has no entries); on the display records the curve entries' hit rectangles.
void kv_DrawLegend(DrawContext &context, HPEN framePen, const LegendLayout &layout);

}  // namespace kv_xyplot

#endif
