/*
 * Draws the symbols of a curve one batch at a time. kv_DrawBatchSymbols sets the symbol code and
 * size in context.lines, thins the points, lays down background shapes, and then draws the rest in
 * one call or, with cycling colours, one symbol at a time. Pens and brushes made here are selected
 * into target and reference alike and deleted once something else has taken their place. The
 * curve's own pen and brush stay the property of the caller.
 */
#include "xyplot/xy_curve_symbols.h"

#include <algorithm>
#include <cmath>

#include "documents/symbol_units.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "documents/drawing_settings.h"
#include "support/device_coordinates.h"

inline namespace kv_xyplot {

namespace {

// Indices into Drawn.PlotRect, where opposite edges lie two places apart.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

bool FilledShape(int code) { return code >= kSymbolFilled && code < kSymbolGlyphBase; }

// The pen symbols of the curve are outlined with in the colour: a one-unit outline pen for filled shapes with
// outlines on (stock black for outline colour 0), else the curve's line width in the colour.
HGDIOBJ SymbolPen(DrawContext &context, int curve, COLORREF colour) {
  const PlotDocument &doc = context.doc;
  // Below full opacity, or with outlines off, a filled shape gets no border of its own and its pen
  // takes the symbol colour.
  if (FilledShape(doc.SymbolType[curve]) && doc.OutlineSymbols != 0 && context.lines.symbolOpacity == 100) {
    const COLORREF outline = static_cast<COLORREF>(doc.SymbolOutlineColors[curve]);
    if (outline == 0) return GetStockObject(BLACK_PEN);
    return CreatePen(PS_SOLID, 1, outline);
  }
  HPEN pen = CreatePen(kv_CurvePenStyle(context.device), doc.Drawn.LinePixelWidths[curve + 3], colour);
  return pen != nullptr ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN);
}

void DeletePen(HGDIOBJ pen) {
  // SymbolPen may hand out a stock pen, which must not be deleted. Any other pen has to be out of
  // both DCs by now.
  if (pen != GetStockObject(BLACK_PEN) && pen != GetStockObject(NULL_PEN)) DeleteObject(pen);
}

// Each symbol in the next colour of the curve colours.
void DrawCycledSymbols(DrawContext &context, int curve, const POINT *points, const int *index, int count,
                       HGDIOBJ curvePen, HGDIOBJ curveBrush) {
  HDC target = context.target, reference = context.reference;
  const int m = std::max(1, std::min(kMaxCurves, context.doc.NumCurves));
  for (int i = 0; i < count; ++i) {
    // The colour follows the point's number in the curve, so the cycle carries on across batches.
    // With three curves, points 1 to 4 take colours 1, 2, 3, 1; at frequency 2, points 1, 3 and 5
    // take 1, 3, 2. The lower bound of 1 on m avoids a division by zero.
    const COLORREF colour = context.curveColors[((index[i] - 1) % m) + 1];
    HGDIOBJ pen = SymbolPen(context, curve, colour);
    HBRUSH brush = CreateSolidBrush(colour);
    kv_SelectBoth(target, reference, pen);
    kv_SelectBoth(target, reference, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(BLACK_BRUSH));
    SetTextColor(target, colour);
    context.lines.symbolColour = colour;
    kv_DrawPlotSymbol(context, target, reference, &points[i], 1, 1);
    SetTextColor(target, 0);
    // The curve's tools go back in before the pen and brush made for this symbol are deleted.
    kv_SelectBoth(target, reference, curvePen);
    kv_SelectBoth(target, reference, curveBrush);
    DeletePen(pen);
    if (brush != nullptr) DeleteObject(brush);
  }
}

}  // namespace

void kv_SelectBoth(HDC target, HDC reference, HGDIOBJ object) {
  // The object selected before is not returned, so callers must know themselves what to select
  // back before they delete anything.
  SelectObject(target, object);
  if (reference != target) SelectObject(reference, object);
}

void kv_DrawSymbolBackgrounds(DrawContext &context, int code, const POINT *points, int count) {
  HDC target = context.target, reference = context.reference;
  const int32_t saved = context.lines.symbolCode;
  const COLORREF savedColour = context.lines.symbolColour;
  context.lines.symbolCode = code;
  context.lines.symbolColour = context.lines.symbolBackColour;
  HPEN pen = CreatePen(PS_SOLID, 1, context.lines.symbolBackColour);
  HBRUSH brush = CreateSolidBrush(context.lines.symbolBackColour);
  kv_SelectBoth(target, reference, pen);
  kv_SelectBoth(target, reference, brush);
  kv_DrawPlotSymbol(context, target, reference, points, count, 1);
  // The temporary pen and brush are replaced by null ones so that they can be deleted. Callers are
  // left with these null objects and must select their own again before they draw.
  kv_SelectBoth(target, reference, GetStockObject(NULL_BRUSH));
  kv_SelectBoth(target, reference, GetStockObject(NULL_PEN));
  DeleteObject(pen);
  DeleteObject(brush);
  SetTextColor(target, 0);
  context.lines.symbolCode = saved;
  context.lines.symbolColour = savedColour;
}

int kv_AutomaticSymbolSize(const DrawContext &context) {
  const PlotDocument &doc = context.doc;
  const double side = std::min(std::fabs(doc.Drawn.PlotRect[kY0] - doc.Drawn.PlotRect[kY1]),
                               std::fabs(doc.Drawn.PlotRect[kX1] - doc.Drawn.PlotRect[kX0]));
  // A plot of 600 by 400 at scale 1 and factor 1 gives 400 / 40 = 10. Magnified twice, with side
  // 800, scale 2 and factor 2, it gives 800 * 2 / 40 / 2 = 20, the same share of the side.
  return kv_ClampedPlotCoordinate(side * context.layout.scale / 40 / context.device.HiDpiFactor());
}

int kv_CurveSymbolSize(DrawContext &context, int curve) {
  const PlotDocument &doc = context.doc;
  const DrawDevice &device = context.device;
  const double size = kv_ReadSymbolSize(doc, curve);
  // Zero stands for automatic and is tested first, so it means the same whichever unit the sizes
  // are in.
  if (size == 0) return kv_AutomaticSymbolSize(context);
  if (kv_SymbolSizesInYUnits(doc)) return kv_ClampedPlotCoordinate(size * doc.Drawn.DataUnitScale);
  return device.Length(size, context.layout.scale);
}

void kv_DrawBatchSymbols(DrawContext &context, int curve, const CurveBatch &batch, int count, COLORREF colour,
                         HGDIOBJ curvePen, HGDIOBJ curveBrush, const PlotClipRegions &regions) {
  HDC target = context.target, reference = context.reference;
  const PlotDocument &doc = context.doc;
  if (doc.SymbolType[curve] <= 0 || count <= 0) return;
  kv_SelectDashMask(context, 1);
  context.lines.symbolCode = doc.SymbolType[curve];
  context.lines.symbolSize = kv_CurveSymbolSize(context, curve);
  // With clipping off, the device region keeps symbols on the border of the plot whole. It is
  // still selected on return, so the caller has to restore the plot region if it needs it.
  if (doc.SymbolClip == 0 && !context.clip && regions.device != nullptr) SelectClipRgn(target, regions.device);

  // Every f-th curve point, counted from point 1.
  const int f = std::max(1, doc.SymbolFrequency[curve]);
  const POINT *points = batch.points;
  const int *index = batch.index;
  POINT chosen[kPointBatch];
  int chosenIndex[kPointBatch];
  // With f = 3 the points 1, 4 and 7 are kept, counted along the curve and not within the batch. A
  // frequency of 1 must bypass the filter, since a remainder by 1 is never 1. The local arrays
  // hold kPointBatch entries, which count must not exceed.
  if (f >= 2) {
    int n = 0;
    for (int i = 0; i < count; ++i)
      if (batch.index[i] % f == 1) chosen[n] = batch.points[i], chosenIndex[n++] = batch.index[i];
    points = chosen, index = chosenIndex, count = n;
  }
  if (count == 0) return;
  const int background = doc.symbolfillbackground != 0 ? kv_FilledSymbolCode(doc.SymbolType[curve]) : 0;
  if (background != 0) kv_DrawSymbolBackgrounds(context, background, points, count);

  if (doc.SymbolCycleColors[curve] != 0) {
    DrawCycledSymbols(context, curve, points, index, count, curvePen, curveBrush);
    return;
  }
  // Drawing the backgrounds leaves the null brush selected, so the curve's brush is put back here;
  // the pen follows just below.
  if (batch.index[0] != 1 || background != 0) kv_SelectBoth(target, reference, curveBrush);
  HGDIOBJ pen = SymbolPen(context, curve, colour);
  kv_SelectBoth(target, reference, pen);
  SetTextColor(target, colour);
  context.lines.symbolColour = colour;
  kv_DrawPlotSymbol(context, target, reference, points, count, 1);
  SetTextColor(target, 0);
  // The curve's pen returns before the symbol pen is deleted, ready for the next stretch of line.
  kv_SelectBoth(target, reference, curvePen);
  DeletePen(pen);
}

}  // namespace kv_xyplot
