// The Y value of a curve of a document at an X, interpolated in the space in which its axes are drawn.
#ifndef KORVEX_STATISTICS_CURVE_VALUE_H
#define KORVEX_STATISTICS_CURVE_VALUE_H

#include <cstdint>

#include "documents/plot_document.h"

inline namespace kv_statistics {

// Curve `curve` of the document at x. code 0 with the value, -1 when x lies outside the curve (no
// extrapolation; a bar chart's last bar reaches one step past its last point). start: the first point the
// sequential search of a curve not known to ascend looks at; on success the left point of the pair used.
double kv_CurveYAtX(const PlotDocument &doc, int32_t &code, int32_t curve, double x, int32_t &start);

}  // namespace kv_statistics

#endif
