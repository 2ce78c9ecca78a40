// DefWindowProcA: the default answers of windows, the system commands with the modal move and size loop, and the
// tracking of the caption buttons.
#include <algorithm>

#include "user/internal.h"
#include "user/menu_link.h"
#include "user/scroll_link.h"
#include "user/nonclient.h"
#include "winport/base.h"
#include "winport/gdi.h"
#include "winport/hooks.h"
#include "winport/input.h"
#include "winport/beep.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

bool isActiveFrame(Window *w) { return activeWindow() == topLevelOf(w); }

// Whether a window's caption is drawn lit: MDI children follow their WM_NCACTIVATE inside an active frame.
bool captionLit(Window *w) {
  if (isChildStyle(w) && (w->exStyle & WS_EX_MDICHILD)) return w->captionActive && isActiveFrame(w);
  return isActiveFrame(w);
}

// Alt or F10 pressed with no other key since: its release opens the menu bar.
bool g_menuKeyAlone = false;

// A class background may be a system colour index plus one instead of a brush handle. COLOR_WINDOW
// is 5 and is stored as 6, which gives GetSysColorBrush(5). The added one keeps index 0 apart from
// a null brush.
HBRUSH classBrush(Window *w) {
  HBRUSH b = w->cls->background;
  const uintptr_t v = reinterpret_cast<uintptr_t>(b);
  if (v > 0 && v <= COLOR_MENUBAR + 1) return GetSysColorBrush(static_cast<int>(v - 1));
  return b;
}

LRESULT eraseBackground(Window *w, HDC dc) {
  HBRUSH brush = classBrush(w);
  // The 0 tells the sender that the background has not been erased.
  if (!brush || !dc) return 0;
  RECT r{0, 0, width(w->client), height(w->client)};
  FillRect(dc, &r, brush);
  return 1;
}

// A child asks its parent first, and a nonzero answer ends the matter. A parent that is itself a
// child and uses this default asks its own parent in turn, so the outermost one decides first.
LRESULT setCursorFor(Window *w, WPARAM wParam, LPARAM lParam) {
  if (isChildStyle(w) && w->parent && w->parent != desktop() && sendTo(w->parent, WM_SETCURSOR, wParam, lParam))
    return TRUE;
  // Hit codes can be negative: HTERROR is -2 and arrives as 0xFFFE. Without the cast to short it
  // would read as 65534 and miss its case.
  const int hittest = static_cast<short>(LOWORD(lParam));
  const UINT msg = HIWORD(lParam);
  LPCSTR shape = IDC_ARROW;
  switch (hittest) {
    case HTERROR:
      // Only a button press beeps; moving over the same place stays silent.
      if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_NCLBUTTONDOWN ||
          msg == WM_NCRBUTTONDOWN || msg == WM_NCMBUTTONDOWN)
        MessageBeep(0);
      return FALSE;
    case HTCLIENT:
      // Without a class cursor the current one is left alone, so a shape the window set itself
      // stays.
      if (!w->cls->cursor) return FALSE;
      SetCursor(w->cls->cursor);
      return TRUE;
    case HTLEFT:
    case HTRIGHT: shape = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: shape = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
    default: break;
  }
  SetCursor(LoadCursorA(nullptr, shape));
  return TRUE;
}

// Follows the mouse while a caption button is held; true when it is released over the button.
bool trackCaptionButton(Window *w, int hittest) {
  // Dispatched messages may destroy the window, so the handle is kept and the pointer is fetched
  // again on each round.
  const HWND h = w->handle;
  SetCapture(h);
  bool over = true;
  MSG msg;
  for (;;) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      // GetMessageA has taken WM_QUIT off the queue; it is posted again so that the outer message
      // loop ends too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      over = false;
      break;
    }
    if (!(w = findWindow(h))) return false;
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) {
      // msg.pt is in screen coordinates for both messages, whereas the lParam of WM_LBUTTONUP is
      // relative to the client area.
      over = defaultHitTest(w, msg.pt) == hittest;
      break;
    }
    // Mouse messages are swallowed so that no window reacts to them while the button is held;
    // painting, timers and keys go on.
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) continue;
    if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // A dispatched message may have given the capture to another window, which then keeps it.
  if (GetCapture() == h) ReleaseCapture();
  return over;
}

// Turns a press on the frame into WM_SYSCOMMAND, so that the window procedure can change or refuse
// the action before sysCommand carries it out. The caption buttons send theirs only after a
// release over the same button.
LRESULT ncButtonDown(Window *w, WPARAM hittest, LPARAM lParam) {
  const HWND h = w->handle;
  switch (static_cast<int>(hittest)) {
    case HTCAPTION: return SendMessageA(h, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    // Hit codes and WMSZ_ edges run in the same order: HTLEFT (10) becomes 1 and HTBOTTOMRIGHT
    // (17) becomes 8, so that corner sends 0xF008.
    case HTBOTTOMRIGHT: return SendMessageA(h, WM_SYSCOMMAND, SC_SIZE + (hittest - HTLEFT + WMSZ_LEFT), lParam);
    case HTMINBUTTON:
      if (trackCaptionButton(w, HTMINBUTTON)) SendMessageA(h, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      return 0;
    case HTMAXBUTTON:
      if (trackCaptionButton(w, HTMAXBUTTON))
        SendMessageA(h, WM_SYSCOMMAND, IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    case HTCLOSE:
      if (trackCaptionButton(w, HTCLOSE)) SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, lParam);
      return 0;
    case HTMENU:
    case HTSYSMENU: return SendMessageA(h, WM_SYSCOMMAND, SC_MOUSEMENU + hittest, lParam);
    case HTVSCROLL: return SendMessageA(h, WM_SYSCOMMAND, SC_VSCROLL + hittest, lParam);
    case HTHSCROLL: return SendMessageA(h, WM_SYSCOMMAND, SC_HSCROLL + hittest, lParam);
    default: return 0;
  }
}

LRESULT sysCommand(Window *w, WPARAM wParam, LPARAM lParam) {
  const HWND h = w->handle;
  // A nonzero answer from a hook cancels the command. The hook may also have destroyed the window,
  // hence the lookup that follows.
  if (callHooks(WH_CBT, HCBT_SYSCOMMAND, wParam, lParam)) return 0;
  if (!(w = findWindow(h))) return 0;
  // The low four bits carry a hit code or an edge: a caption drag arrives as 0xF012 and is matched
  // as SC_MOVE, 0xF010.
  switch (wParam & 0xFFF0) {
    case SC_CLOSE: return SendMessageA(h, WM_CLOSE, 0, 0);
    case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(h, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(h, SW_RESTORE); return 0;
    case SC_VSCROLL:
    case SC_HSCROLL:
      if (scrollLink().track)
        scrollLink().track(h, (wParam & 0xFFF0) == SC_VSCROLL, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case SC_KEYMENU:
    case SC_MOUSEMENU: return menuLink().menuCommand ? menuLink().menuCommand(h, wParam, lParam) : 0;
    case SC_MOVE:
    case SC_SIZE: {
      POINT start{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // An lParam of 0 brings no mouse point, so the drag is measured from where the cursor is
      // now.
      if (!lParam) GetCursorPos(&start);
      moveSizeLoop(w, wParam, start);
      return 0;
    }
    default: return 0;
  }
}

// Limits a requested size to the window's track sizes by editing the WINDOWPOS in place, before
// the change is made. With a minimum width of 100, a cx of 50 becomes 100.
void checkWindowPosChanging(Window *w, WINDOWPOS *pos) {
  if ((pos->flags & SWP_NOSIZE) || (w->style & WS_MINIMIZE)) return;
  // Popups and children without a sizing frame keep the size they ask for; a plain overlapped
  // window is limited even without that frame.
  if (!(w->style & WS_THICKFRAME) && (w->style & (WS_POPUP | WS_CHILD))) return;
  MINMAXINFO mmi;
  getMinMaxInfo(w, mmi);
  if (w->style & WS_MAXIMIZE) return;
  pos->cx = std::clamp<int>(pos->cx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  pos->cy = std::clamp<int>(pos->cy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
}

// WM_MOVE and WM_SIZE are sent from here, so a window procedure that keeps WM_WINDOWPOSCHANGED to
// itself does not get them by this path.
void windowPosChanged(Window *w, const WINDOWPOS *pos) {
  const HWND h = w->handle;
  if (!(pos->flags & SWP_NOCLIENTMOVE)) {
    sendTo(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
    // The WM_MOVE handler may have destroyed the window.
    if (!(w = findWindow(h))) return;
  }
  if (!(pos->flags & SWP_NOCLIENTSIZE)) {
    // Minimized is tested first, since a window minimized from the maximized state can carry both
    // styles.
    const WPARAM type = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                        : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                   : SIZE_RESTORED;
    sendTo(w, WM_SIZE, type, MAKELPARAM(width(w->client), height(w->client)));
  }
}

// The text background in the DC and the returned brush use the same system colour, so the cells
// behind the letters match the filled area.
LRESULT ctlColor(UINT msg, HDC dc) {
  const int background = (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW : COLOR_3DFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

// Sends a message on to the parent of a child window; 0 for other windows.
LRESULT toParent(Window *w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!isChildStyle(w) || !w->parent || w->parent == desktop()) return 0;
  return sendTo(w->parent, msg, wParam, lParam);
}

}  // namespace

// Runs its own message loop until the button is released, Return or Escape is pressed, or WM_QUIT
// arrives. `start` is a screen point, and rectangles stay in screen coordinates until they are
// handed to SetWindowPos. The window is looked up again after steps that can run other code, as it
// may be gone.
void moveSizeLoop(Window *w, WPARAM command, POINT start) {
  const HWND h = w->handle;
  const bool moving = (command & 0xFFF0) == SC_MOVE;
  const int edge = static_cast<int>(command & 0x0F);
  // A maximized window is not moved, and SC_SIZE without an edge in its low bits does nothing.
  if ((moving && (w->style & WS_MAXIMIZE)) || (!moving && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT))) return;
  const RECT original = screenRect(w);
  // SetWindowPos places a child relative to its parent's client area: with that origin at x 100, a
  // screen left of 130 is passed as 30.
  const POINT parentOrigin = w->parent ? clientOrigin(w->parent) : POINT{0, 0};
  MINMAXINFO mmi;
  getMinMaxInfo(w, mmi);
  if (!(w = findWindow(h))) return;
  SetCapture(h);
  sendTo(w, WM_ENTERSIZEMOVE, 0, 0);
  RECT current = original;
  MSG msg;
  for (;;) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!(w = findWindow(h))) return;
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
      // Escape only resets the rectangle; the window itself is put back by the comparison after
      // the loop. Return keeps the last position.
      if (msg.wParam == VK_ESCAPE) current = original;
      break;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
      const int dx = msg.pt.x - start.x, dy = msg.pt.y - start.y;
      // Each step starts from the original rectangle and the whole distance moved, so limits do
      // not add up to drift. With width 200 and maximum 300, dragging the right edge by 150 gives
      // 300, and coming back to 80 gives 280.
      RECT r = original;
      if (moving) {
        r = offsetRect(r, dx, dy);
      } else {
        // The dragged edge is limited against the opposite one, which stays put. With left 100,
        // right 300 and minimum width 120, a dx of 150 asks for 250 and gets 180. A corner passes
        // one horizontal and one vertical test.
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
          r.left = std::clamp<LONG>(r.left + dx, r.right - mmi.ptMaxTrackSize.x, r.right - mmi.ptMinTrackSize.x);
        if (edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT)
          r.right = std::clamp<LONG>(r.right + dx, r.left + mmi.ptMinTrackSize.x, r.left + mmi.ptMaxTrackSize.x);
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
          r.top = std::clamp<LONG>(r.top + dy, r.bottom - mmi.ptMaxTrackSize.y, r.bottom - mmi.ptMinTrackSize.y);
        if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT)
          r.bottom = std::clamp<LONG>(r.bottom + dy, r.top + mmi.ptMinTrackSize.y, r.top + mmi.ptMaxTrackSize.y);
      }
      // The window procedure may alter the rectangle through the pointer; the altered one is used
      // from here on.
      sendTo(w, moving ? WM_MOVING : WM_SIZING, moving ? 0 : static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
      if (!findWindow(h)) return;
      current = r;
      SetWindowPos(h, nullptr, r.left - parentOrigin.x, r.top - parentOrigin.y, width(r), height(r),
                   SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
      continue;
    }
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) ||
        (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
      continue;
    DispatchMessageA(&msg);
  }
  if (!findWindow(h)) return;
  // The hook may edit the final rectangle through the pointer, and a nonzero answer puts the
  // original back.
  if (callHooks(WH_CBT, HCBT_MOVESIZE, reinterpret_cast<WPARAM>(h), reinterpret_cast<LPARAM>(&current)))
    current = original;
  // Compared with where the window really is, so it is moved again only when Escape, the hook or a
  // handler left a difference.
  const RECT now = screenRect(findWindow(h));
  if (now.left != current.left || now.top != current.top || width(now) != width(current) ||
      height(now) != height(current))
    SetWindowPos(h, nullptr, current.left - parentOrigin.x, current.top - parentOrigin.y, width(current),
                 height(current), SWP_NOZORDER | SWP_NOACTIVATE);
  if (GetCapture() == h) ReleaseCapture();
  if ((w = findWindow(h))) sendTo(w, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace wp::user

using namespace wp::user;

// The lookup comes first, so an unknown handle gets 0 for every message. Cases that send further
// messages must not rely on `w` afterwards: they return at once, go by hwnd or look it up again.
extern "C" LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window *w = findWindow(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      const auto *cs = reinterpret_cast<const CREATESTRUCTA *>(lParam);
      // A small integer in place of the name is a resource number, not an address, and must not be
      // read as text.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // With wParam set, lParam is an NCCALCSIZE_PARAMS whose first rectangle is the new window
      // rectangle; otherwise it is a bare RECT. Either way the client rectangle is written over
      // it.
      RECT *r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS *>(lParam)->rgrc[0] : reinterpret_cast<RECT *>(lParam);
      if (!r) return 0;
      if (w->style & WS_MINIMIZE) {
        *r = RECT{r->left, r->top, r->left, r->top};
        return 0;
      }
      // The layout starts from 0,0 and is then shifted: a client area at 4,23 in a window at
      // 100,50 ends up at 104,73.
      const RECT c =
          nonClientLayout(w->style, w->exStyle, !isChildStyle(w) && w->menu, SIZE{width(*r), height(*r)}).client;
      *r = offsetRect(c, r->left, r->top);
      return 0;
    }
    case WM_NCHITTEST: return defaultHitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
      if (visibleChain(w)) paintNonClient(w, captionLit(w));
      return 0;
    case WM_NCACTIVATE:
      if (isChildStyle(w)) {
        // Remembered because captionLit reads it at later repaints; other windows are painted
        // straight from wParam.
        w->captionActive = wParam != 0;
        if (visibleChain(w)) paintNonClient(w, captionLit(w));
      } else if (visibleChain(w)) {
        paintNonClient(w, wParam != 0);
      }
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The pair clears the update region; without it WM_PAINT would keep coming back.
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND: return eraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_SETTEXT: {
      // The caption is drawn once, by the next paint pass, however often the text changes before it.
      const char *text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      // The same text again costs neither a new window list nor a repaint.
      if (w->text == text) return TRUE;
      w->text = text;
      if (isTopLevel(w)) publishWindows();
      // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole value keeps a
      // window that has only a border from passing.
      if ((w = findWindow(hwnd)) && (w->style & WS_CAPTION) == WS_CAPTION) w->frameInvalid = true;
      return TRUE;
    }
    case WM_GETTEXT: return copyText(w->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return sysCommand(w, wParam, lParam);
    case WM_NCLBUTTONDOWN: return ncButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        return SendMessageA(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      if (wParam == HTSYSMENU) return SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      return 0;
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // WM_CONTEXTMENU carries screen coordinates, while WM_RBUTTONUP has client ones; the
      // non-client message below needs no conversion.
      ClientToScreen(hwnd, &p);
      return SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
    }
    case WM_NCRBUTTONUP: return SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL: return toParent(w, msg, wParam, lParam);
    case WM_HELP:  // on to the parent of a child, or the owner of a top-level window
      if (!isChildStyle(w)) return w->owner ? SendMessageA(w->owner, msg, wParam, lParam) : 0;
      return toParent(w, msg, wParam, lParam);
    case WM_MOUSEACTIVATE:
      // A nonzero answer from the parent wins, so it can keep a click on its child from activating
      // the window.
      if (LRESULT r = toParent(w, msg, wParam, lParam)) return r;
      return MA_ACTIVATE;
    case WM_SETCURSOR: return setCursorFor(w, wParam, lParam);
    case WM_WINDOWPOSCHANGING: checkWindowPosChanging(w, reinterpret_cast<WINDOWPOS *>(lParam)); return 0;
    case WM_WINDOWPOSCHANGED: windowPosChanged(w, reinterpret_cast<const WINDOWPOS *>(lParam)); return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SYSKEYDOWN:
      // Repeats of a held key leave the flag alone. Alt sets it, and F pressed while Alt is down
      // clears it, so releasing Alt afterwards opens no menu.
      if (!(HIWORD(lParam) & KF_REPEAT)) g_menuKeyAlone = wParam == VK_MENU || wParam == VK_F10;
      if (wParam == VK_F4 && (HIWORD(lParam) & 0x2000)) {
        Window *top = topLevelOf(w);
        return SendMessageA(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_KEYDOWN: g_menuKeyAlone = false; return 0;
    case WM_KEYF1: {
      // The structure lives on this stack frame, so it has to be sent, not posted.
      HELPINFO hi{sizeof hi, HELPINFO_WINDOW, static_cast<int>(isChildStyle(w) ? w->id : 0), hwnd, 0, {}};
      GetCursorPos(&hi.MousePos);
      return SendMessageA(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if ((wParam == VK_MENU || wParam == VK_F10) && g_menuKeyAlone) {
        g_menuKeyAlone = false;
        return SendMessageA(topLevelOf(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      g_menuKeyAlone = false;
      // Alt+Tab and Alt+Esc are not menu keys, and a character without Alt opens nothing.
      if (wParam == VK_TAB || wParam == VK_ESCAPE || !(HIWORD(lParam) & KF_ALTDOWN)) return 0;
      // Alt+Space climbs from child to parent until a window that is no child opens its own system
      // menu. Other characters go straight to the top-level window, with the character in lParam.
      if (wParam == VK_SPACE && isChildStyle(w)) return toParent(w, msg, wParam, lParam);
      return SendMessageA(wParam == VK_SPACE ? hwnd : topLevelOf(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, wParam);
    case WM_QUERYENDSESSION:
    // A 0 here would refuse the end of the session, or the opening of a minimized window.
    case WM_QUERYOPEN: return TRUE;
    case WM_SETICON: {
      const int which = wParam == ICON_SMALL ? 0 : 1;
      // The previous icon goes back to the sender and is not destroyed here.
      HICON old = w->icons[which];
      w->icons[which] = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(w->icons[wParam == ICON_SMALL ? 0 : 1]);
    case WM_SETREDRAW: w->redrawOff = !wParam; return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return ctlColor(msg, reinterpret_cast<HDC>(wParam));
    default: return 0;
  }
}
