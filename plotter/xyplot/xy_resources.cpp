#include "xyplot/xy_resources.h"

#include <algorithm>
#include <cmath>

#include "drawing/line_state.h"
#include "rendering/drawing_settings.h"
#include "plotaxes/axis_output.h"

namespace {

void Delete(HPEN &pen) {
  if (pen != nullptr && !kv_IsNullPen(pen)) DeleteObject(pen);
  pen = nullptr;
}

}  // namespace

void kv_MakeXYResources(PlotDocument &doc) {
  const DeviceMetrics &m = g_DeviceMetrics;
  for (int i = -3; i <= kMaxCurves; ++i) {
    const double *mils = kv_LineWidthSlot(doc, i);
    const double device = m.WidthMM > 0 ? *mils * m.WidthPixels * doc.DrawScale / (m.WidthMM * 39.37) : 1;
    doc.LinePixelWidths[i + 3] = std::max(1, static_cast<int>(std::lround(device)));
  }
  const int axisWidth = doc.LinePixelWidths[2];
  g_FramePen = CreatePen(PS_SOLID, axisWidth, static_cast<COLORREF>(doc.AxisColor));
  g_TickPen = CreatePen(PS_SOLID, axisWidth, static_cast<COLORREF>(doc.AxisColor));
  g_MinorTickPen = CreatePen(PS_SOLID, axisWidth, static_cast<COLORREF>(doc.AxisColor));
  g_GridPen = CreatePen(PS_SOLID, doc.LinePixelWidths[3], g_GridDrawColor);
  g_MinorGridPen = doc.MinorGridLineWidth > 0
                       ? CreatePen(PS_SOLID, doc.LinePixelWidths[1], static_cast<COLORREF>(doc.MinorGridColor))
                       : static_cast<HPEN>(GetStockObject(NULL_PEN));
}

void kv_FreeXYResources() {
  for (HPEN *pen : {&g_FramePen, &g_TickPen, &g_MinorTickPen, &g_GridPen, &g_MinorGridPen}) Delete(*pen);
}
