#include "support/output_kind.h"

int32_t g_OutputKind = kOutputDisplay;
DeviceMetrics g_DeviceMetrics;
