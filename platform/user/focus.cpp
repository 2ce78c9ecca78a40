// Activation, keyboard focus, foreground, mouse capture and the enabled state.
#include <unistd.h>

#include <vector>

#include "base/process_ids.h"
#include "user/internal.h"
#include "winport/base.h"
#include "winport/hooks.h"
#include "winport/input.h"

namespace wp::user {
namespace {

// These are handles, not pointers: a message handler may destroy a window, and findWindow() then
// tells that it is gone.
HWND g_active = nullptr;
HWND g_focus = nullptr;
HWND g_capture = nullptr;

bool canActivate(const Window *w) {
  return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !(w->exStyle & WS_EX_NOACTIVATE);
}

// Gives the focus to a window (nullptr: nobody) with WM_KILLFOCUS / WM_SETFOCUS; returns the previous focus.
HWND setFocusTo(Window *w) {
  const HWND old = g_focus, h = w ? w->handle : nullptr;
  if (h == old) return old;
  // Only a window gaining the focus is put to the hook, so clearing the focus can't be refused. A
  // refusal returns nullptr, the same as "nobody had it".
  if (h && callHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(h), reinterpret_cast<LPARAM>(old))) return nullptr;
  if (h) {
    Window *top = topLevelOf(findWindow(h));
    if (!top) return nullptr;
    // The focus stays inside the active window, so the top-level window is activated first. That
    // may call back into setFocusTo(), which ends there because g_active is already set.
    if (top->handle != g_active && !setActiveWindow(top, false)) return nullptr;
    if (!findWindow(h)) return nullptr;
    if (g_focus == h) return old;
  }
  // Focusing child B of inactive T: activation normally focuses T, so T gets WM_KILLFOCUS here and
  // B's WM_SETFOCUS names T, while the caller still gets the focus from before the call.
  const HWND previous = g_focus;  // activation may have moved the focus already
  g_focus = h;
  if (Window *o = findWindow(previous)) sendTo(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(h), 0);
  // The WM_KILLFOCUS handler may have moved the focus on; a late WM_SETFOCUS would then reach a
  // window without it.
  if (g_focus != h) return old;
  if (Window *n = findWindow(h)) sendTo(n, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return old;
}

// Picks a successor for w: its owner if that can be activated, otherwise the first suitable window
// after w in the desktop's list. With W unowned in A, W, T (tool window), B, the choice is B; with
// none left, nothing is active.
void activateOther(Window *w) {
  Window *next = findWindow(w->owner);
  if (!canActivate(next) || next == w) {
    next = nullptr;
    auto &list = desktop()->children;
    bool below = false;
    for (Window *t : list) {
      if (t == w) {
        below = true;
        continue;
      }
      if (below && canActivate(t) && !(t->exStyle & WS_EX_TOOLWINDOW) && t->owner != w->handle) {
        next = t;
        break;
      }
    }
  }
  setActiveWindow(next, false);
}

// WM_ACTIVATEAPP to every top-level window of the process: the process gains its first active window or loses its
// last one (to another program, or when none is left to activate).
void tellApplication(bool active) {
  // Handles are collected first because a handler may create or destroy windows and so change the
  // list during the walk.
  std::vector<HWND> tops;
  for (Window *t : desktop()->children) tops.push_back(t->handle);
  for (HWND t : tops)
    if (Window *w = findWindow(t)) sendTo(w, WM_ACTIVATEAPP, active, 0);
}

}  // namespace

Window *activeWindow() { return findWindow(g_active); }
Window *focusWindow() { return findWindow(g_focus); }
Window *captureWindow() { return findWindow(g_capture); }

// Returns false only when the hook refuses. If a handler activates another window meanwhile,
// g_active no longer equals h and this call stops with true, leaving the rest to the nested one.
bool setActiveWindow(Window *w, bool byMouse) {
  const HWND old = g_active, h = w ? w->handle : nullptr;
  if (h == old) return true;
  if (h) {
    CBTACTIVATESTRUCT cbt{byMouse, old};
    if (callHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(h), reinterpret_cast<LPARAM>(&cbt))) return false;
  }
  g_active = h;
  if (Window *o = findWindow(old)) {
    sendTo(o, WM_NCACTIVATE, FALSE, 0);
    if ((o = findWindow(old)))
      sendTo(o, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (o->style & WS_MINIMIZE) != 0), reinterpret_cast<LPARAM>(h));
  }
  // Switching between two windows of the process has both old and h set, so neither WM_ACTIVATEAPP
  // is sent.
  if (old && !h && !g_active) tellApplication(false);
  if (g_active != h) return true;
  if (!old && h && findWindow(h)) tellApplication(true);
  if (g_active != h) return true;
  if (Window *n = findWindow(h)) {
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Window *owner = findWindow(n->owner)) {
      while (Window *up = findWindow(owner->owner)) owner = up;
      // The popup is recorded on the topmost owner: if A owns B and B owns C, activating C sets it
      // on A.
      owner->lastActivePopup = h;
    }
    if ((n = findWindow(h))) sendTo(n, WM_NCACTIVATE, TRUE, 0);
    if ((n = findWindow(h)))
      sendTo(n, WM_ACTIVATE, MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, (n->style & WS_MINIMIZE) != 0),
             reinterpret_cast<LPARAM>(old));
    if (g_active == h) claimForeground(h);
  }
  if (g_active != h) return true;
  // A focus already inside the new window is kept, as its WM_ACTIVATE handler may have chosen a
  // child.
  Window *focus = findWindow(g_focus), *active = findWindow(h);
  if (!active)
    setFocusTo(nullptr);
  else if (!focus || topLevelOf(focus) != active)
    setFocusTo(active);
  publishWindows();
  return true;
}

// Moves focus, capture and activation out of w. Every step can run handlers that destroy w, hence
// the repeated lookups by handle.
void leaveWindow(Window *w) {
  const HWND h = w->handle;
  if (Window *f = findWindow(g_focus); f && isDescendant(w, f)) {
    if (isChildStyle(w) && w->parent != desktop())
      setFocusTo(w->parent);
    else if (g_active != h)
      setFocusTo(nullptr);
  }
  if (!(w = findWindow(h))) return;
  if (Window *c = findWindow(g_capture); c && isDescendant(w, c)) ReleaseCapture();
  if (!(w = findWindow(h))) return;
  if (g_active == h) activateOther(w);
  if (!(w = findWindow(h))) return;
  // The focus may still be inside if a hook refused the earlier moves; clearing it asks no hook.
  if (Window *f = findWindow(g_focus); f && isDescendant(w, f)) setFocusTo(nullptr);
}

// Sends no messages, unlike leaveWindow(): it just drops the handle wherever it is held.
void forgetWindow(Window *w) {
  const HWND h = w->handle;
  if (g_active == h) g_active = nullptr;
  if (g_focus == h) g_focus = nullptr;
  if (g_capture == h) g_capture = nullptr;
  for (Window *t : desktop()->children)
    if (t->lastActivePopup == h) t->lastActivePopup = nullptr;
}

}  // namespace wp::user

using namespace wp::user;

extern "C" {

HWND WINAPI SetFocus(HWND hwnd) {
  if (!hwnd) return setFocusTo(nullptr);
  Window *w = checkWindow(hwnd);
  if (!w || w == desktop()) return nullptr;
  return setFocusTo(w);
}

HWND WINAPI GetFocus(void) { return findWindow(g_focus) ? g_focus : nullptr; }

HWND WINAPI SetActiveWindow(HWND hwnd) {
  const HWND old = findWindow(g_active) ? g_active : nullptr;
  Window *w = nullptr;
  if (hwnd && !(w = checkWindow(hwnd))) return nullptr;
  if (w) w = topLevelOf(w);
  return setActiveWindow(w, false) ? old : nullptr;
}

HWND WINAPI GetActiveWindow(void) { return findWindow(g_active) ? g_active : nullptr; }

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
  if (Window *r = findRemote(hwnd)) {
    LRESULT result = 0;
    return remoteCall(*r->remote, RemoteOp::SetForeground, 0, 0, 0, result) && result;
  }
  Window *w = checkWindow(hwnd);
  if (!w || w == desktop()) return FALSE;
  w = topLevelOf(w);
  if (!setActiveWindow(w, false)) return FALSE;
  // Needed when w was already active: setActiveWindow() then returns early without claiming the
  // foreground.
  claimForeground(w->handle);
  return TRUE;
}

HWND WINAPI GetForegroundWindow(void) {
  pid_t pid;
  uint32_t id;
  if (foregroundRecord(pid, id)) {
    if (pid != wp::base::processId()) return handleForRemote(pid, id);
    const HWND h = wp::makeHandle<HWND>(id);
    // An own window counts only while it is still the active one; otherwise the record is passed
    // over for GetActiveWindow().
    if (findWindow(h) && h == g_active) return h;
  }
  return GetActiveWindow();
}

// The result is the earlier state, not success: TRUE means the window was disabled before.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    sendTo(w, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    sendTo(w, WM_CANCELMODE, 0, 0);
    if (!(w = findWindow(hwnd))) return wasDisabled;
    // A disabled window takes no input: a capture held inside it would send every click where none is answered.
    if (Window *c = findWindow(g_capture); c && isDescendant(w, c)) ReleaseCapture();
    if (!(w = findWindow(hwnd))) return wasDisabled;
    w->style |= WS_DISABLED;
    if (Window *f = findWindow(g_focus); f && isDescendant(w, f)) setFocusTo(nullptr);
    if ((w = findWindow(hwnd))) sendTo(w, WM_ENABLE, FALSE, 0);
  }
  if ((w = findWindow(hwnd)) && isTopLevel(w)) publishWindows();
  return wasDisabled;
}

HWND WINAPI SetCapture(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w) return nullptr;
  const HWND old = findWindow(g_capture) ? g_capture : nullptr;
  // Stored before the message, so a handler asking GetCapture() sees the new holder.
  g_capture = hwnd;
  if (old && old != hwnd)
    if (Window *o = findWindow(old)) sendTo(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL WINAPI ReleaseCapture(void) {
  const HWND old = g_capture;
  // Cleared first, so a handler that calls ReleaseCapture() again doesn't cause a second message.
  g_capture = nullptr;
  if (Window *o = findWindow(old)) sendTo(o, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND WINAPI GetCapture(void) { return findWindow(g_capture) ? g_capture : nullptr; }

}  // extern "C"
