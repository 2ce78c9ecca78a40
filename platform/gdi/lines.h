// Cosmetic (one pixel wide) lines: GDI's stepping, the last pixel left out, optional styling.
#pragma once

#include <cstddef>
#include <vector>

#include "gdi/geom.h"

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

// Steps from (x0, y0) towards (x1, y1), leaving the end pixel out. "On" pixels go to `on`, the gaps of a styled
// line to `off` (when not null).
void cosmeticLine(int x0, int y0, int x1, int y1, SpanSink &on, SpanSink *off, DashState *dash);

}  // namespace wp::gdi
