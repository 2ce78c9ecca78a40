/*
 * Steps along a line in whole numbers, moving one pixel per step on the longer axis and carrying a
 * remainder that decides when the shorter axis moves. The start pixel is drawn and the end pixel
 * left out, so chained segments don't paint their joints twice. One path sends spans to sinks and
 * can follow a dash pattern; the other writes pixels straight into the target after working out
 * which steps fall inside a box. Both take direction, axis and step sizes from the same set-up, so
 * they choose the same pixels.
 */
#include "gdi/lines.h"

#include <algorithm>
#include <cstdlib>

namespace wp::gdi {
namespace {

using Wide = __int128;  // products of two line lengths

// ceil(a / b) for b > 0.
Wide ceilDiv(Wide a, Wide b) { return a / b + (a % b > 0 ? 1 : 0); }

// The offsets k with lo <= start + direction * k < hi, as [first, last).
void offsetsWithin(long long start, int direction, long long lo, long long hi, long long &first, long long &last) {
  // Going down from start 10 with lo 0 and hi 8, the offsets are [3, 11), the pixels 7 to 0.
  first = direction > 0 ? lo - start : start - hi + 1;
  last = direction > 0 ? hi - start : start - lo + 1;
}

}  // namespace

LineSteps::LineSteps(int xs, int ys, int xe, int ye) : x0(xs), y0(ys) {
  // Widened first, since the difference of two ints can overflow an int.
  const long long dx = static_cast<long long>(xe) - xs, dy = static_cast<long long>(ye) - ys;
  const long long adx = std::llabs(dx), ady = std::llabs(dy);
  sx = dx < 0 ? -1 : 1;
  sy = dy < 0 ? -1 : 1;
  xMajor = adx >= ady;
  n = xMajor ? adx : ady;
  minor2 = 2 * (xMajor ? ady : adx);
}

void LineSteps::at(long long i, int &x, int &y, long long &remainder) const {
  x = x0;
  y = y0;
  remainder = n;
  // Also keeps a line of length zero from dividing by zero below.
  if (i == 0) return;
  // The product can pass 64 bits on very long lines. From (0, 0) to (5, 2), n is 5 and minor2 is
  // 4, so step 3 gives t = 17: minor offset 1, remainder 7.
  const Wide t = Wide(n) + Wide(i) * minor2;
  const long long minor = static_cast<long long>(t / (2 * n));
  remainder = static_cast<long long>(t % (2 * n));
  x = static_cast<int>(x0 + sx * (xMajor ? i : minor));
  y = static_cast<int>(y0 + sy * (xMajor ? minor : i));
}

void LineSteps::within(const RECT &box, long long &first, long long &last) const {
  first = 0;
  last = n;
  const long long minorLength = minor2 / 2;
  const long long xe = x0 + sx * (xMajor ? n : minorLength), ye = y0 + sy * (xMajor ? minorLength : n);
  if (std::min<long long>(x0, xe) >= box.left && std::max<long long>(x0, xe) < box.right &&
      std::min<long long>(y0, ye) >= box.top && std::max<long long>(y0, ye) < box.bottom)
    return;  // the end point's box holds every step
  long long a, b;
  if (xMajor)
    offsetsWithin(x0, sx, box.left, box.right, a, b);
  else
    offsetsWithin(y0, sy, box.top, box.bottom, a, b);
  first = std::max(first, a);
  last = std::min(last, b);
  if (xMajor)
    offsetsWithin(y0, sy, box.top, box.bottom, a, b);
  else
    offsetsWithin(x0, sx, box.left, box.right, a, b);
  // Must come before the divisions by minor2 below.
  if (minor2 == 0) {  // the minor offset stays 0
    if (a > 0 || b <= 0) last = first;
    return;
  }
  // minorAt(i) >= a exactly when i >= ceil((2n * a - n) / minor2); minorAt(i) < b when i < ceil((2n * b - n) / minor2).
  a = std::clamp(a, 0LL, minorLength + 1);
  // An offset of minorLength + 1 already maps past step n, so clamping loses no step and keeps the
  // quotients small.
  b = std::clamp(b, 0LL, minorLength + 1);
  first = std::max<long long>(first, static_cast<long long>(ceilDiv(Wide(2 * n) * a - n, minor2)));
  last = std::min<long long>(last, static_cast<long long>(ceilDiv(Wide(2 * n) * b - n, minor2)));
}

void cosmeticLine(int x0, int y0, int x1, int y1, SpanSink &on, SpanSink *off, DashState *dash) {
  const LineSteps line(x0, y0, x1, y1);
  const long long n = line.n, major2 = 2 * n, minor2 = line.minor2;
  const int sx = line.sx, sy = line.sy;
  const bool xMajor = line.xMajor;
  // A segment without length leaves the dash state untouched.
  if (n == 0) return;
  long long num = n;  // minor offset of step i is floor((i * minor2 + n) / major2)
  int x = x0, y = y0;
  const bool styled = dash && !dash->pattern.empty();
  if (!styled && xMajor) {  // whole horizontal runs at a time
    int runStart = x;
    for (long long i = 0; i < n; ++i) {
      num += minor2;
      const int nx = x + sx;
      // A run ends where y moves or the line stops. From (0, 0) to (5, 2) the spans are x 0-1, 2-3
      // and 4.
      if (num >= major2 || i + 1 == n) {
        on.span(y, std::min(runStart, x), std::max(runStart, x) + 1);
        if (num >= major2) {
          num -= major2;
          y += sy;
        }
        runStart = nx;
      }
      x = nx;
    }
    return;
  }
  for (long long i = 0; i < n; ++i) {
    if (!styled || dash->on())
      on.span(y, x, x + 1);
    else if (off)
      off->span(y, x, x + 1);
    // Gap pixels count too, even with no sink for them, so the pattern keeps its phase into the
    // next segment.
    if (styled) dash->step();
    num += minor2;
    if (num >= major2) {
      num -= major2;
      if (xMajor)
        y += sy;
      else
        x += sx;
    }
    if (xMajor)
      x += sx;
    else
      y += sy;
  }
}

void solidSlantedLine(const Target &target, const RECT &box, uint32_t pixel, int x0, int y0, int x1, int y1) {
  const LineSteps line(x0, y0, x1, y1);
  long long first, last;
  line.within(box, first, last);
  if (first >= last) return;
  int x, y;
  long long remainder;
  // Starting with the remainder of step first makes the clipped line hit the pixels of the whole
  // one.
  line.at(first, x, y, remainder);
  const ptrdiff_t stepX = 4 * line.sx, stepY = line.sy * target.stride;
  const ptrdiff_t major = line.xMajor ? stepX : stepY, minor = line.xMajor ? stepY : stepX;
  const long long major2 = 2 * line.n;
  uint8_t *p = reinterpret_cast<uint8_t *>(target.at(x, y));
  for (long long k = last - first;;) {
    *reinterpret_cast<uint32_t *>(p) = pixel;
    // Tested before moving, so the pointer never leaves the last pixel inside the box.
    if (--k == 0) return;
    p += major;
    remainder += line.minor2;
    if (remainder >= major2) {
      remainder -= major2;
      p += minor;
    }
  }
}

}  // namespace wp::gdi
