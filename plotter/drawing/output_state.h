// The device of the drawing under way as the painter publishes it for routines not yet handed the context, and the
// content rectangle the drawing recorded.
#ifndef KORVEX_DRAWING_OUTPUT_STATE_H
#define KORVEX_DRAWING_OUTPUT_STATE_H

#include <cstdint>

#include <winport.h>

#include "drawing/draw_request.h"
#include "drawing/line_state.h"

extern int32_t g_BitmapDrawing;    // 1 while a document is drawn into a picture bitmap
extern int32_t g_HiDpiOn;          // 1 while that bitmap is drawn above 100 dpi
extern double g_HiDpiFactor;       // its resolution / 100
extern int32_t g_HiDpiResolution;  // its resolution, dots per inch
extern RECT g_CropRect;            // the content of the last drawing, when g_CropRectValid is set
extern int32_t g_CropRectValid;

// A request for target, reference and rect on the published device.
DrawRequest kv_PublishedRequest(HDC target, HDC reference, const RECT &rect);

#endif
