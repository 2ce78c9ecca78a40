// Scroll bar layout, drawing and arithmetic; the window scroll bar states and the scroll information calls.
#include "dialogs/controls/scroll_bar.h"

#include <strings.h>

#include <algorithm>
#include <map>
#include <utility>

#include "dialogs/controls/control.h"
#include "winport/base.h"
#include "winport/input.h"
#include "winport/styles.h"
#include "winport/sysinfo.h"

namespace wp::controls {
namespace {

// Turns a scroll state into rectangles and mouse movement back into positions, and keeps a state
// for each frame bar by window and direction. Drawing, hit testing and dragging start from
// scrollLayout, so what is painted and what the mouse finds agree. Range, page and position are
// written through applyScrollInfo, which holds the position to what the page leaves reachable:
// 0..100 with a page of 10 ends at 91. The exported calls pass SB_CTL requests to a scroll bar
// control as messages and serve SB_HORZ and SB_VERT from the table.
int range(const ScrollState &s) { return std::max(0, s.max - s.min - std::max(0, static_cast<int>(s.page) - 1)); }

// Allocated once and not deleted, so windows destroyed late in the exit can still reach the table.
std::map<std::pair<HWND, int>, ScrollState> &windowStates() {
  static auto *table = new std::map<std::pair<HWND, int>, ScrollState>;
  return *table;
}

bool isControl(HWND h) {
  char cls[16];
  return GetClassNameA(h, cls, sizeof cls) && strcasecmp(cls, WC_SCROLLBARA) == 0;
}

}  // namespace

// Works along the bar and lets span turn distances into rectangles. A vertical bar 16 wide and 200
// high, 0..100 with page 10 at 45, gets arrows of 16, a track of 168, a thumb of 168 * 10 / 101 =
// 16 and an offset of 152 * 45 / 91 = 75, so the thumb covers 91 to 107. Without a thumb its
// rectangle stays empty.
ScrollLayout scrollLayout(const RECT &r, bool vertical, const ScrollState &s) {
  ScrollLayout l;
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  const int thickness = vertical ? r.right - r.left : r.bottom - r.top;
  // A bar shorter than two square arrows gives half to each: 20 long and 16 thick makes arrows of
  // 10 and no track.
  const int arrow = std::min(thickness, length / 2);
  auto span = [&](int a, int b) {
    return vertical ? RECT{r.left, r.top + a, r.right, r.top + b} : RECT{r.left + a, r.top, r.left + b, r.bottom};
  };
  l.up = span(0, arrow);
  l.down = span(length - arrow, length);
  l.track = span(arrow, length - arrow);
  const int trackLength = length - 2 * arrow;
  const int total = s.max - s.min + 1;
  if (trackLength <= 0 || total <= 0) return l;
  int thumb = s.page ? static_cast<int>(static_cast<long long>(trackLength) * s.page / total) : arrow;
  // Keeps a thumb large enough to grab in a long range. The inner min stops the lower bound from
  // passing the upper one, which std::clamp requires.
  thumb = std::clamp(thumb, std::min(8, trackLength), trackLength);
  const int free = trackLength - thumb;
  const int offset = range(s) > 0 ? static_cast<int>(static_cast<long long>(free) * (s.pos - s.min) / range(s)) : 0;
  if (s.page >= static_cast<UINT>(total)) return l;  // everything is visible: no thumb
  l.thumb = span(arrow + offset, arrow + offset + thumb);
  return l;
}

void drawScrollBar(HDC dc, const RECT &r, bool vertical, const ScrollState &s, bool enabled) {
  const ScrollLayout l = scrollLayout(r, vertical, s);
  fillColor(dc, r, COLOR_SCROLLBAR);
  const bool active = enabled && s.max > s.min;
  const RECT arrows[2] = {l.up, l.down};
  for (int i = 0; i < 2; ++i) {
    fillColor(dc, arrows[i], COLOR_BTNFACE);
    raisedEdge(dc, arrows[i]);
    // The up and left flags are the same bit, as are down and right, so one test serves both
    // directions.
    const bool on = active && !(s.disabledArrows & (i == 0 ? ESB_DISABLE_UP : ESB_DISABLE_DOWN));
    drawArrow(dc, arrows[i], vertical ? (i == 0 ? VK_UP : VK_DOWN) : (i == 0 ? VK_LEFT : VK_RIGHT), on);
  }
  if (active && l.thumb.right > l.thumb.left && l.thumb.bottom > l.thumb.top) {
    fillColor(dc, l.thumb, COLOR_BTNFACE);
    raisedEdge(dc, l.thumb);
  }
}

// The thumb lies inside the track and must be tested before it. Edges are half-open, so a point on
// a shared border belongs to one part.
ScrollPart scrollPartAt(const ScrollLayout &l, bool vertical, POINT p) {
  auto in = [&](const RECT &r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
  if (in(l.up)) return ScrollPart::LineUp;
  if (in(l.down)) return ScrollPart::LineDown;
  if (in(l.thumb)) return ScrollPart::Thumb;
  if (!in(l.track)) return ScrollPart::None;
  const bool before = vertical ? p.y < l.thumb.top : p.x < l.thumb.left;
  return before ? ScrollPart::PageUp : ScrollPart::PageDown;
}

// Repeats scrollLayout's mapping for the start, adds the offset and maps back. With free 152 and
// range 91, start 45 is pixel 75; dragged by 20 it is 95, and (95 * 91 + 76) / 152 = 57. Adding
// half of free rounds to nearest: unmoved, pixel 75 returns 45 where truncation would give 44.
int scrollPositionForDrag(const RECT &r, bool vertical, const ScrollState &s, int start, int offset) {
  const ScrollLayout l = scrollLayout(r, vertical, s);
  const int trackLength = vertical ? l.track.bottom - l.track.top : l.track.right - l.track.left;
  const int thumb = vertical ? l.thumb.bottom - l.thumb.top : l.thumb.right - l.thumb.left;
  const int free = trackLength - thumb;
  if (free <= 0) return start;
  const int startPixels =
      range(s) > 0 ? static_cast<int>(static_cast<long long>(free) * (start - s.min) / range(s)) : 0;
  const int pixels = std::clamp(startPixels + offset, 0, free);
  return s.min + static_cast<int>((static_cast<long long>(pixels) * range(s) + free / 2) / free);
}

// The order matters: the page is cut to the new range, then the position is clamped against both.
// The clamp runs whatever the mask holds, so a page of 10 set alone moves a position of 95 in
// 0..100 to 91.
int applyScrollInfo(ScrollState &s, const SCROLLINFO &info) {
  if (info.fMask & SIF_RANGE) {
    s.min = info.nMin;
    s.max = info.nMax;
  }
  if (info.fMask & SIF_PAGE) s.page = std::min<UINT>(info.nPage, static_cast<UINT>(std::max(0, s.max - s.min + 1)));
  if (info.fMask & SIF_POS) s.pos = info.nPos;
  s.pos = std::clamp(s.pos, s.min, s.min + range(s));
  return s.pos;
}

void readScrollInfo(const ScrollState &s, SCROLLINFO &info) {
  if (info.fMask & SIF_RANGE) {
    info.nMin = s.min;
    info.nMax = s.max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = s.page;
  if (info.fMask & SIF_POS) info.nPos = s.pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = s.trackPos;
}

WORD scrollCode(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_THUMBTRACK;
  }
}

// The first request creates a default state. The reference survives insertions for other windows,
// as map nodes do not move, but not forgetWindowScrollState.
ScrollState &windowScrollState(HWND hwnd, int bar) { return windowStates()[{hwnd, bar}]; }

// Has to run when a window goes, since a reused handle value would otherwise inherit the old
// positions.
void forgetWindowScrollState(HWND hwnd) {
  windowStates().erase({hwnd, SB_HORZ});
  windowStates().erase({hwnd, SB_VERT});
}

RECT windowScrollRect(HWND hwnd, int bar) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) return RECT{};
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  // Goes through screen coordinates to reach the window's own corner, the origin of a window DC.
  // With the window at x 100 and the client's right edge at screen x 304, the vertical bar starts
  // at 204.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT *>(&client), 2);
  client =
      RECT{client.left - window.left, client.top - window.top, client.right - window.left, client.bottom - window.top};
  if (bar == SB_VERT)
    return RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
  return RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void drawWindowScrollBars(HWND hwnd) {
  HDC dc = GetWindowDC(hwnd);
  for (int bar : {SB_VERT, SB_HORZ}) {
    const RECT r = windowScrollRect(hwnd, bar);
    // A bar the window lacks is skipped before its state is looked up, so no entry is created for
    // it.
    if (r.right > r.left && r.bottom > r.top)
      drawScrollBar(dc, r, bar == SB_VERT, windowScrollState(hwnd, bar), IsWindowEnabled(hwnd));
  }
  ReleaseDC(hwnd, dc);
}

namespace {

// The state of a window's SB_HORZ / SB_VERT bar, or nullptr with the error set (scroll bar controls keep their
// own state and are reached with SBM_ messages).
ScrollState *stateFor(HWND h, int bar) {
  // The lookup below creates missing entries, so a dead handle has to be refused first.
  if (!IsWindow(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (bar != SB_HORZ && bar != SB_VERT) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return &windowScrollState(h, bar);
}

// Frame bars lie outside the client area, which InvalidateRect does not cover, hence RDW_FRAME.
void redrawBar(HWND h, int bar) {
  if (bar == SB_CTL)
    InvalidateRect(h, nullptr, TRUE);
  else
    RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace

}  // namespace wp::controls

using namespace wp::controls;

extern "C" {

int WINAPI SetScrollInfo(HWND h, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info) return 0;
  if (bar == SB_CTL && IsWindow(h) && isControl(h))
    return static_cast<int>(SendMessageA(h, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  ScrollState *s = stateFor(h, bar);
  if (!s) return 0;
  const int pos = applyScrollInfo(*s, *info);
  if (redraw) redrawBar(h, bar);
  return pos;
}

BOOL WINAPI GetScrollInfo(HWND h, int bar, LPSCROLLINFO info) {
  if (!info) return FALSE;
  if (bar == SB_CTL && IsWindow(h) && isControl(h))
    return static_cast<BOOL>(SendMessageA(h, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  ScrollState *s = stateFor(h, bar);
  if (!s) return FALSE;
  readScrollInfo(*s, *info);
  return TRUE;
}

// Reads the old position first, because SetScrollInfo returns the new one.
int WINAPI SetScrollPos(HWND h, int bar, int pos, BOOL redraw) {
  SCROLLINFO now{sizeof now, SIF_POS, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(h, bar, &now)) return 0;
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(h, bar, &info, redraw);
  return now.nPos;
}

int WINAPI GetScrollPos(HWND h, int bar) {
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(h, bar, &info) ? info.nPos : 0;
}

BOOL WINAPI SetScrollRange(HWND h, int bar, int min, int max, BOOL redraw) {
  if (max - min > 0x7FFF * 2 + 1 || max < min) {  // as Windows limits a range
    SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
    return FALSE;
  }
  SCROLLINFO info{sizeof info, SIF_RANGE, min, max, 0, 0, 0};
  // Checks that the bar can be reached. The read overwrites the range in info, so info is built
  // again before the write.
  if (!GetScrollInfo(h, bar, &info)) return FALSE;
  info = SCROLLINFO{sizeof info, SIF_RANGE, min, max, 0, 0, 0};
  SetScrollInfo(h, bar, &info, redraw);
  return TRUE;
}

BOOL WINAPI GetScrollRange(HWND h, int bar, LPINT min, LPINT max) {
  SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(h, bar, &info)) return FALSE;
  if (min) *min = info.nMin;
  if (max) *max = info.nMax;
  return TRUE;
}

BOOL WINAPI EnableScrollBar(HWND h, UINT bar, UINT arrows) {
  if (static_cast<int>(bar) == SB_CTL && IsWindow(h) && isControl(h))
    return static_cast<BOOL>(SendMessageA(h, SBM_ENABLE_ARROWS, arrows, 0));
  // stateFor takes one bar at a time, so SB_BOTH is split before it is reached.
  if (bar == SB_BOTH) return EnableScrollBar(h, SB_VERT, arrows) && EnableScrollBar(h, SB_HORZ, arrows);
  ScrollState *s = stateFor(h, static_cast<int>(bar));
  if (!s) return FALSE;
  s->disabledArrows = arrows;
  redrawBar(h, static_cast<int>(bar));
  return TRUE;
}

}  // extern "C"
