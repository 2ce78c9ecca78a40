#include "plotaxes/axis_output.h"

HPEN g_FramePen = nullptr;
HPEN g_GridPen = nullptr;
HPEN g_TickPen = nullptr;
HPEN g_MinorGridPen = nullptr;
HPEN g_MinorTickPen = nullptr;
int32_t g_MajorTickLength = 0;
int32_t g_MinorTickLength = 0;

HPEN AxisOutput::Pen(AxisPen pen) const {
  switch (pen) {
    case AxisPen::kFrame: return frame;
    case AxisPen::kGrid: return grid;
    case AxisPen::kTick: return tick;
    case AxisPen::kMinorGrid: return minorGrid;
    case AxisPen::kMinorTick: return minorTick;
  }
  return nullptr;
}

bool kv_IsNullPen(HPEN pen) { return pen == nullptr || pen == static_cast<HPEN>(GetStockObject(NULL_PEN)); }

AxisOutput kv_PublishedAxisOutput() {
  AxisOutput axes;
  axes.frame = g_FramePen, axes.grid = g_GridPen, axes.tick = g_TickPen;
  axes.minorGrid = g_MinorGridPen, axes.minorTick = g_MinorTickPen;
  axes.majorTickLength = g_MajorTickLength, axes.minorTickLength = g_MinorTickLength;
  return axes;
}
