// The scroll bars of an MDI client: shown only while a document window lies outside the client area, their range
// reaching every window, and a click or drag on them moving the windows into view.
#include <algorithm>
#include <cstdint>

#include "menus/mdi.h"
#include "user/scroll_link.h"
#include "winport/sysinfo.h"

namespace wp::menus::mdi {
namespace {

constexpr int kHorizontal = 0, kVertical = 1;

// The bars and the codes of WM_HSCROLL / WM_VSCROLL, as winport/controls.h (an area above this one) names them.
enum : int { kBarHorizontal = 0, kBarVertical = 1 };
enum : WORD {
  kLineUp = 0,
  kLineDown = 1,
  kPageUp = 2,
  kPageDown = 3,
  kThumbPosition = 4,
  kTop = 6,
  kBottom = 7,
  kEndScroll = 8,
};

// A child's window rectangle in the client's coordinates.
RECT placed(HWND client, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, client, reinterpret_cast<POINT *>(&r), 2);
  return r;
}

void setBar(HWND client, int bar, const Client::Bar &b) {
  if (user::scrollLink().setBar) user::scrollLink().setBar(client, bar, b.min, b.max, b.page, 0);
}

// Shows or hides the bars as the style says. The client and every child, frame included, are drawn again: a child
// a bar lay over that stays where it is would keep the bar's picture on its frame.
void setBarStyle(HWND client, DWORD style) {
  SetWindowLongA(client, GWL_STYLE, static_cast<LONG>(style));
  SetWindowPos(client, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace

void updateScrollBars(Client &c) {
  if (c.scrollStyles == 0 || c.scrolling) return;
  const HWND hwnd = c.hwnd;
  c.scrolling = true;
  // The area with no bar, and where the shown children lie.
  RECT whole{};
  GetWindowRect(c.hwnd, &whole);
  const int width = whole.right - whole.left, height = whole.bottom - whole.top;
  RECT span{0, 0, 0, 0};
  bool any = false;
  if (!c.maximized)
    for (HWND child : c.children)
      if (shown(child)) {
        const RECT r = placed(c.hwnd, child);
        span = any ? RECT{std::min(span.left, r.left), std::min(span.top, r.top), std::max(span.right, r.right),
                          std::max(span.bottom, r.bottom)}
                   : r;
        any = true;
      }
  // A bar takes room from the other direction.
  bool across = any && (span.left < 0 || span.right > width), down = any && (span.top < 0 || span.bottom > height);
  if (across && !down) down = span.bottom > height - GetSystemMetrics(SM_CYHSCROLL);
  if (down && !across) across = span.right > width - GetSystemMetrics(SM_CXVSCROLL);
  across = across && (c.scrollStyles & WS_HSCROLL);
  down = down && (c.scrollStyles & WS_VSCROLL);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(c.hwnd, GWL_STYLE));
  const DWORD wanted = (style & ~(WS_HSCROLL | WS_VSCROLL)) | (across ? WS_HSCROLL : 0) | (down ? WS_VSCROLL : 0);
  if (wanted != style) setBarStyle(c.hwnd, wanted);
  if (clientOf(hwnd) == &c) {
    // Each range reaches from the first child's edge to the last one's, the client area included.
    RECT client{};
    GetClientRect(c.hwnd, &client);
    c.bars[kHorizontal] =
        across ? Client::Bar{std::min<int>(span.left, 0), std::max<int>(span.right, client.right) - 1, client.right}
               : Client::Bar{};
    c.bars[kVertical] =
        down ? Client::Bar{std::min<int>(span.top, 0), std::max<int>(span.bottom, client.bottom) - 1, client.bottom}
             : Client::Bar{};
    if (across) setBar(c.hwnd, kBarHorizontal, c.bars[kHorizontal]);
    if (down) setBar(c.hwnd, kBarVertical, c.bars[kVertical]);
    c.scrolling = false;
  }
}

void scrollChildren(Client &c, bool vertical, WPARAM wParam) {
  const Client::Bar bar = c.bars[vertical ? kVertical : kHorizontal];
  if (bar.page <= 0 || c.scrolling) return;
  const int line = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), half = bar.page / 2;
  int pos = 0;
  switch (LOWORD(wParam)) {
    case kLineUp: pos = -line; break;
    case kLineDown: pos = line; break;
    case kPageUp: pos = -half; break;
    case kPageDown: pos = half; break;
    case kThumbPosition: pos = static_cast<int16_t>(HIWORD(wParam)); break;
    case kTop: pos = bar.min; break;
    case kBottom: pos = bar.max; break;
    case kEndScroll: updateScrollBars(c); return;
    default: return;  // the thumb followed while dragged: the windows move when it is let go
  }
  pos = std::clamp(pos, bar.min, std::max(bar.min, bar.max - bar.page + 1));
  if (pos == 0) return;
  const HWND client = c.hwnd;
  const std::vector<HWND> children = c.children;
  c.scrolling = true;
  for (HWND child : children)
    if (IsWindow(child) && shown(child)) {
      const RECT r = placed(client, child);
      SetWindowPos(child, nullptr, r.left - (vertical ? 0 : pos), r.top - (vertical ? pos : 0), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  if (clientOf(client) == &c) {
    c.scrolling = false;
    updateScrollBars(c);
  }
}

bool holdScrollBars(Client &c) {
  if (c.scrollStyles == 0 || c.scrolling) return false;
  c.scrolling = true;
  c.bars[kHorizontal] = c.bars[kVertical] = Client::Bar{};
  const DWORD style = static_cast<DWORD>(GetWindowLongA(c.hwnd, GWL_STYLE));
  if (style & (WS_HSCROLL | WS_VSCROLL)) setBarStyle(c.hwnd, style & ~(WS_HSCROLL | WS_VSCROLL));
  return true;
}

void releaseScrollBars(Client &c) {
  c.scrolling = false;
  updateScrollBars(c);
}

}  // namespace wp::menus::mdi
