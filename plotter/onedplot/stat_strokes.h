// The strokes of a one-dimensional plot: lengths in thousandths of an inch on the output, flat-capped lines of a
// width and colour, dashed lines, and plot symbols in a colour.
#ifndef KORVEX_ONEDPLOT_STAT_STROKES_H
#define KORVEX_ONEDPLOT_STAT_STROKES_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "xyplot/xy_frame.h"

inline namespace kv_onedplot {

// A length in thousandths of an inch in device units of the output, at the drawing's scale.
int kv_StatMils(DrawContext &context, double mils);

// A solid line of the width (at least 1) and colour: a flat-capped geometric pen, or a plain pen on metafiles
// and plotters.
void kv_StatLine(DrawContext &context, int x1, int y1, int x2, int y2, int width, COLORREF colour);
// The same with the dash pattern of a line type (1 solid), anti-aliasing off.
void kv_StatStyledLine(DrawContext &context, int x1, int y1, int x2, int y2, int width, COLORREF colour, int lineType);

// The symbol sizes in thousandths of an inch: the record's, or where it is 0 the default (centre, outlier and extreme
// symbols 125, dots 50, confidence-limit ends 125).
int kv_MeanSymbolMils(const PlotDocument &doc);
int kv_DotSymbolMils(const PlotDocument &doc);
int kv_CLSymbolMils(const PlotDocument &doc);

// Symbol code at each point, of size (device units), in the colour: a one-unit pen and a solid brush. Without the
// plot's clip regions every point is drawn (the legend's samples); with them only those centred in the plot, each
// whole where it reaches over the plot's edge: the page's region is selected for them, the plot's again after.
void kv_StatSymbols(DrawContext &context, const POINT *points, int count, int code, int size, COLORREF colour,
                    const PlotClipRegions *plot);

}  // namespace kv_onedplot

#endif
