#include "drawing/output_state.h"

int32_t g_BitmapDrawing;
int32_t g_HiDpiOn;
double g_HiDpiFactor = 1.0;
int32_t g_HiDpiResolution;
RECT g_CropRect;
int32_t g_CropRectValid;
