#include "axes/output_switches.h"

int32_t g_SplitDateTime = 0;
