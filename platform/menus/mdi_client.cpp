// The MDICLIENT window: creates, activates, cycles and destroys the document windows inside it, keeps the
// frame's Window menu listing them, and answers every WM_MDI* message.
#include <algorithm>
#include <map>
#include <memory>

#include "menus/mdi.h"
#include "winport/input.h"
#include "winport/sysinfo.h"

namespace wp::menus::mdi {
namespace {

// Keeps a Client record for each MDICLIENT window in a map keyed by handle, made in WM_CREATE and
// erased in WM_NCDESTROY. clientProc looks the record up and passes it to the functions that
// create, activate, cycle and drop document windows; these change the child list and the active
// child, then have the Window menu and scroll bars follow. Window calls made on the way run window
// procedures that may destroy the client, so its handle is saved first and the record looked up
// again with clientOf before further use.
std::map<HWND, std::unique_ptr<Client>> &clients() {
  static std::map<HWND, std::unique_ptr<Client>> map;
  return map;
}

// A window counts as a document once it is in the list. createChild adds it after CreateWindowExA
// returns, so activate ignores a child that is still being created.
bool isChildOf(const Client &c, HWND child) {
  return std::find(c.children.begin(), c.children.end(), child) != c.children.end();
}

// The child is created hidden, listed, shown and then activated, in that order, because activate
// refuses a window that is not in the list. The result is null if the child was destroyed on the
// way.
HWND createChild(Client &c, const MDICREATESTRUCTA &mcs) {
  DWORD style = mcs.style;
  if (!(GetWindowLongA(c.hwnd, GWL_STYLE) & MDIS_ALLCHILDSTYLES))
    style |= WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // Maximising wins over minimising, and a client that already has a maximised child maximises the
  // new one too, whatever its style asks.
  const bool maximize = (style & WS_MAXIMIZE) || c.maximized;
  const bool minimize = (style & WS_MINIMIZE) && !maximize;
  // The show state is stripped here and applied later by ShowWindow, so the child does not appear
  // before it is listed.
  style = (style | WS_CHILD) & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE | WS_POPUP);
  // CW_USEDEFAULT (the most negative int) in x or cx takes the place or the size from the next default position.
  const RECT place = defaultPosition(c, c.children.size());
  // A default x makes y default as well, and a default cx does the same for cy: with x =
  // CW_USEDEFAULT and y = 50, the 50 is ignored.
  const bool defaultPlace = mcs.x == CW_USEDEFAULT, defaultSize = mcs.cx == CW_USEDEFAULT;
  const int left = defaultPlace ? place.left : mcs.x, top = defaultPlace ? place.top : mcs.y;
  const int width = defaultSize ? place.right - place.left : mcs.cx;
  const int height = defaultSize ? place.bottom - place.top : mcs.cy;
  // The id is the first id plus the child's index in the list: with firstId 100 and two children
  // present the new one gets 102. DefFrameProcA turns the id back into an index.
  const UINT id = c.firstId + static_cast<UINT>(c.children.size());
  const HWND clientHwnd = c.hwnd;
  HWND child = CreateWindowExA(WS_EX_MDICHILD, mcs.szClass, mcs.szTitle, style, left, top, width, height, clientHwnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), static_cast<HINSTANCE>(mcs.hOwner),
                               const_cast<MDICREATESTRUCTA *>(&mcs));
  // The child's own creation handlers have run by now and may have destroyed the client, so c must
  // not be touched from here on.
  Client *again = clientOf(clientHwnd);
  if (!child || !again) return child;
  again->children.push_back(child);
  refreshWindowList(*again);
  // Read before ShowWindow, since maximising the new child replaces this field through
  // addChildControls.
  const HWND previous = again->maximized;
  ShowWindow(child, maximize ? SW_SHOWMAXIMIZED : minimize ? SW_SHOWMINIMIZED : SW_SHOW);
  // The maximised state passes to the new child.
  if (maximize && previous && previous != child && IsWindow(previous)) ShowWindow(previous, SW_RESTORE);
  if ((again = clientOf(clientHwnd)) && IsWindow(child)) activate(*again, child);
  if ((again = clientOf(clientHwnd))) updateScrollBars(*again);
  return IsWindow(child) ? child : nullptr;
}

void destroyChild(Client &c, HWND child) {
  if (!isChildOf(c, child)) return;
  DestroyWindow(child);  // the client hears WM_PARENTNOTIFY and lets the child go
}

// Creation and destruction are handled in a first switch because they work without a record.
// Messages that arrive before WM_CREATE, or after the record is erased, get default handling.
LRESULT CALLBACK clientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Client *c = clientOf(hwnd);
  switch (msg) {
    case WM_CREATE: {
      auto state = std::make_unique<Client>();
      state->hwnd = hwnd;
      state->frame = GetParent(hwnd);
      const auto *cs = reinterpret_cast<const CREATESTRUCTA *>(lParam);
      if (cs && cs->lpCreateParams) {
        const auto *ccs = static_cast<const CLIENTCREATESTRUCT *>(cs->lpCreateParams);
        state->windowMenu =
            findMenu(static_cast<HMENU>(ccs->hWindowMenu)) ? static_cast<HMENU>(ccs->hWindowMenu) : nullptr;
        state->firstId = ccs->idFirstChild;
      }
      // The frame's plain title is kept apart, so that a maximised child's title can be added to
      // it and taken off again.
      char title[256] = "";
      GetWindowTextA(state->frame, title, sizeof title);
      state->frameTitle = title;
      // Remembers which bars the creator allowed. updateScrollBars switches the live style bits on
      // and off within this limit, and zero leaves the bars alone.
      state->scrollStyles = cs ? cs->style & (WS_HSCROLL | WS_VSCROLL) : 0;
      Client &made = *state;
      // The record must be in the map before updateScrollBars runs, because that function compares
      // it with clientOf before it finishes. Moving the pointer does not move the object, so the
      // reference stays valid.
      clients()[hwnd] = std::move(state);
      updateScrollBars(made);  // no child yet: no bar
      return 0;
    }
    case WM_NCDESTROY: clients().erase(hwnd); return DefWindowProcA(hwnd, msg, wParam, lParam);
    default: break;
  }
  if (!c) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_MDICREATE:
      if (!lParam) return 0;
      return reinterpret_cast<LRESULT>(createChild(*c, *reinterpret_cast<const MDICREATESTRUCTA *>(lParam)));
    case WM_MDIDESTROY: destroyChild(*c, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIACTIVATE:
      if (isChildOf(*c, reinterpret_cast<HWND>(wParam))) activate(*c, reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_MDIGETACTIVE:
      // Reports maximised only when the active child is the maximised one.
      if (lParam) *reinterpret_cast<BOOL *>(lParam) = c->maximized != nullptr && c->maximized == c->active;
      return reinterpret_cast<LRESULT>(c->active);
    case WM_MDINEXT: next(*c, reinterpret_cast<HWND>(wParam), lParam != 0); return 0;
    case WM_MDIMAXIMIZE:
      if (isChildOf(*c, reinterpret_cast<HWND>(wParam))) ShowWindow(reinterpret_cast<HWND>(wParam), SW_MAXIMIZE);
      return 0;
    case WM_MDIRESTORE:
      if (isChildOf(*c, reinterpret_cast<HWND>(wParam))) ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE);
      return 0;
    case WM_MDITILE: tile(*c, static_cast<UINT>(wParam)); return TRUE;
    case WM_MDICASCADE: cascade(*c); return TRUE;
    case WM_MDIICONARRANGE: arrangeIcons(*c); return 0;
    case WM_MDISETMENU: {
      const HMENU frameMenu = reinterpret_cast<HMENU>(wParam), windowMenu = reinterpret_cast<HMENU>(lParam);
      const HMENU old = GetMenu(c->frame);
      // Saved because removeChildControls clears the field. It has to be cleared, as
      // addChildControls returns at once for a child already recorded as maximised. The controls
      // thus leave the old bar and enter the new one.
      const HWND maximized = c->maximized;
      if (maximized) removeChildControls(*c);
      if (findMenu(windowMenu) && windowMenu != c->windowMenu) {
        clearWindowList(*c);  // the list moves to the new Window menu
        c->windowMenu = windowMenu;
      }
      if (findMenu(frameMenu) && frameMenu != old) SetMenu(c->frame, frameMenu);
      refreshWindowList(*c);
      if (maximized && IsWindow(maximized)) addChildControls(*c, maximized);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU: refreshWindowList(*c); return reinterpret_cast<LRESULT>(GetMenu(c->frame));
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_DESTROY && isChildOf(*c, reinterpret_cast<HWND>(lParam))) {
        childGone(*c, reinterpret_cast<HWND>(lParam));
      } else if (LOWORD(wParam) == WM_LBUTTONDOWN || LOWORD(wParam) == WM_RBUTTONDOWN ||
                 LOWORD(wParam) == WM_MBUTTONDOWN) {
        // A press inside a document window activates it.
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Returns the client itself when the press hit its background, hence the comparison with
        // hwnd.
        const HWND under = ChildWindowFromPoint(hwnd, p);
        if (under && under != hwnd && isChildOf(*c, under)) activate(*c, under);
      }
      return 0;
    case WM_SETFOCUS:
      if (c->active && IsWindow(c->active) && !IsIconic(c->active)) SetFocus(c->active);
      return 0;
    case WM_SIZE:
      // A maximised child does not follow the client by itself, so it is fitted to the new area
      // here.
      if (c->maximized && IsWindow(c->maximized)) {
        const RECT r = maximizedRect(hwnd, c->maximized);
        SetWindowPos(c->maximized, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      if ((c = clientOf(hwnd))) updateScrollBars(*c);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: scrollChildren(*c, msg == WM_VSCROLL, wParam); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// Registers the class during static initialisation, before main runs. The background is a system
// colour index plus one, as window classes expect.
const bool g_registered = [] {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = clientProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
  wc.lpszClassName = "MDICLIENT";
  return RegisterClassA(&wc) != 0;
}();

}  // namespace

// The pointer holds until the client's WM_NCDESTROY. Fetch it again after any call that can send
// messages.
Client *clientOf(HWND client) {
  auto it = clients().find(client);
  return it == clients().end() ? nullptr : it->second.get();
}

// Tests the window's own style bit, not IsWindowVisible, so children still count while the frame
// is hidden.
bool shown(HWND child) { return (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0; }

Client *clientOfChild(HWND child) {
  if (!(GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD)) return nullptr;
  return clientOf(GetParent(child));
}

// The outgoing child is told first, then the incoming one, both with the same pair of handles. The
// menu list and the focus come last, once the change has held.
void activate(Client &c, HWND child) {
  if (child == c.active || !isChildOf(c, child)) return;
  const HWND clientHwnd = c.hwnd, previous = c.active;
  // A maximised child hands its state on to the one activated.
  const bool wasMaximized = previous && c.maximized == previous;
  // Set before any message goes out, so a nested call for the same child, as from
  // WM_CHILDACTIVATE, returns at the first test.
  c.active = child;
  if (wasMaximized && IsWindow(previous)) {
    // The new child is maximised before the old one is restored. When the old one reports its new
    // size it is no longer c.maximized, so the new child's controls stay in the bar.
    ShowWindow(child, SW_SHOWMAXIMIZED);
    if (IsWindow(previous)) ShowWindow(previous, SW_RESTORE);
  }
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (previous && IsWindow(previous)) {
    SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
  }
  Client *again = clientOf(clientHwnd);
  // A handler may have activated another child meanwhile; that call has done its own notifying, so
  // this one stops.
  if (!again || again->active != child || !IsWindow(child)) return;
  SendMessageA(child, WM_NCACTIVATE, TRUE, 0);
  SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
  if (!(again = clientOf(clientHwnd)) || again->active != child) return;
  refreshWindowList(*again);
  // Focus moves only if the frame is the active window, so a change in a background frame does not
  // take the keyboard.
  if (GetActiveWindow() == again->frame && IsWindow(child)) SetFocus(child);
}

// With z-order A, B, C and A active, going forward raises B and sends A to the bottom, giving B,
// C, A. Going back from there raises A again, giving A, B, C.
void next(Client &c, HWND from, bool previous) {
  if (!from) from = c.active;
  std::vector<HWND> order;  // z-order, topmost first
  for (HWND h = GetWindow(c.hwnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (isChildOf(c, h) && shown(h) && IsWindowEnabled(h)) order.push_back(h);
  if (order.size() < 2) return;
  auto at = std::find(order.begin(), order.end(), from);
  if (at == order.end()) return;
  HWND target;
  if (previous) {
    target = order.back();
  } else {
    target = (at + 1 == order.end()) ? order.front() : *(at + 1);
  }
  const HWND clientHwnd = c.hwnd;
  activate(c, target);
  if (!previous && clientOf(clientHwnd) && IsWindow(from))
    SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Runs while the child is being destroyed but still has its handle and its place in the z-order;
// the search for a successor depends on that.
void childGone(Client &c, HWND child) {
  const HWND clientHwnd = c.hwnd;
  const bool wasMaximized = c.maximized == child;
  if (wasMaximized) removeChildControls(c);
  // Removing an entry shifts the later ones down, so ids are dealt out again: of 100, 101 and 102,
  // losing 101 turns 102 into 101.
  c.children.erase(std::remove(c.children.begin(), c.children.end(), child), c.children.end());
  // Ids stay contiguous from the first one.
  for (size_t i = 0; i < c.children.size(); ++i)
    SetWindowLongPtrA(c.children[i], GWLP_ID, static_cast<LONG_PTR>(c.firstId + i));
  if (c.active == child) {
    // With no active child recorded, activate sees no previous window and sends the dying one
    // nothing, so it is told of its deactivation below.
    c.active = nullptr;
    HWND successor = nullptr;  // the next window below it in z-order
    for (HWND h = GetWindow(child, GW_HWNDNEXT); h && !successor; h = GetWindow(h, GW_HWNDNEXT))
      if (isChildOf(c, h) && shown(h)) successor = h;
    // Nothing suitable lies below the child, so the topmost remaining one is taken.
    if (!successor)
      for (HWND h = GetWindow(c.hwnd, GW_CHILD); h && !successor; h = GetWindow(h, GW_HWNDNEXT))
        if (isChildOf(c, h) && shown(h)) successor = h;
    SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), reinterpret_cast<LPARAM>(successor));
    Client *again = clientOf(clientHwnd);
    if (!again) return;
    if (successor) {
      activate(*again, successor);
      // The next child takes the place of a maximised one that went.
      if (wasMaximized && IsWindow(successor) && !IsZoomed(successor)) ShowWindow(successor, SW_SHOWMAXIMIZED);
    } else {
      refreshWindowList(*again);
      setFrameTitle(*again);
    }
    if ((again = clientOf(clientHwnd))) updateScrollBars(*again);
    return;
  }
  refreshWindowList(c);
  updateScrollBars(c);
}

}  // namespace wp::menus::mdi
