// Conversions of computed doubles to whole numbers: nearest with halves away from zero, truncation toward zero,
// both saturated to the int32 range; the clamped plot coordinate of the transforms comes from the support folder.
#ifndef KORVEX_AXES_ROUNDING_H
#define KORVEX_AXES_ROUNDING_H

#include <cstdint>

#include "support/device_coordinates.h"

inline namespace kv_axes {

// Nearest integer, halves away from zero; saturated to the int32 range, NaN gives -1.
int32_t kv_NearestInt(double x);
// Truncated toward zero; saturated to the int32 range, NaN gives -1.
int32_t kv_TruncInt(double x);
// A date-and-time value (days) rounded to a whole second, halves away from zero.
double kv_RoundToSecond(double value);
// num / den, or 0 when den is 0 (a zero extent or a plot area without size).
inline double kv_SafeRatio(double num, double den) { return den == 0.0 ? 0.0 : num / den; }

}  // namespace kv_axes

#endif
