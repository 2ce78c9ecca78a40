// The trackbar control: a thumb on a sunken channel with tick marks below (right of) it, moved by dragging, by
// clicking the channel (a page toward the click) and by the arrow, page, Home and End keys, each move reported to
// the parent with WM_HSCROLL (WM_VSCROLL for TBS_VERT) and a TB_ code, and TB_ENDTRACK when the key or button is
// released.
#include <algorithm>

#include "dialogs/controls/classes.h"
#include "dialogs/controls/control.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"
#include "winport/trackbar.h"

namespace wp::controls {
namespace {

constexpr int kThumbHalf = 5;         // half the thumb's length along the channel
constexpr int kEnd = kThumbHalf + 3;  // from the control's ends to the thumb's centre at the lowest and highest
constexpr int kTick = 4;              // the length of a tick mark

struct Trackbar : ControlBase {
  int lowest = 0, highest = 100;
  int pos = 0;
  int tickFrequency = 1;
  bool pressed = false;   // the mouse button is down on the control
  bool dragging = false;  // ... on the thumb
};

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }
bool vertical(HWND h) { return styleOf(h) & TBS_VERT; }
bool ticks(HWND h) { return !(styleOf(h) & TBS_NOTICKS); }

// The extent of the client area along the channel and across it.
int along(HWND h) {
  const RECT r = clientRect(h);
  return vertical(h) ? r.bottom : r.right;
}
int across(HWND h) {
  const RECT r = clientRect(h);
  return vertical(h) ? r.right : r.bottom;
}

// A rectangle given along and across the channel, in client coordinates.
RECT oriented(HWND h, int from, int to, int crossFrom, int crossTo) {
  return vertical(h) ? RECT{crossFrom, from, crossTo, to} : RECT{from, crossFrom, to, crossTo};
}

// The offset along the channel of a position, and the position nearest an offset.
int offsetOf(HWND h, const Trackbar &t, int pos) {
  const int span = std::max(1, along(h) - 2 * kEnd);
  const int range = t.highest - t.lowest;
  return kEnd + (range > 0 ? static_cast<int>(static_cast<long long>(pos - t.lowest) * span / range) : 0);
}
int positionAt(HWND h, const Trackbar &t, int offset) {
  const int span = std::max(1, along(h) - 2 * kEnd);
  const long long range = t.highest - t.lowest;
  const long long scaled = (static_cast<long long>(offset - kEnd) * range + span / 2) / span;
  return std::clamp(t.lowest + static_cast<int>(scaled), t.lowest, t.highest);
}

// The thumb spans the control across, less the tick marks' room.
int thumbCrossEnd(HWND h) { return across(h) - 2 - (ticks(h) ? kTick + 2 : 0); }
RECT thumbRect(HWND h, const Trackbar &t) {
  const int at = offsetOf(h, t, t.pos);
  return oriented(h, at - kThumbHalf, at + kThumbHalf + 1, 2, thumbCrossEnd(h));
}

void paintTicks(HWND h, const Trackbar &t, HDC dc) {
  const int from = thumbCrossEnd(h) + 2;
  auto tick = [&](int pos) {
    const int at = offsetOf(h, t, pos);
    fillColor(dc, oriented(h, at, at + 1, from, from + kTick), COLOR_WINDOWTEXT);
  };
  tick(t.lowest);
  if (styleOf(h) & TBS_AUTOTICKS)
    for (int p = t.lowest + t.tickFrequency; p < t.highest; p += t.tickFrequency) tick(p);
  tick(t.highest);
}

void paint(HWND h, const Trackbar &t, HDC dc) {
  const RECT all = clientRect(h);
  FillRect(dc, &all, controlColors(h, dc, WM_CTLCOLORSTATIC));
  const int middle = (2 + thumbCrossEnd(h)) / 2;
  sunkenEdge(dc, oriented(h, kEnd - 2, along(h) - kEnd + 2, middle - 2, middle + 2));
  if (ticks(h)) paintTicks(h, t, dc);
  const RECT thumb = thumbRect(h, t);
  fillColor(dc, thumb, COLOR_BTNFACE);
  raisedEdge(dc, thumb);
  if (GetFocus() == h) DrawFocusRect(dc, &all);
}

void report(HWND h, const Trackbar &t, WORD code) {
  const WORD pos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? static_cast<WORD>(t.pos) : 0;
  if (HWND parent = GetParent(h))
    SendMessageA(parent, vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(h));
}

void moveTo(HWND h, Trackbar &t, int pos, bool redraw) {
  pos = std::clamp(pos, t.lowest, t.highest);
  if (pos == t.pos) return;
  t.pos = pos;
  if (redraw) InvalidateRect(h, nullptr, FALSE);
}

int pageOf(const Trackbar &t) { return std::max(1, (t.highest - t.lowest) / 5); }

// A key's move and its code; false for keys the control does not take.
bool keyMove(const Trackbar &t, WPARAM key, int &to, WORD &code) {
  switch (key) {
    case VK_LEFT:
    case VK_UP: to = t.pos - 1, code = TB_LINEUP; return true;
    case VK_RIGHT:
    case VK_DOWN: to = t.pos + 1, code = TB_LINEDOWN; return true;
    case VK_PRIOR: to = t.pos - pageOf(t), code = TB_PAGEUP; return true;
    case VK_NEXT: to = t.pos + pageOf(t), code = TB_PAGEDOWN; return true;
    case VK_HOME: to = t.lowest, code = TB_TOP; return true;
    case VK_END: to = t.highest, code = TB_BOTTOM; return true;
    default: return false;
  }
}

int offsetFrom(HWND h, LPARAM lParam) { return vertical(h) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }

void press(HWND h, Trackbar &t, LPARAM lParam) {
  SetFocus(h);
  SetCapture(h);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  t.pressed = true;
  const RECT thumb = thumbRect(h, t);
  if (p.x >= thumb.left && p.x < thumb.right && p.y >= thumb.top && p.y < thumb.bottom) {
    t.dragging = true;
    return;
  }
  const bool before = offsetFrom(h, lParam) < offsetOf(h, t, t.pos);
  moveTo(h, t, before ? t.pos - pageOf(t) : t.pos + pageOf(t), true);
  report(h, t, before ? TB_PAGEUP : TB_PAGEDOWN);
}

void release(HWND h, Trackbar &t) {
  if (!t.pressed) return;
  t.pressed = false;
  if (t.dragging) report(h, t, TB_THUMBPOSITION);
  t.dragging = false;
  if (IsWindow(h)) report(h, t, TB_ENDTRACK);
}

LRESULT handle(HWND h, Trackbar &t, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintControl(h, [&](HDC dc) { paint(h, t, dc); });
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
      int to;
      WORD code;
      if (!keyMove(t, wParam, to, code)) return 0;
      moveTo(h, t, to, true);
      report(h, t, code);
      return 0;
    }
    case WM_KEYUP: {
      int to;
      WORD code;
      if (keyMove(t, wParam, to, code)) report(h, t, TB_ENDTRACK);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: press(h, t, lParam); return 0;
    case WM_MOUSEMOVE:
      if (!t.dragging) return 0;
      if (const int to = positionAt(h, t, offsetFrom(h, lParam)); to != t.pos) {
        moveTo(h, t, to, true);
        report(h, t, TB_THUMBTRACK);
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == h) ReleaseCapture();
      release(h, t);
      return 0;
    case WM_CAPTURECHANGED: release(h, t); return 0;
    case TBM_GETPOS: return t.pos;
    case TBM_SETPOS: moveTo(h, t, static_cast<int>(lParam), wParam != 0); return 0;
    case TBM_SETRANGE:
      t.lowest = static_cast<short>(LOWORD(lParam));
      t.highest = std::max<int>(t.lowest, static_cast<short>(HIWORD(lParam)));
      t.pos = std::clamp(t.pos, t.lowest, t.highest);
      if (wParam) InvalidateRect(h, nullptr, FALSE);
      return 0;
    case TBM_SETTICFREQ:
      t.tickFrequency = std::max(1, static_cast<int>(wParam));
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    default: return DefWindowProcA(h, msg, wParam, lParam);
  }
}

}  // namespace

WNDPROC trackbarProc() { return controlProc<Trackbar, handle>; }

}  // namespace wp::controls
