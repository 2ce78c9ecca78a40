// Dashed lines: each segment is walked pixel by pixel against a 32-bit on/off mask whose step follows the device
// resolution, so a pattern has the same physical length on every device and runs on through polyline vertices.
#ifndef KORVEX_DRAWING_DASH_LINES_H
#define KORVEX_DRAWING_DASH_LINES_H

#include <winport.h>

extern const uint32_t kDashMaskTable[9];

struct DashState {
  uint32_t Mask;
  int32_t Step;     // device units per mask bit, at least 1
  int32_t Counter;  // pixels walked since the phase last advanced
  int32_t Phase;    // index of the current mask bit, 0..31
  POINT Pen;        // end of the last segment, unclipped
  int32_t PenDown;  // whether the previous mask bit was on
  int32_t Bit;      // the mask bit at the phase
  POINT DashStart;  // where the current drawn run began
};

extern DashState g_DashState;

// Sets the dash step for the device of g_OutputKind and g_DeviceMetrics; returns 1.
int kv_SetDashScale();
// Selects mask row index (above 8 solid); a negative index selects no line and returns 0, else 1.
int kv_SelectDashMask(int index);
// Moves the pen and restarts the pattern at (x, y).
void kv_PatternMoveTo(HDC hdc, int x, int y);
// Draws from the pen position to (x, y) with the current mask, clipped to g_ClipRect when g_ClipOn is set.
void kv_PatternLineTo(HDC hdc, int x, int y);
// A horizontal line from x0 to x1 at y in the current mask, stroked as one path with a geometric pen of the width,
// colour and end caps (PS_ENDCAP_...).
void kv_StrokePatternLine(HDC hdc, int x0, int x1, int y, int width, COLORREF colour, DWORD end_cap);

#endif
