// Dashed lines: each segment is walked pixel by pixel against a 32-bit on/off mask whose step follows the device
// resolution, so a pattern has the same physical length on every device and runs on through polyline vertices.
#ifndef KORVEX_DRAWING_DASH_LINES_H
#define KORVEX_DRAWING_DASH_LINES_H

#include <winport.h>

#include "drawing/draw_context.h"

inline namespace kv_drawing {

extern const uint32_t kDashMaskTable[9];

// Sets the dash step for the context's device and pattern length; returns 1.
int kv_SetDashScale(DrawContext &context);
// Selects mask row index (above 8 solid); a negative index selects no line and returns 0, else 1.
int kv_SelectDashMask(DrawContext &context, int index);
// Moves the pen and restarts the pattern at (x, y).
void kv_PatternMoveTo(DrawContext &context, HDC hdc, int x, int y);
// Draws from the pen position to (x, y) with the current mask, clipped to the clip rectangle when the context
// clips, anti-aliased in the pen colour and width when it anti-aliases.
void kv_PatternLineTo(DrawContext &context, HDC hdc, int x, int y);
// A horizontal line from x0 to x1 at y in the current mask, stroked as one path with a geometric pen of the width,
// colour and end caps (PS_ENDCAP_...).
void kv_StrokePatternLine(DrawContext &context, HDC hdc, int x0, int x1, int y, int width, COLORREF colour,
                          DWORD end_cap);

}  // namespace kv_drawing

#endif
