// The device measurements of a drawing and the state the line primitives keep while it runs: the clip rectangle,
// the dash pattern, the pen of anti-aliased lines and the next plot symbols.
#ifndef KORVEX_DRAWING_LINE_STATE_H
#define KORVEX_DRAWING_LINE_STATE_H

#include <vector>

#include <winport.h>

#include "support/output_kind.h"

inline namespace kv_drawing {

// The walk of the dash pattern along the lines drawn so far.
struct DashState {
  uint32_t Mask = 0xFFFFFFFF;
  int32_t Step = 1;     // device units per mask bit, at least 1
  int32_t Counter = 0;  // pixels walked since the phase last advanced
  int32_t Phase = 0;    // index of the current mask bit, 0..31
  POINT Pen{};          // end of the last segment, unclipped
  int32_t PenDown = 1;  // whether the previous mask bit was on
  int32_t Bit = 1;      // the mask bit at the phase
  POINT DashStart{};    // where the current drawn run began
};

// The runs of one patterned segment drawn with the current pen, gathered so that the device gets them in one
// call instead of a move and a line per dash. The drawing keeps them, so their room lasts from segment to segment.
struct PenRuns {
  std::vector<POINT> points;
  std::vector<DWORD> counts;  // every run has two points; only ever grows

  void add(POINT from, POINT to);
  // Draws the gathered runs and leaves the device's current position at pen, as single moves and lines would.
  void flush(HDC hdc, POINT pen);
};

struct LineState {
  RECT clipRect{};                       // half-open, device units: where lines and fills clip when clipping is on
  double patternLengthMM = 9.0;          // physical length of one dash pattern
  DashState dash;                        //
  COLORREF penColour = 0;                // colour of anti-aliased lines
  int32_t penWidth = 1;                  // width of anti-aliased lines, device units
  int32_t symbolCode = 0;                // the next plot symbols: SymbolCode
  int32_t symbolSize = 0;                // their size, device units
  COLORREF symbolColour = 0;             // their colour
  COLORREF symbolBackColour = 0xFFFFFF;  // the colour of the silhouettes drawn under outline glyphs
  int32_t symbolOpacity = 100;           // percent; 100 opaque
  RECT symbolClipRect{};                 // centres outside are skipped when a call clips
  PenRuns penRuns;                       // the patterned segment's runs drawn with the current pen
};

constexpr int32_t kOutputMetafile = 5;
constexpr int32_t kOutputEnhMetafile = 7;  // the drawing's own kind for an enhanced-metafile DC

// Whether the point lies in the half-open rectangle.
inline bool kv_PointInRect(const RECT &r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace kv_drawing

#endif
