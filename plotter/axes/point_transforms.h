// Data points to plot points and back, dispatched on the document's kind and scale type: polar and
// triangle plots through their own transforms, one-dimensional plots by their value and group axes, every other
// plot through the X and Y transforms.
#ifndef KORVEX_AXES_POINT_TRANSFORMS_H
#define KORVEX_AXES_POINT_TRANSFORMS_H

#include <cstdint>

#include "documents/plot_document.h"

inline namespace kv_axes {

// The plot point of the record's data point (x, y) of Y axis `axis` (below 1 taken as 1).
void kv_DataToPlotPoint(const PlotDocument &doc, int axis, double x, double y, int32_t &px, int32_t &py);
// The record's data point at the plot point (px, py).
void kv_PlotPointToData(const PlotDocument &doc, int axis, double px, double py, double &x, double &y);

}  // namespace kv_axes

#endif
