// SCROLLBAR: the scroll bar control. Clicks and keys become WM_HSCROLL / WM_VSCROLL to the parent with the
// control in lParam; the parent moves the bar (SBM_SETPOS, SetScrollInfo). A dragged thumb reports
// SB_THUMBTRACK while it moves and SB_THUMBPOSITION where it is let go.
#include "dialogs/controls/classes.h"
#include "dialogs/controls/control.h"
#include "dialogs/controls/scroll_bar.h"
#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

// Holds a scroll bar control's state and turns mouse and keyboard input into reports to the
// parent. Input does not change the position itself: handle reports a code, and the parent answers
// with SBM_SETPOS or SBM_SETSCROLLINFO, which pass through applyScrollInfo. While the thumb is
// dragged, trackPos follows the mouse beside the unchanged position. A report is sent
// synchronously and the parent may destroy the control during it, so IsWindow is checked before
// anything further is done with the window.
struct ScrollBar : ControlBase {
  ScrollState state;
  bool dragging = false;
  POINT dragStart{};
  // The position when the thumb was taken; each move is computed from it, so rounding does not add
  // up.
  int dragFrom = 0;
};

bool vertical(HWND h) { return GetWindowLongA(h, GWL_STYLE) & SBS_VERT; }

// The message has 16 bits for the position, so 70000 arrives as 4464. A parent with a larger range
// can read the full value with SIF_TRACKPOS, since trackPos is stored before the report.
void report(HWND h, WORD code, int pos) {
  if (HWND parent = GetParent(h))
    SendMessageA(parent, vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
                 reinterpret_cast<LPARAM>(h));
}

void redraw(HWND h) { InvalidateRect(h, nullptr, FALSE); }

LRESULT handle(HWND h, ScrollBar &b, UINT msg, WPARAM wParam, LPARAM lParam) {
  ScrollState &s = b.state;
  switch (msg) {
    // Makes the dialog manager hand over arrow keys instead of moving the focus with them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      return paintControl(h, [&](HDC dc) {
        controlColors(h, dc, WM_CTLCOLORSCROLLBAR);
        ScrollState shown = s;
        // Draws from a copy so that the thumb follows the mouse even if the parent leaves the
        // position alone.
        if (b.dragging) shown.pos = s.trackPos;
        drawScrollBar(dc, clientRect(h), vertical(h), shown, IsWindowEnabled(h));
      });
    case WM_ENABLE: redraw(h); return 0;
    case SBM_GETPOS: return s.pos;
    case SBM_SETPOS: {
      // SBM_SETPOS answers with the position before the change, unlike SBM_SETSCROLLINFO, which
      // answers with the one after.
      const int old = s.pos;
      SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      applyScrollInfo(s, info);
      if (lParam) redraw(h);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int *>(wParam) = s.min;
      if (lParam) *reinterpret_cast<int *>(lParam) = s.max;
      return 0;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = s.pos;
      SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      applyScrollInfo(s, info);
      if (msg == SBM_SETRANGEREDRAW) redraw(h);
      return old;
    }
    case SBM_SETSCROLLINFO: {
      const auto *info = reinterpret_cast<const SCROLLINFO *>(lParam);
      if (!info) return s.pos;
      applyScrollInfo(s, *info);
      if (wParam) redraw(h);
      return s.pos;
    }
    case SBM_GETSCROLLINFO: {
      auto *info = reinterpret_cast<SCROLLINFO *>(lParam);
      if (!info) return FALSE;
      readScrollInfo(s, *info);
      return TRUE;
    }
    case SBM_ENABLE_ARROWS:
      s.disabledArrows = static_cast<UINT>(wParam);
      redraw(h);
      return TRUE;
    case WM_LBUTTONDOWN:
    // In a quick series of clicks every second press can arrive as a double click, and it has to
    // scroll too.
    case WM_LBUTTONDBLCLK: {
      if (GetWindowLongA(h, GWL_STYLE) & WS_TABSTOP) SetFocus(h);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const ScrollPart part = scrollPartAt(scrollLayout(clientRect(h), vertical(h), s), vertical(h), p);
      if (part == ScrollPart::None) return 0;
      if (part == ScrollPart::Thumb) {
        b.dragging = true;
        b.dragStart = p;
        b.dragFrom = s.trackPos = s.pos;
        // Capture keeps the moves and the release coming when the mouse leaves the bar.
        SetCapture(h);
        return 0;
      }
      report(h, scrollCode(part), 0);
      if (IsWindow(h)) report(h, SB_ENDSCROLL, 0);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (b.dragging) {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int offset = vertical(h) ? p.y - b.dragStart.y : p.x - b.dragStart.x;
        const int pos = scrollPositionForDrag(clientRect(h), vertical(h), s, b.dragFrom, offset);
        if (pos != s.trackPos) {
          s.trackPos = pos;
          redraw(h);
          report(h, SB_THUMBTRACK, pos);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (b.dragging) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler would
        // otherwise take the release for an interrupted drag.
        b.dragging = false;
        ReleaseCapture();
        report(h, SB_THUMBPOSITION, s.trackPos);
        if (IsWindow(h)) report(h, SB_ENDSCROLL, 0);
        if (IsWindow(h)) redraw(h);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Capture was lost in mid-drag: the drag ends without SB_THUMBPOSITION and the thumb is
      // redrawn at the stored position.
      if (b.dragging) {
        b.dragging = false;
        redraw(h);
      }
      return 0;
    case WM_KEYDOWN: {
      WORD code;
      switch (wParam) {
        // Either pair of arrow keys works on a bar of either direction.
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
      }
      report(h, code, 0);
      if (IsWindow(h)) report(h, SB_ENDSCROLL, 0);
      return 0;
    }
    default: return DefWindowProcA(h, msg, wParam, lParam);
  }
}

}  // namespace

WNDPROC scrollBarProc() { return controlProc<ScrollBar, handle>; }

}  // namespace wp::controls
