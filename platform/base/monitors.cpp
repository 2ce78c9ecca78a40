// Monitors: the display's monitors when it names them, else the whole screen as one. A monitor's handle is its
// number from 1; its work area is the screen's work area within it.
#include <algorithm>

#include "base/screen.h"
#include "winport/base.h"
#include "winport/sysinfo.h"

namespace {

int monitorCount(const wp::base::Screen &s) { return s.monitorCount > 0 ? s.monitorCount : 1; }

RECT monitorRect(const wp::base::Screen &s, int i) {
  return s.monitorCount > 0 ? s.monitors[i] : RECT{0, 0, s.width, s.height};
}

HMONITOR handleOf(int i) { return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(i + 1)); }

// Distance from a rectangle to a monitor (0 when they meet) and, for ties, how much of it the monitor holds.
long long gap(const RECT &a, const RECT &m) {
  const long long dx = std::max<long long>({0, m.left - a.right, a.left - m.right});
  const long long dy = std::max<long long>({0, m.top - a.bottom, a.top - m.bottom});
  return dx * dx + dy * dy;
}

long long overlap(const RECT &a, const RECT &m) {
  const long long w = std::min(a.right, m.right) - std::max(a.left, m.left);
  const long long h = std::min(a.bottom, m.bottom) - std::max(a.top, m.top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

HMONITOR WINAPI MonitorFromRect(const RECT *rect, DWORD flags) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const wp::base::Screen s = wp::base::currentScreen();
  int best = -1;
  long long bestOverlap = 0;
  for (int i = 0; i < monitorCount(s); ++i)
    if (const long long o = overlap(*rect, monitorRect(s, i)); o > bestOverlap) best = i, bestOverlap = o;
  if (best >= 0) return handleOf(best);
  if (flags == MONITOR_DEFAULTTOPRIMARY) return handleOf(0);
  if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
  best = 0;
  for (int i = 1; i < monitorCount(s); ++i)
    if (gap(*rect, monitorRect(s, i)) < gap(*rect, monitorRect(s, best))) best = i;
  return handleOf(best);
}

HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags) {
  const RECT r{point.x, point.y, point.x + 1, point.y + 1};
  return MonitorFromRect(&r, flags);
}

BOOL WINAPI GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  const wp::base::Screen s = wp::base::currentScreen();
  const int i = static_cast<int>(reinterpret_cast<uintptr_t>(monitor)) - 1;
  if (!info || info->cbSize < sizeof(MONITORINFO) || i < 0 || i >= monitorCount(s)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const RECT m = monitorRect(s, i);
  info->rcMonitor = m;
  info->rcWork = RECT{std::max(m.left, s.work.left), std::max(m.top, s.work.top), std::min(m.right, s.work.right),
                      std::min(m.bottom, s.work.bottom)};
  if (info->rcWork.right <= info->rcWork.left || info->rcWork.bottom <= info->rcWork.top) info->rcWork = m;
  info->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}
