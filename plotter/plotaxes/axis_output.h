// What a renderer sets up for the axis routines of one drawing once its layout has fixed the scale: the pens and
// the tick lengths in plot units, and whether the tick labels are drawn.
#ifndef KORVEX_PLOTAXES_AXIS_OUTPUT_H
#define KORVEX_PLOTAXES_AXIS_OUTPUT_H

#include <winport.h>

#include "plotaxes/axis_plan.h"

struct AxisOutput {
  HPEN frame = nullptr;      // axes and frame: axis width, AxisColor
  HPEN grid = nullptr;       // major grid lines; may be null
  HPEN tick = nullptr;       // major ticks
  HPEN minorGrid = nullptr;  // minor grid lines; the stock null pen when the minor grid has no width
  HPEN minorTick = nullptr;  // minor ticks
  int32_t majorTickLength = 0;
  int32_t minorTickLength = 0;
  bool labels = true;  // false: only the lines; labels are neither measured (0 by 0) nor drawn
  // The X (Y) extent is kept as it stands: its tick run lies inside it, the ticks placed by their values and none
  // on the plot's edges (the Y extent of axis 1).
  bool xInset = false, yInset = false;

  HPEN Pen(AxisPen pen) const;
};

// Whether the pen is missing or the stock null pen: lines drawn with it show nothing.
bool kv_IsNullPen(HPEN pen);

#endif
