#include "plotaxes/axis_plan.h"

#include <set>
#include <tuple>

#include "drawing/dash_lines.h"
#include "plotaxes/axis_output.h"
#include "plotaxes/tick_labels.h"

inline namespace kv_plotaxes {

// Ticks and grid lines closer than a unit of the device land on the same line: each line is drawn once.
void kv_DrawAxisPlan(TickLabelOutput &output, const AxisPlan &plan) {
  HDC dc = output.dc();
  std::set<std::tuple<int, int, int, int, AxisPen, int, bool>> drawn;
  for (const AxisLine &line : plan.lines) {
    if (!drawn.emplace(line.x0, line.y0, line.x1, line.y1, line.pen, line.mask, line.plain).second) continue;
    HPEN pen = output.axes().Pen(line.pen);
    if (pen != nullptr) SelectObject(dc, pen);
    if (line.plain) {
      MoveToEx(dc, line.x0, line.y0, nullptr);
      LineTo(dc, line.x1, line.y1);
      continue;
    }
    kv_SelectDashMask(output.context(), line.mask);
    kv_PatternMoveTo(output.context(), dc, line.x0, line.y0);
    kv_PatternLineTo(output.context(), dc, line.x1, line.y1);
  }
  kv_DrawTickLabels(output, plan.labels);
  if (plan.blackPenAtEnd) SelectObject(dc, GetStockObject(BLACK_PEN));
}

}  // namespace kv_plotaxes
