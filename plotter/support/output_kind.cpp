/*
 * Defines the shared output kind, initially the display, and device metrics.
 */
#include "support/output_kind.h"

inline namespace kv_support {

int32_t g_OutputKind = kOutputDisplay;
DeviceMetrics g_DeviceMetrics;

}  // namespace kv_support
