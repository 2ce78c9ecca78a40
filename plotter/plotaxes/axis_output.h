// What a renderer sets up for the axis routines of one drawing once its layout has fixed the scale: the pens and
// the tick lengths in plot units, whether the tick labels are drawn, and the settings a pass takes in place of the
// record's.
#ifndef KORVEX_PLOTAXES_AXIS_OUTPUT_H
#define KORVEX_PLOTAXES_AXIS_OUTPUT_H

#include <optional>

#include <winport.h>

#include "documents/plot_document.h"
#include "plotaxes/axis_plan.h"

inline namespace kv_plotaxes {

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
  // Settings of the record that this pass of the axes takes otherwise (unset: the record's): the grid type, the minor
  // divisions of the X axis, and the X number format.
  std::optional<int32_t> gridType, minorX, formatX;

  HPEN Pen(AxisPen pen) const;
  int32_t GridType(const PlotDocument &doc) const { return gridType.value_or(doc.GridType); }
  // MinorGridLines of axis 1 (X) or 2 (Y).
  int32_t MinorGridLines(const PlotDocument &doc, int axis) const {
    return axis == 1 ? minorX.value_or(doc.MinorGridLines[1]) : doc.MinorGridLines[axis];
  }
  // The number format of axis slot 1..4 (X, Y, second X, second Y).
  int32_t SlotFormat(const PlotDocument &doc, int slot) const;
};

// Whether the pen is missing or the stock null pen: lines drawn with it show nothing.
bool kv_IsNullPen(HPEN pen);

}  // namespace kv_plotaxes

#endif
