// The state the line primitives share with the document drawing: the device, the clip rectangle, the pen of
// anti-aliased lines and the size of the dash pattern.
#ifndef KORVEX_DRAWING_LINE_STATE_H
#define KORVEX_DRAWING_LINE_STATE_H

#include <winport.h>

struct DeviceMetrics {
  int WidthPixels;         // device width in pixels
  double WidthMM;          // device width in millimetres
  int PixelsPerInchX = 0;  // horizontal resolution (2540 on metafiles)
  int PixelsPerInchY = 0;  // vertical resolution
};

extern DeviceMetrics g_DeviceMetrics;
extern int32_t g_ClipOn;          // non-zero: dashed lines and polygon fills clip to g_ClipRect
extern RECT g_ClipRect;           // half-open, device units
extern double g_PatternLengthMM;  // physical length of one dash pattern
extern COLORREF g_PenColor;       // colour of anti-aliased lines
extern int32_t g_PenWidth;        // width of anti-aliased lines, device units
extern int32_t g_SymbolSize;      // size of the next plot symbols
extern COLORREF g_SymbolColor;    // colour of the next plot symbols

constexpr int32_t kOutputMetafile = 5;
constexpr int32_t kOutputEnhMetafile = 7;  // the drawing's own kind for an enhanced-metafile DC

// Whether the point lies in the half-open rectangle.
inline bool kv_PointInRect(const RECT &r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

#endif
