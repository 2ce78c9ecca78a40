/*
 * Defines the switch for two-line dates, which is off at start-up.
 */
#include "axes/output_switches.h"

inline namespace kv_axes {

int32_t g_SplitDateTime = 0;

}  // namespace kv_axes
