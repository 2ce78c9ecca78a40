// Cosmetic (one pixel wide) lines: GDI's stepping, the last pixel left out, optional styling.
#pragma once

#include <cstddef>
#include <vector>

#include "gdi/geom.h"
#include "gdi/raster.h"

namespace wp::gdi {

// Where a styled line is in its on/off pattern; it carries on from one segment to the next.
struct DashState {
  std::vector<int> pattern;  // lengths in pixels, first "on"; empty for solid lines
  size_t index = 0;
  int left = 0;
  void reset() {
    index = 0;
    left = pattern.empty() ? 0 : pattern[0];
  }
  bool on() const { return (index & 1) == 0; }
  void step() {
    if (pattern.empty() || --left > 0) return;
    index = (index + 1) % pattern.size();
    left = pattern[index];
  }
};

// The pixels of a line from (x0, y0) towards (x1, y1) without its end pixel: step i of n moves i pixels along the
// major axis and minorAt(i) = floor((n + i * minor2) / (2 * n)) along the minor one.
struct LineSteps {
  LineSteps(int x0, int y0, int x1, int y1);
  int x0, y0;
  int sx, sy;  // directions, +1 or -1
  bool xMajor;
  long long n, minor2;
  // The pixel of step i, and the stepping remainder there: (n + i * minor2) mod (2 * n).
  void at(long long i, int &x, int &y, long long &remainder) const;
  // The steps [first, last) whose pixels lie in the box; first >= last when none do.
  void within(const RECT &box, long long &first, long long &last) const;
};

// Steps from (x0, y0) towards (x1, y1), leaving the end pixel out. "On" pixels go to `on`, the gaps of a styled
// line to `off` (when not null).
void cosmeticLine(int x0, int y0, int x1, int y1, SpanSink &on, SpanSink *off, DashState *dash);

// The same pixels as an unstyled cosmetic line, those inside the box set to one value straight in the target.
void solidLine(const Target &target, const RECT &box, uint32_t pixel, int x0, int y0, int x1, int y1);

}  // namespace wp::gdi
