// The value axis of a one-dimensional plot: its extents, tick interval and count, and the device coordinate of a
// value along it.
#ifndef KORVEX_ONEDPLOT_VALUE_AXIS_H
#define KORVEX_ONEDPLOT_VALUE_AXIS_H

#include "documents/plot_document.h"
#include "drawing/draw_result.h"

inline namespace kv_onedplot {

// The entries of a plot rectangle (PlotRect): device units, top the smaller y.
enum PlotRectEntry { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3 };

struct ValueAxis {
  double low, high;
  double interval;  // 1 (a decade) on a logarithmic axis
  int ticks;        // decades + 1 on a logarithmic axis
};

// The extents in use (fixed or the data's), rounded for the axis. A logarithmic scale whose extents are not both
// positive is switched off in the result; logOff then says so. Stores NumTicks[2] in tick mode 2 in the result.
ValueAxis kv_OneDValueAxis(const PlotDocument &doc, DrawResult &result, bool &logOff);

// The device coordinate of a value along the value direction of the document's plot rectangle (x when rotated,
// else y), over the value extents ExtentYLow[1]..ExtentYHigh[1]; -1 for a value <= 0 on a logarithmic axis.
int kv_StatValueToDevice(const PlotDocument &doc, double value);

}  // namespace kv_onedplot

#endif
