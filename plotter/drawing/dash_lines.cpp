#include "drawing/dash_lines.h"

#include "drawing/antialias.h"
#include "drawing/clipping.h"
#include "drawing/line_state.h"
#include "support/output_kind.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <vector>

inline namespace kv_drawing {

const uint32_t kDashMaskTable[9] = {0x00000000, 0xFFFFFFFF, 0x0FFF0FFF, 0x11111111, 0x18FF18FF,
                                    0x00FF00FF, 0x24FF24FF, 0x249F249F, 0x10001000};

void PenRuns::add(POINT from, POINT to) {
  points.push_back(from);
  points.push_back(to);
}

void PenRuns::flush(HDC hdc, POINT pen) {
  const size_t runs = points.size() / 2;
  if (runs != 0) {
    if (counts.size() < runs) counts.resize(runs, 2);
    PolyPolyline(hdc, points.data(), counts.data(), static_cast<DWORD>(runs));
  }
  points.clear();
  MoveToEx(hdc, pen.x, pen.y, nullptr);
}

namespace {

constexpr int32_t kMaxExtent = 0x100000;

int maskBit(const DashState &d, int phase) { return static_cast<int>((d.Mask >> phase) & 1u); }

// Draws the run from `from` to `to`: an anti-aliased line, or a run with the current pen.
void drawRun(DrawContext &c, HDC hdc, POINT from, POINT to) {
  if (c.antiAlias)
    kv_DrawAAThickLine(hdc, from.x, from.y, to.x, to.y, c.lines.penColour, c.lines.penWidth);
  else
    c.lines.penRuns.add(from, to);
}

// Walks `length` pixel steps of a segment: the phase advances every Step pixels, and where the mask bit changes a
// drawn run ends or a gap ends at that step's pixel at(i). Only the steps where the bit changes are visited.
template <class At>
void walkPattern(DrawContext &c, HDC hdc, int64_t length, const At &at) {
  DashState &d = c.lines.dash;
  const int64_t step = d.Step;
  int64_t i = std::max<int64_t>(1, step - d.Counter);  // the first step that advances the phase
  if (i > length) {
    d.Counter += static_cast<int32_t>(length);
    return;
  }
  // The walk keeps its state in locals: the runs it draws cannot then force it back to memory at every change.
  const uint32_t mask = d.Mask;
  int32_t phase = d.Phase;
  bool penDown = d.PenDown != 0;
  POINT dashStart = d.DashStart;
  int64_t last = i;
  for (;;) {
    // Bit k of ahead is the mask bit k + 1 phases on; the next change of the pen is the first that differs.
    const uint32_t ahead = std::rotr(mask, (phase + 1) & 31);
    const uint32_t differs = penDown ? ~ahead : ahead;
    const int skipped = differs == 0 ? 0 : std::countr_zero(differs);
    const int64_t change = differs == 0 ? length + 1 : i + skipped * step;
    if (change > length) {
      const int64_t advances = 1 + (length - i) / step;
      last = i + (advances - 1) * step;
      phase = static_cast<int32_t>((phase + advances) % 32);
      break;
    }
    phase = (phase + 1 + skipped) & 31;
    const POINT p = at(change);
    if (penDown) drawRun(c, hdc, dashStart, p);
    dashStart = p;
    penDown = !penDown;
    last = change;
    i = change + step;
    if (i > length) break;
  }
  d.Phase = phase;
  d.PenDown = penDown;
  d.DashStart = dashStart;
  d.Counter = static_cast<int32_t>(length - last);
  d.Bit = maskBit(d, d.Phase);
}

}  // namespace

int kv_SetDashScale(DrawContext &context) {
  const DeviceMetrics &m = context.device.metrics;
  const double mm = context.lines.patternLengthMM;
  double length = context.device.kind == kOutputMetafile ? std::round(mm * 100) : m.WidthPixels * mm / m.WidthMM;
  double rounded = std::round(length);
  int n = std::isfinite(rounded) && rounded > 16 ? static_cast<int>(std::min(rounded, 1e9)) : 16;
  context.lines.dash.Step = n / 16;
  return 1;
}

int kv_SelectDashMask(DrawContext &context, int index) {
  DashState &d = context.lines.dash;
  if (index < 0) {
    d.Mask = 0;
    return 0;
  }
  d.Mask = kDashMaskTable[index > 8 ? 1 : index];
  return 1;
}

void kv_PatternMoveTo(DrawContext &context, HDC hdc, int x, int y) {
  DashState &d = context.lines.dash;
  MoveToEx(hdc, x, y, nullptr);
  d.Pen = {x, y};
  d.Phase = 0;
  d.Counter = 0;
  d.PenDown = maskBit(d, 0);
}

void kv_PatternLineTo(DrawContext &context, HDC hdc, int x, int y) {
  LineState &lines = context.lines;
  DashState &d = lines.dash;
  if (d.Mask == kDashMaskTable[3] || d.Mask == kDashMaskTable[8]) {
    lines.symbolSize = 2 * lines.penWidth;
    lines.symbolColour = lines.penColour;
  }
  POINT start = d.Pen, end = {x, y};
  d.DashStart = start;
  if (context.clip) {
    int result = 0;
    POINT clippedStart = start, clippedEnd = end;
    kv_ClipLineToRect(clippedStart, clippedEnd, lines.clipRect, result);
    if (result == -1) {
      kv_PatternMoveTo(context, hdc, x, y);
      return;
    }
    if (result & 1) {
      kv_PatternMoveTo(context, hdc, clippedStart.x, clippedStart.y);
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
  d.Bit = maskBit(d, d.Phase);
  const int sx = start.x <= end.x ? 1 : -1, sy = start.y <= end.y ? 1 : -1;
  // Bresenham's pixel at step i: the minor coordinate is the major one's share rounded half up.
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const auto at = [&](int64_t i) {
    const int64_t m = minor == 0 ? 0 : (2 * minor * i + major) / (2 * major);
    return POINT{static_cast<LONG>(start.x + sx * (xMajor ? i : m)),
                 static_cast<LONG>(start.y + sy * (xMajor ? m : i))};
  };
  walkPattern(context, hdc, major, at);
  if (d.PenDown && d.Bit) {
    drawRun(context, hdc, d.DashStart, end);
    d.DashStart = end;
  }
  if (!context.antiAlias) lines.penRuns.flush(hdc, d.DashStart);
  d.Pen = {x, y};
}

void kv_StrokePatternLine(DrawContext &context, HDC hdc, int x0, int x1, int y, int width, COLORREF colour,
                          DWORD end_cap) {
  const LOGBRUSH ink{BS_SOLID, colour, 0};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | end_cap, static_cast<DWORD>(width), &ink, 0, nullptr);
  HGDIOBJ old = SelectObject(hdc, pen);
  BeginPath(hdc);
  kv_PatternMoveTo(context, hdc, x0, y);
  kv_PatternLineTo(context, hdc, x1, y);
  EndPath(hdc);
  StrokePath(hdc);
  SelectObject(hdc, old);
  DeleteObject(pen);
}

}  // namespace kv_drawing
