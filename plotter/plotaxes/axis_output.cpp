#include "plotaxes/axis_output.h"

HPEN g_FramePen = nullptr;
HPEN g_GridPen = nullptr;
HPEN g_TickPen = nullptr;
HPEN g_MinorGridPen = nullptr;
HPEN g_MinorTickPen = nullptr;
int32_t g_MajorTickLength = 0;
int32_t g_MinorTickLength = 0;

bool kv_IsNullPen(HPEN pen) { return pen == nullptr || pen == static_cast<HPEN>(GetStockObject(NULL_PEN)); }
