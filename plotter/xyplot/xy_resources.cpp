#include "xyplot/xy_resources.h"

#include <algorithm>
#include <cmath>

#include "drawing/line_state.h"
#include "support/device_coordinates.h"

inline namespace kv_xyplot {

namespace {

void Delete(HPEN &pen) {
  if (pen != nullptr && !kv_IsNullPen(pen)) DeleteObject(pen);
  pen = nullptr;
}

}  // namespace

void kv_MakeXYResources(DrawContext &context, AxisOutput &axes) {
  const PlotDocument &doc = context.doc;
  for (int i = -3; i <= kMaxCurves; ++i) {
    const double *mils = kv_LineWidthSlot(doc, i);
    context.result.Drawn.LinePixelWidths[i + 3] = context.device.PenWidth(*mils, context.layout.scale);
  }
  const int axisWidth = doc.Drawn.LinePixelWidths[2];
  axes.frame = CreatePen(PS_SOLID, axisWidth, static_cast<COLORREF>(doc.AxisColor));
  axes.tick = CreatePen(PS_SOLID, axisWidth, static_cast<COLORREF>(doc.AxisColor));
  axes.minorTick = CreatePen(PS_SOLID, axisWidth, static_cast<COLORREF>(doc.AxisColor));
  axes.grid = CreatePen(PS_SOLID, doc.Drawn.LinePixelWidths[3], context.gridColour);
  axes.minorGrid = doc.MinorGridLineWidth > 0
                       ? CreatePen(PS_SOLID, doc.Drawn.LinePixelWidths[1], static_cast<COLORREF>(doc.MinorGridColor))
                       : static_cast<HPEN>(GetStockObject(NULL_PEN));
}

void kv_FreeXYResources(AxisOutput &axes) {
  for (HPEN *pen : {&axes.frame, &axes.tick, &axes.minorTick, &axes.grid, &axes.minorGrid}) Delete(*pen);
}

}  // namespace kv_xyplot
