#include "plotaxes/axis_plan.h"

#include "drawing/dash_lines.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/tick_labels.h"

namespace {

HPEN PenOf(AxisPen pen) {
  switch (pen) {
    case AxisPen::kFrame: return g_FramePen;
    case AxisPen::kGrid: return g_GridPen;
    case AxisPen::kTick: return g_TickPen;
    case AxisPen::kMinorGrid: return g_MinorGridPen;
    case AxisPen::kMinorTick: return g_MinorTickPen;
  }
  return nullptr;
}

}  // namespace

void kv_DrawAxisPlan(TickLabelOutput &output, const AxisPlan &plan) {
  HDC dc = output.dc();
  for (const AxisLine &line : plan.lines) {
    HPEN pen = PenOf(line.pen);
    if (pen != nullptr) SelectObject(dc, pen);
    if (line.plain) {
      MoveToEx(dc, line.x0, line.y0, nullptr);
      LineTo(dc, line.x1, line.y1);
      continue;
    }
    kv_SelectDashMask(line.mask);
    kv_PatternMoveTo(dc, line.x0, line.y0);
    kv_PatternLineTo(dc, line.x1, line.y1);
  }
  kv_DrawTickLabels(output, plan.labels);
  if (plan.blackPenAtEnd) SelectObject(dc, GetStockObject(BLACK_PEN));
}
