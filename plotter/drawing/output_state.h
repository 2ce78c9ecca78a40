// The device last drawn on as the painter keeps it for the commands that size things by it, and the content
// rectangle the drawing recorded.
#ifndef KORVEX_DRAWING_OUTPUT_STATE_H
#define KORVEX_DRAWING_OUTPUT_STATE_H

#include <cstdint>

#include <winport.h>

#include "drawing/draw_request.h"
#include "drawing/line_state.h"

extern RECT g_CropRect;  // the content of the last drawing, when g_CropRectValid is set
extern int32_t g_CropRectValid;

#endif
