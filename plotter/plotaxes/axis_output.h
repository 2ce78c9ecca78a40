// What the document drawing sets up for the axis routines before it draws the axes of one output: the pens and
// the tick lengths in plot units.
#ifndef KORVEX_PLOTAXES_AXIS_OUTPUT_H
#define KORVEX_PLOTAXES_AXIS_OUTPUT_H

#include <winport.h>

extern HPEN g_FramePen;      // axes and frame: axis width, AxisColor
extern HPEN g_GridPen;       // major grid lines; may be null
extern HPEN g_TickPen;       // major ticks
extern HPEN g_MinorGridPen;  // minor grid lines; the stock null pen when the minor grid has no width
extern HPEN g_MinorTickPen;  // minor ticks
extern int32_t g_MajorTickLength;
extern int32_t g_MinorTickLength;

// Whether the pen is missing or the stock null pen: lines drawn with it show nothing.
bool kv_IsNullPen(HPEN pen);

#endif
