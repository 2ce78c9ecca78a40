// Data points to plot points and back, dispatched on the active document's kind and scale type: polar and
// triangle plots through their own transforms, one-dimensional plots by their value and group axes, every other
// plot through the X and Y transforms.
#ifndef KORVEX_AXES_POINT_TRANSFORMS_H
#define KORVEX_AXES_POINT_TRANSFORMS_H

#include <cstdint>

// The plot point of the data point (x, y) of Y axis `axis` (below 1 taken as 1); -1, -1 without an active
// document.
void kv_DataToPlotPoint(int axis, double x, double y, int32_t &px, int32_t &py);
// The data point at the plot point (px, py); NaN without an active document.
void kv_PlotPointToData(int axis, double px, double py, double &x, double &y);

#endif
