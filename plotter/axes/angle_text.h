// Angles and multiples of pi as dialog text, and angles read back from degrees, minutes and seconds.
#ifndef KORVEX_AXES_ANGLE_TEXT_H
#define KORVEX_AXES_ANGLE_TEXT_H

#include <cstddef>

inline namespace kv_axes {

// Writes degrees as "12d 30m" (with_seconds 0: minutes to three significant digits) or "12d 30m 45s" (non-zero),
// NUL-terminated and cut to size - 1 characters; a negative angle begins with "-".
void kv_FormatDegMinSec(double value, char *text, size_t size, int with_seconds);

// Writes value as a multiple of pi: "PI", "-PI", or value / pi with 12 significant digits followed by "*PI".
void kv_FormatPiMultiple(double value, char *text, size_t size);

// The angle in decimal degrees of the first count characters: the number before the first "d", the number before
// the next "m" (or "'") as minutes and then the number before the next "s" (or '"') as seconds. 0 without a "d".
double kv_ParseDegMinSec(const char *text, int count);

}  // namespace kv_axes

#endif
