// The symbols of one batch of a curve: size, frequency, background shapes, cycling colours and outlines.
#ifndef KORVEX_XYPLOT_XY_CURVE_SYMBOLS_H
#define KORVEX_XYPLOT_XY_CURVE_SYMBOLS_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "xyplot/xy_curves.h"

inline namespace kv_xyplot {

// One batch of device points of a curve and the curve point index of each.
struct CurveBatch {
  POINT points[kPointBatch];
  int index[kPointBatch];
  int count = 0;
};

// The automatic symbol size in device units of the document's drawing: a fortieth of the plot's shorter side, its
// height unless the plot is taller than wide (a tall narrow window, whose texts shrink with its width), at the
// drawing's scale. On a magnified bitmap the side and the scale have both grown with the magnification, which is
// taken out once and the result rounded once, so that the symbols keep their inches at every magnification (a size
// rounded before the division and truncated after it lost a unit, a quarter of a small symbol, near 100 %).
int kv_AutomaticSymbolSize(const DrawContext &context);

// The symbol size of the curve in device units on the context's device: the automatic size, a size in data units,
// or a size in thousandths of an inch at the drawing's scale.
int kv_CurveSymbolSize(DrawContext &context, int curve);

// Selects the object into the target and, when it is another DC, into the reference.
void kv_SelectBoth(HDC target, HDC reference, HGDIOBJ object);

// Draws into the context's target the filled shape `code` at the points in the symbol back colour, under open symbols;
// the symbol state is kept.
void kv_DrawSymbolBackgrounds(DrawContext &context, int code, const POINT *points, int count);

// Draws the symbols of the first `count` points of the batch with the curve's pen and brush restored afterwards.
void kv_DrawBatchSymbols(DrawContext &context, int curve, const CurveBatch &batch, int count, COLORREF colour,
                         HGDIOBJ curvePen, HGDIOBJ curveBrush, const PlotClipRegions &regions);

}  // namespace kv_xyplot

#endif
