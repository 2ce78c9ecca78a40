#include "drawing/dash_lines.h"

#include "drawing/antialias.h"
#include "drawing/clipping.h"
#include "drawing/line_state.h"
#include "support/output_kind.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

DeviceMetrics g_DeviceMetrics;
int32_t g_ClipOn;
RECT g_ClipRect;
double g_PatternLengthMM = 9.0;
COLORREF g_PenColor;
int32_t g_PenWidth = 1;
int32_t g_SymbolSize;
COLORREF g_SymbolColor;

const uint32_t kDashMaskTable[9] = {0x00000000, 0xFFFFFFFF, 0x0FFF0FFF, 0x11111111, 0x18FF18FF,
                                    0x00FF00FF, 0x24FF24FF, 0x249F249F, 0x10001000};

DashState g_DashState = {0xFFFFFFFF, 1, 0, 0, {0, 0}, 1, 1, {0, 0}};

namespace {

constexpr int32_t kMaxExtent = 0x100000;

int maskBit(int phase) { return static_cast<int>((g_DashState.Mask >> phase) & 1u); }

// Ends the drawn run at (x, y): an anti-aliased line from the dash start, or a line with the current pen.
void drawRunTo(HDC hdc, int x, int y) {
  DashState &d = g_DashState;
  if (g_AntiAlias) {
    kv_DrawAAThickLine(hdc, d.DashStart.x, d.DashStart.y, x, y, g_PenColor, g_PenWidth);
    d.DashStart = {x, y};
  } else {
    LineTo(hdc, x, y);
  }
}

// One pixel step of the walk at (x, y): advances the pattern and ends a run or a gap where the bit changes.
void advance(HDC hdc, int x, int y) {
  DashState &d = g_DashState;
  if (++d.Counter < d.Step) return;
  d.Counter = 0;
  d.Phase = (d.Phase + 1) % 32;
  d.Bit = maskBit(d.Phase);
  if (d.PenDown && !d.Bit) {
    drawRunTo(hdc, x, y);
  } else if (!d.PenDown && d.Bit) {
    MoveToEx(hdc, x, y, nullptr);
    d.DashStart = {x, y};
  }
  d.PenDown = d.Bit;
}

}  // namespace

int kv_SetDashScale() {
  double length = g_OutputKind == kOutputMetafile
                      ? std::round(g_PatternLengthMM * 100)
                      : g_DeviceMetrics.WidthPixels * g_PatternLengthMM / g_DeviceMetrics.WidthMM;
  double rounded = std::round(length);
  int n = std::isfinite(rounded) && rounded > 16 ? static_cast<int>(std::min(rounded, 1e9)) : 16;
  g_DashState.Step = n / 16;
  return 1;
}

int kv_SelectDashMask(int index) {
  if (index < 0) {
    g_DashState.Mask = 0;
    return 0;
  }
  g_DashState.Mask = kDashMaskTable[index > 8 ? 1 : index];
  return 1;
}

void kv_PatternMoveTo(HDC hdc, int x, int y) {
  DashState &d = g_DashState;
  MoveToEx(hdc, x, y, nullptr);
  d.Pen = {x, y};
  d.Phase = 0;
  d.Counter = 0;
  d.PenDown = maskBit(0);
}

void kv_PatternLineTo(HDC hdc, int x, int y) {
  DashState &d = g_DashState;
  if (d.Mask == kDashMaskTable[3] || d.Mask == kDashMaskTable[8]) {
    g_SymbolSize = 2 * g_PenWidth;
    g_SymbolColor = g_PenColor;
  }
  POINT start = d.Pen, end = {x, y};
  d.DashStart = start;
  if (g_ClipOn) {
    int result = 0;
    POINT clippedStart = start, clippedEnd = end;
    kv_ClipLineToRect(clippedStart, clippedEnd, g_ClipRect, result);
    if (result == -1) {
      kv_PatternMoveTo(hdc, x, y);
      return;
    }
    if (result & 1) {
      kv_PatternMoveTo(hdc, clippedStart.x, clippedStart.y);
      d.DashStart = clippedStart;
    }
    start = clippedStart;
    end = clippedEnd;
  }
  auto extent = [](LONG from, LONG to) {
    return static_cast<int>(std::min<long long>(std::llabs(static_cast<long long>(to) - from), kMaxExtent));
  };
  const int adx = extent(start.x, end.x), ady = extent(start.y, end.y);
  if (adx == 0 && ady == 0) {
    d.Pen = {x, y};
    return;
  }
  d.Bit = maskBit(d.Phase);
  const int sx = start.x <= end.x ? 1 : -1, sy = start.y <= end.y ? 1 : -1;
  int cx = start.x, cy = start.y;
  if (adx >= ady) {
    int error = 2 * ady - adx;
    for (int i = 0; i < adx; ++i) {
      cx += sx;
      if (error < 0) {
        error += 2 * ady;
      } else {
        cy += sy;
        error += 2 * ady - 2 * adx;
      }
      advance(hdc, cx, cy);
    }
  } else {
    int error = 2 * adx - ady;
    for (int i = 0; i < ady; ++i) {
      cy += sy;
      if (error < 0) {
        error += 2 * adx;
      } else {
        cx += sx;
        error += 2 * adx - 2 * ady;
      }
      advance(hdc, cx, cy);
    }
  }
  if (d.PenDown && d.Bit) drawRunTo(hdc, end.x, end.y);
  d.Pen = {x, y};
}
