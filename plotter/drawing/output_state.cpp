/*
 * Holds the last drawing's content rectangle, marked unset at start.
 */
#include "drawing/output_state.h"

RECT g_CropRect;
int32_t g_CropRectValid;
