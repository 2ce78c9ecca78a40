// Conversions of computed doubles to whole numbers: nearest with halves away from zero, truncation toward zero,
// both saturated to the int32 range, and the clamped plot coordinate of the transforms.
#ifndef KORVEX_AXES_ROUNDING_H
#define KORVEX_AXES_ROUNDING_H

#include <cstdint>

// Plot coordinates are clamped to +/- this bound before rounding.
constexpr double kPlotCoordinateLimit = 1048576.0;

// Nearest integer, halves away from zero; saturated to the int32 range, NaN gives -1.
int32_t kv_NearestInt(double x);
// Truncated toward zero; saturated to the int32 range, NaN gives -1.
int32_t kv_TruncInt(double x);
// x clamped to +/-kPlotCoordinateLimit, then the nearest integer; NaN (a value the axis cannot show) gives -1.
int32_t kv_ClampedPlotCoordinate(double x);
// num / den, or 0 when den is 0 (a zero extent or a plot area without size).
double kv_SafeRatio(double num, double den);

#endif
