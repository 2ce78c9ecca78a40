// Cosmetic (one pixel wide) lines: GDI's stepping, the last pixel left out, optional styling.
#pragma once

#include <algorithm>
#include <climits>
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

// The same pixels as an unstyled cosmetic line that is neither a row nor a column, those inside the box set to one
// value straight in the target.
void solidSlantedLine(const Target &target, const RECT &box, uint32_t pixel, int x0, int y0, int x1, int y1);

// The same for any line; rows and columns, the bulk of grids and dotted lines, are set here without a call.
inline void solidLine(const Target &target, const RECT &box, uint32_t pixel, int x0, int y0, int x1, int y1) {
  // Every pixel set lies between the two ends and inside the box.
  target.reaches(std::max<int64_t>(std::min(x0, x1), box.left), std::max<int64_t>(std::min(y0, y1), box.top),
                 std::min<int64_t>(int64_t{std::max(x0, x1)} + 1, box.right),
                 std::min<int64_t>(int64_t{std::max(y0, y1)} + 1, box.bottom));
  if (y0 == y1 && x0 != x1) {  // a row: from x0 towards x1, x1 left out
    if (y0 < box.top || y0 >= box.bottom) return;
    const long long lo = std::max<long long>(x0 < x1 ? x0 : 1LL + x1, box.left);
    const long long hi = std::min<long long>(x0 < x1 ? x1 - 1LL : x0, box.right - 1LL);
    if (lo <= hi) std::fill_n(target.at(static_cast<int>(lo), y0), hi - lo + 1, pixel);
    return;
  }
  if (x0 == x1 && y0 != y1) {  // a column: from y0 towards y1, y1 left out
    if (x0 < box.left || x0 >= box.right) return;
    const long long lo = std::max<long long>(y0 < y1 ? y0 : 1LL + y1, box.top);
    const long long hi = std::min<long long>(y0 < y1 ? y1 - 1LL : y0, box.bottom - 1LL);
    if (lo > hi) return;
    uint32_t *p = target.at(x0, static_cast<int>(lo));
    const ptrdiff_t stride = target.stride / static_cast<ptrdiff_t>(sizeof(uint32_t));
    for (long long y = lo; y <= hi; ++y, p += stride) *p = pixel;
    return;
  }
  solidSlantedLine(target, box, pixel, x0, y0, x1, y1);
}

// Passes a chain of segments on to line(x0, y0, x1, y1) with every run of segments along one column or one row
// joined into one segment that lights the union of their pixels. Only for unstyled pens whose ink paints a pixel
// the same however often it is painted: a dense curve then paints each pixel of such a run once.
template <class Line>
class JoinedRuns {
 public:
  explicit JoinedRuns(Line &line) : line_(line) {}
  JoinedRuns(const JoinedRuns &) = delete;
  JoinedRuns &operator=(const JoinedRuns &) = delete;

  void segment(int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) return;  // lights nothing
    if (x0 == x1)
      add(Kind::Column, x0, y0, y1);
    else if (y0 == y1)
      add(Kind::Row, y0, x0, x1);
    else {
      finish();
      line_(x0, y0, x1, y1);
    }
  }
  // Draws the run held back.
  void finish() {
    if (kind_ == Kind::None) return;
    if (hi_ < INT_MAX)
      run(lo_, hi_ + 1);
    else if (lo_ > INT_MIN)
      run(hi_, lo_ - 1);
    else {  // the whole coordinate range
      run(lo_, hi_);
      run(hi_, hi_ - 1);
    }
    kind_ = Kind::None;
  }

 private:
  enum class Kind { None, Column, Row };

  // A segment from a to b along the line `fixed` lights a up to b, b left out.
  void add(Kind kind, int fixed, int a, int b) {
    const int lo = a < b ? a : b + 1, hi = a < b ? b - 1 : a;
    if (kind_ == kind && fixed_ == fixed && static_cast<long long>(lo) <= static_cast<long long>(hi_) + 1 &&
        static_cast<long long>(hi) + 1 >= lo_) {
      lo_ = std::min(lo_, lo);
      hi_ = std::max(hi_, hi);
      return;
    }
    finish();
    kind_ = kind;
    fixed_ = fixed;
    lo_ = lo;
    hi_ = hi;
  }
  void run(int from, int to) {
    if (kind_ == Kind::Column)
      line_(fixed_, from, fixed_, to);
    else
      line_(from, fixed_, to, fixed_);
  }

  Line &line_;
  Kind kind_ = Kind::None;
  int fixed_ = 0, lo_ = 0, hi_ = 0;
};

}  // namespace wp::gdi
