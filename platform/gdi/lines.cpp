#include "gdi/lines.h"

#include <cstdlib>
#include <utility>

namespace wp::gdi {

void cosmeticLine(int x0, int y0, int x1, int y1, SpanSink &on, SpanSink *off, DashState *dash) {
  const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
  const long long adx = std::llabs(dx), ady = std::llabs(dy);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const bool xMajor = adx >= ady;
  const long long n = xMajor ? adx : ady;
  if (n == 0) return;
  const long long major2 = 2 * n, minor2 = 2 * (xMajor ? ady : adx);
  long long num = n;  // minor offset of step i is floor((i * minor2 + n) / major2)
  int x = x0, y = y0;
  const bool styled = dash && !dash->pattern.empty();
  if (!styled && xMajor) {  // whole horizontal runs at a time
    int runStart = x;
    for (long long i = 0; i < n; ++i) {
      num += minor2;
      const int nx = x + sx;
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

}  // namespace wp::gdi
