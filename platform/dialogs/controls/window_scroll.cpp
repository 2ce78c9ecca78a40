// The WS_VSCROLL / WS_HSCROLL bars of ordinary windows: drawn in the frame, and followed while the mouse holds
// them, reporting WM_VSCROLL / WM_HSCROLL (lParam 0) to the window as the scroll bar control reports to its parent.
#include <algorithm>

#include "dialogs/controls/scroll_bar.h"
#include "user/scroll_link.h"
#include "winport/hooks.h"
#include "winport/input.h"

namespace wp::controls {
namespace {

// Runs the frame scroll bars of ordinary windows: it paints them and follows a mouse press in its
// own message loop until the button is released or the capture is lost. The functions are handed
// to the user layer as a set of pointers during static initialization. Reports go to the window
// itself, which may move the bar or destroy itself in answer, so the window is checked again after
// them.
void drawBar(HWND h, int bar, const ScrollState &shown) {
  const RECT r = windowScrollRect(h, bar);
  if (r.right <= r.left || r.bottom <= r.top) return;
  HDC dc = GetWindowDC(h);
  drawScrollBar(dc, r, bar == SB_VERT, shown, IsWindowEnabled(h));
  ReleaseDC(h, dc);
}

void report(HWND h, bool vertical, WORD code, int pos) {
  SendMessageA(h, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

void track(HWND h, bool vertical, POINT screen) {
  const int bar = vertical ? SB_VERT : SB_HORZ;
  const RECT r = windowScrollRect(h, bar);
  RECT window{};
  GetWindowRect(h, &window);
  // Hit testing needs window coordinates, the system windowScrollRect answers in.
  const POINT start{screen.x - window.left, screen.y - window.top};
  ScrollState &s = windowScrollState(h, bar);
  const ScrollPart part = scrollPartAt(scrollLayout(r, vertical, s), vertical, start);
  if (part == ScrollPart::None || !IsWindowEnabled(h)) return;
  const bool thumb = part == ScrollPart::Thumb;
  const int from = s.pos;
  int trackPos = s.pos;
  if (!thumb) report(h, vertical, scrollCode(part), 0);
  SetCapture(h);
  MSG msg;
  while (IsWindow(h) && GetCapture() == h) {
    // GetMessageA took WM_QUIT off the queue; posting it again lets the outer loop end too.
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (CallMsgFilterA(&msg, MSGF_SCROLLBAR)) continue;
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
      if (!thumb) continue;
      // Uses the window corner saved at the start, so the offset is the pure mouse distance on the
      // screen.
      const int offset = vertical ? msg.pt.y - window.top - start.y : msg.pt.x - window.left - start.x;
      ScrollState &now = windowScrollState(h, bar);
      const int pos = scrollPositionForDrag(r, vertical, now, from, offset);
      if (pos != trackPos) {
        // Stored before the report, so a handler asking for SIF_TRACKPOS gets the full position.
        // The position itself is left for the window to set.
        trackPos = now.trackPos = pos;
        ScrollState shown = now;
        shown.pos = pos;
        drawBar(h, bar, shown);
        report(h, vertical, SB_THUMBTRACK, pos);
      }
      continue;
    }
    // Other mouse and keyboard input is dropped during the scroll, while painting, timers and the
    // like are still dispatched.
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) ||
        (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
      continue;
    DispatchMessageA(&msg);
  }
  // If another window has taken the capture, it must keep it.
  if (GetCapture() == h) ReleaseCapture();
  if (!IsWindow(h)) return;
  if (thumb) report(h, vertical, SB_THUMBPOSITION, trackPos);
  if (IsWindow(h)) report(h, vertical, SB_ENDSCROLL, 0);
  if (IsWindow(h)) drawBar(h, bar, windowScrollState(h, bar));
}

void setBar(HWND h, int bar, int min, int max, int page, int pos) {
  // A negative page becomes 0; converted to UINT it would turn huge and be cut to the whole range,
  // which hides the thumb.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, min, max, static_cast<UINT>(std::max(page, 0)), pos, 0};
  SetScrollInfo(h, bar, &info, TRUE);
}

const bool g_linked = [] {
  user::ScrollLink link;
  link.paintBars = drawWindowScrollBars;
  link.track = track;
  link.windowDestroyed = forgetWindowScrollState;
  link.setBar = setBar;
  user::setScrollLink(link);
  return true;
}();

}  // namespace
}  // namespace wp::controls
