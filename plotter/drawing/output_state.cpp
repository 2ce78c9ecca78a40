#include "drawing/output_state.h"

int32_t g_BitmapDrawing;
RECT g_CropRect;
int32_t g_CropRectValid;
