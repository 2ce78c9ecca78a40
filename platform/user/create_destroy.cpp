// CreateWindowExA and DestroyWindow with their message sequences.
#include <algorithm>

#include "user/internal.h"
#include "user/menu_link.h"
#include "user/scroll_link.h"
#include "winport/base.h"
#include "winport/hooks.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

int g_defaultPlacements = 0;

// Tells the parent chain that a child is created or destroyed.
void parentNotify(Window *w, UINT event) {
  // The message values describe the new or dying child and stay the same on the whole way up.
  const LPARAM lParam = reinterpret_cast<LPARAM>(w->handle);
  const WPARAM wParam = MAKEWPARAM(event, w->id);
  HWND current = w->handle;
  // Sending runs window code that may destroy windows, so the climb goes by handle and looks each
  // one up again. It ends at a window that is no child, has WS_EX_NOPARENTNOTIFY or sits directly
  // on the desktop.
  while (Window *c = findWindow(current)) {
    if (!isChildStyle(c) || (c->exStyle & WS_EX_NOPARENTNOTIFY) || !c->parent || c->parent == desktop()) break;
    current = c->parent->handle;
    sendTo(c->parent, WM_PARENTNOTIFY, wParam, lParam);
  }
}

// Final release of a window's record, after WM_NCDESTROY.
void release(Window *w) {
  // A child's menu argument was stored as its id, so no menu is passed on for it.
  if (menuLink().windowDestroyed) menuLink().windowDestroyed(w->handle, isChildStyle(w) ? nullptr : w->menu);
  w->menu = nullptr;
  if (scrollLink().windowDestroyed) scrollLink().windowDestroyed(w->handle);
  forgetWindow(w);
  dropWindowMessages(w->handle);
  releaseSurface(w);
  if (w->parent) {
    auto &siblings = w->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
  }
  // Has to be worked out before the parent is cleared on the next line.
  const bool topLevel = w->parent == desktop();
  w->parent = nullptr;
  // Pairs with the increment in CreateWindowExA; UnregisterClassA relies on the count.
  if (w->cls) --w->cls->windowCount;
  w->destroyed = true;
  retire(windowStore().take(w->handle));
  if (topLevel) publishWindows();
}

// WM_DESTROY goes from the parent down, WM_NCDESTROY from the children up: parent and child get
// DESTROY, DESTROY, then NCDESTROY for the child and last for the parent. Handlers may destroy the
// window themselves, so it is looked up again after each step.
void destroyTree(Window *w) {
  const HWND h = w->handle;
  w->destroying = true;
  sendTo(w, WM_DESTROY, 0, 0);
  if (!(w = findWindow(h))) return;
  // Handles are collected first, because releasing a child removes it from the list being walked.
  // A child that is gone or has a new parent by its turn is skipped.
  std::vector<HWND> children;
  for (Window *c : w->children) children.push_back(c->handle);
  for (HWND c : children)
    if (Window *cw = findWindow(c); cw && cw->parent == w) destroyTree(cw);
  if (!(w = findWindow(h))) return;
  sendTo(w, WM_NCDESTROY, 0, 0);
  if ((w = findWindow(h))) release(w);
}

// Fills in CW_USEDEFAULT for overlapped windows. A default x also replaces y, and a default cx
// also replaces cy. Positions cascade in eight steps: with a step of 30 the fourth window lands at
// 90, 90 and the ninth is back at 0, 0. On a 1024 by 768 screen the default size is 768 by 576.
RECT defaultPlacement(const CREATESTRUCTA &cs) {
  const int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) + 3;
  int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
  if (x == CW_USEDEFAULT) {
    const int n = g_defaultPlacements++ % 8;
    x = y = n * step;
  }
  if (cx == CW_USEDEFAULT) {
    cx = sx * 3 / 4;
    cy = sy * 3 / 4;
  }
  return RECT{x, y, x + cx, y + cy};
}

}  // namespace
}  // namespace wp::user

using namespace wp::user;

extern "C" {

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int cx, int cy,
                            HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID param) {
  uiThreadId();  // the thread that creates windows is the user-interface thread
  WindowClass *cls = findClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (parentHandle == HWND_MESSAGE) {  // message-only windows are not kept by this layer
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Window *parent = desktop();
  HWND owner = nullptr;
  if (parentHandle && parentHandle != desktop()->handle) {
    Window *p = findWindow(parentHandle);
    if (!p) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // With WS_CHILD the given window becomes the parent; otherwise its top-level window becomes
    // the owner and the new window sits on the desktop.
    if (style & WS_CHILD)
      parent = p;
    else
      owner = topLevelOf(p)->handle;
  } else if ((style & WS_CHILD) && !parentHandle) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  const bool child = parent != desktop();
  // WS_CHILD with the desktop as explicit parent ends up here and makes a top-level window.
  if (!child) style &= ~WS_CHILD;
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;  // overlapped windows have a caption
  if (child) exStyle &= ~WS_EX_TOPMOST;

  auto record = std::make_unique<Window>();
  Window *w = record.get();
  w->cls = cls;
  w->proc = cls->proc;
  // Visible, maximized and minimized are held back, so the creation messages see a hidden, normal
  // window; they are applied from `style` near the end.
  w->style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  w->exStyle = exStyle;
  w->parent = parent;
  w->owner = owner;
  w->instance = instance;
  w->extra.assign(static_cast<size_t>(cls->windowExtra), 0);
  if (!child && !menu && cls->menuName && menuLink().loadClassMenu)
    menu = menuLink().loadClassMenu(instance, cls->menuName);
  // The menu argument has two meanings: the id of a child, the menu of any other window.
  if (child)
    w->id = reinterpret_cast<UINT_PTR>(menu);
  else
    w->menu = menu;
  // The store takes the record over; from here on `w` is a plain pointer that may go stale
  // whenever window code runs.
  const HWND hwnd = windowStore().add<HWND>(std::move(record));
  if (!hwnd) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  w->handle = hwnd;
  ++cls->windowCount;
  if (child)
    parent->children.push_back(w);
  else
    placeInZOrder(w, (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);

  CREATESTRUCTA cs{param, instance,  menu,   parentHandle, cy, cx, y, x, static_cast<LONG>(style),
                   title, className, exStyle};
  CBT_CREATEWNDA cbt{&cs, HWND_TOP};
  // A nonzero result cancels creation. The window has had no message yet, so none is sent for its
  // end.
  if (callHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt))) {
    release(w);
    return nullptr;
  }
  RECT rect;
  // Position and size come from `cs` after the hook has run, so changes it made there count.
  // Popups and children take 0 for each CW_USEDEFAULT.
  if (!child && !(style & WS_POPUP)) {
    rect = defaultPlacement(cs);
  } else {
    const int px = cs.x == CW_USEDEFAULT ? 0 : cs.x, py = cs.y == CW_USEDEFAULT ? 0 : cs.y;
    const int pcx = cs.cx == CW_USEDEFAULT ? 0 : cs.cx, pcy = cs.cy == CW_USEDEFAULT ? 0 : cs.cy;
    rect = RECT{px, py, px + pcx, py + pcy};
  }
  // Windows with a sizing frame and overlapped windows are held to their tracking limits: with a
  // minimum width of 100, a request for 60 gives 100.
  if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
    MINMAXINFO mmi;
    w->rect = rect;
    getMinMaxInfo(w, mmi);
    if (!(w = findWindow(hwnd))) return nullptr;
    rect.right = rect.left + std::clamp<LONG>(width(rect), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
    rect.bottom = rect.top + std::clamp<LONG>(height(rect), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  }
  // A negative size becomes an empty rectangle at the same corner.
  if (rect.right < rect.left) rect.right = rect.left;
  if (rect.bottom < rect.top) rect.bottom = rect.top;
  w->rect = w->client = w->normalRect = rect;

  // A zero answer ends creation with WM_NCDESTROY alone, as the window has not seen WM_CREATE. An
  // answer of -1 to WM_CREATE below goes through the full DestroyWindow sequence instead.
  if (!sendTo(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if ((w = findWindow(hwnd))) {
      sendTo(w, WM_NCDESTROY, 0, 0);
      if ((w = findWindow(hwnd))) release(w);
    }
    return nullptr;
  }
  if (!(w = findWindow(hwnd))) return nullptr;
  computeClient(w);
  if (!(w = findWindow(hwnd))) return nullptr;
  if (sendTo(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!(w = findWindow(hwnd))) return nullptr;
  sendTo(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width(w->client), height(w->client)));
  if (!(w = findWindow(hwnd))) return nullptr;
  sendTo(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
  if (!(w = findWindow(hwnd))) return nullptr;
  if (style & (WS_MAXIMIZE | WS_MINIMIZE)) {
    RECT r;
    // With both styles set, minimize wins, here and in the show command below.
    const UINT flags = minMaximize(w, (style & WS_MINIMIZE) ? SW_MINIMIZE : SW_MAXIMIZE, r);
    SetWindowPos(hwnd, nullptr, r.left, r.top, width(r), height(r), flags | SWP_NOACTIVATE | SWP_NOZORDER);
    if (!(w = findWindow(hwnd))) return nullptr;
  }
  if (child) parentNotify(w, WM_CREATE);
  if (!(w = findWindow(hwnd))) return nullptr;
  if (!child) publishWindows();
  if (style & WS_VISIBLE) {
    int show = SW_SHOW;
    if (style & WS_MAXIMIZE) show = SW_SHOWMAXIMIZED;
    if (style & WS_MINIMIZE) show = SW_SHOWMINIMIZED;
    ShowWindow(hwnd, show);
  }
  // Showing runs window code too, so the window may be gone by now.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  if (w == desktop()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A handler that calls DestroyWindow again during destruction gets TRUE and does not start a
  // second round.
  if (w->destroying) return TRUE;
  if (callHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0)) return FALSE;
  if (!(w = findWindow(hwnd))) return TRUE;
  // Set before the parent is told and the window is hidden, since both can run code that calls
  // back into DestroyWindow.
  w->destroying = true;
  if (isChildStyle(w)) parentNotify(w, WM_DESTROY);
  if (!(w = findWindow(hwnd))) return TRUE;
  if (w->style & WS_VISIBLE) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    if (!(w = findWindow(hwnd))) return TRUE;
  }
  leaveWindow(w);
  if (!(w = findWindow(hwnd))) return TRUE;
  if (isTopLevel(w)) {
    // Owned windows go before their owner. Their handles are copied first, because each nested
    // call changes the desktop's list, and one of them may take another with it.
    std::vector<HWND> owned;
    for (Window *t : desktop()->children)
      if (t->owner == hwnd) owned.push_back(t->handle);
    for (HWND o : owned)
      if (IsWindow(o)) DestroyWindow(o);
    if (!(w = findWindow(hwnd))) return TRUE;
  }
  destroyTree(w);
  return TRUE;
}

}  // extern "C"
