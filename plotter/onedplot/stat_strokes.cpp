/*
 * Turns strokes and symbols into GDI calls on the drawing's target. Pens and brushes live for one
 * call and are deleted only after the former object is selected again, since GDI does not delete a
 * pen that is still selected. Solid and dashed lines share one pen maker; dashed ones also go
 * through the dash mask held in the context. Symbols hand their code, size and colour to the
 * symbol drawing through the context's line state.
 */
#include "onedplot/stat_strokes.h"

#include <algorithm>
#include <cmath>

#include "axes/rounding.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "support/output_kind.h"
#include "drawing/draw_context.h"

inline namespace kv_onedplot {

namespace {

// A pen of the width in device units, never thinner than the least pen of the drawing.
HPEN MakePen(const DrawContext &context, int width, COLORREF colour) {
  // The width the device gives a pen of 0 is the floor for every line; a scale that is not above 0
  // counts as 1.
  const int least = context.device.PenWidth(0, context.layout.scale > 0 ? context.layout.scale : 1.0);
  return kv_DevicePen(context.device, PS_SOLID | PS_ENDCAP_FLAT, std::max(least, width), colour);
}

}  // namespace

int kv_StatMils(DrawContext &context, double mils) {
  return context.device.Length(mils, context.layout.scale > 0 ? context.layout.scale : 1.0);
}

void kv_StatLine(DrawContext &context, int x1, int y1, int x2, int y2, int width, COLORREF colour) {
  HDC target = context.target;
  HPEN pen = MakePen(context, width, colour);
  HGDIOBJ old = SelectObject(target, pen);
  MoveToEx(target, x1, y1, nullptr);
  LineTo(target, x2, y2);
  SelectObject(target, old);
  DeleteObject(pen);
}

void kv_StatStyledLine(DrawContext &context, int x1, int y1, int x2, int y2, int width, COLORREF colour, int lineType) {
  if (lineType <= 1) return kv_StatLine(context, x1, y1, x2, y2, width, colour);
  HDC target = context.target;
  HPEN pen = MakePen(context, width, colour);
  HGDIOBJ old = SelectObject(target, pen);
  const bool antiAlias = context.antiAlias;
  context.antiAlias = false;
  kv_SelectDashMask(context, lineType);
  kv_PatternMoveTo(context, target, x1, y1);
  kv_PatternLineTo(context, target, x2, y2);
  // The mask stays in the context, so without this return to type 1 later pattern lines would come
  // out dashed.
  kv_SelectDashMask(context, 1);
  context.antiAlias = antiAlias;
  SelectObject(target, old);
  DeleteObject(pen);
}

void kv_StatSymbols(DrawContext &context, const POINT *points, int count, int code, int size, COLORREF colour,
                    const PlotClipRegions *plot) {
  if (count <= 0 || code == 0) return;
  HDC target = context.target, reference = context.reference;
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(target, pen), oldBrush = SelectObject(target, brush);
  // These three fields keep this call's values afterwards, so other code that draws symbols has to
  // set its own.
  context.lines.symbolCode = code;
  context.lines.symbolSize = size;
  context.lines.symbolColour = colour;
  if (plot != nullptr) kv_SelectClipRegion(target, plot->device);
  kv_DrawPlotSymbol(context, target, reference, points, count, plot != nullptr ? 1 : 0);
  if (plot != nullptr) kv_SelectClipRegion(target, plot->plot);
  SelectObject(target, oldPen);
  SelectObject(target, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// A 0 is resolved at each read and stays in the record, so the choice of the default is kept: a
// dot size of 0 gives 50, and 80 gives 80.
int kv_MeanSymbolMils(const PlotDocument &doc) { return doc.MeanSymbolSize != 0 ? doc.MeanSymbolSize : 125; }
int kv_DotSymbolMils(const PlotDocument &doc) { return doc.DotSymbolSize != 0 ? doc.DotSymbolSize : 50; }
int kv_CLSymbolMils(const PlotDocument &doc) { return doc.CLSymbolSize != 0 ? doc.CLSymbolSize : 125; }

}  // namespace kv_onedplot
