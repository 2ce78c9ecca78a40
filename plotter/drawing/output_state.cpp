#include "drawing/output_state.h"

DeviceMetrics g_DeviceMetrics;
int32_t g_BitmapDrawing;
RECT g_CropRect;
int32_t g_CropRectValid;
