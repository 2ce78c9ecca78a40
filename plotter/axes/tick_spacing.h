// The tick step of an axis: calendar steps for date formats, time steps for short date-and-time ranges, whole
// months, simple fractions, powers of two for hexadecimal axes, multiples of pi, and otherwise 1, 1.5, 2, 2.5,
// 3, 4, 5, 6 or 8 times a power of ten.
#ifndef KORVEX_AXES_TICK_SPACING_H
#define KORVEX_AXES_TICK_SPACING_H

#include <cstdint>

inline namespace kv_axes {

// Returns the step between ticks for the extents a and b and the number format code. intervals below 1 asks
// for a chosen count. Date, time and month axes, and every axis while the document's TickMethod (method) is not
// 0, may get rounded extents and a new count. Equal or non-finite extents give 0 and change nothing. coarse keeps
// the nice steps to 1, 2, 2.5, 3 and 5 times a power of ten.
double kv_ChooseTickSpacing(int method, double &a, double &b, int32_t &intervals, int format, bool coarse = false);

}  // namespace kv_axes

#endif
