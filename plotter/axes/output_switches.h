// Switches that the document drawing sets for the axis routines while it draws.
#ifndef KORVEX_AXES_OUTPUT_SWITCHES_H
#define KORVEX_AXES_OUTPUT_SWITCHES_H

#include <cstdint>

inline namespace kv_axes {

// Non-zero while a document whose dates and times of day go on two lines is drawn.
extern int32_t g_SplitDateTime;

}  // namespace kv_axes

#endif
