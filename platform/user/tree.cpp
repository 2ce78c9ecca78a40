// The window tree: walking it, re-parenting, enumeration and lookup by class and title (top-level windows of
// the user's other processes included).
#include <strings.h>

#include <algorithm>

#include "user/internal.h"
#include "winport/base.h"

namespace wp::user {
namespace {

// Answers how windows relate to each other and finds them by class and title. Local windows are
// read from the children lists below desktop(), topmost first; those of other processes come from
// remoteTopLevels() and get a handle through handleForRemote. An enumeration first copies the
// handles, here depth-first with a parent ahead of its children, and looks each local one up again
// before its callback, because an earlier callback may have destroyed it. SetParent is the one
// call here that changes the tree, and it publishes the window list again when a top-level window
// is involved.
void collect(Window *w, std::vector<HWND> &out) {
  for (Window *c : w->children) {
    out.push_back(c->handle);
    collect(c, out);
  }
}

// A null class matches any window. A value small enough to be an atom is compared with the class
// atom, anything else is taken as a name and compared without case.
bool classMatches(Window *w, LPCSTR cls) {
  if (!cls) return true;
  if (IS_INTRESOURCE(cls)) return w->cls->atom == LOWORD(reinterpret_cast<ULONG_PTR>(cls));
  return strcasecmp(w->cls->name.c_str(), cls) == 0;
}

// A null title matches any text, whereas an empty one matches only windows without text.
bool titleMatches(const std::string &text, LPCSTR title) { return !title || strcasecmp(text.c_str(), title) == 0; }

}  // namespace
}  // namespace wp::user

using namespace wp::user;

extern "C" {

HWND WINAPI GetDesktopWindow(void) { return desktop()->handle; }

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  Window *w = checkWindow(hwnd);
  if (!w) return nullptr;
  // The owner is stored as a handle and may be gone by now, so it is looked up before it is
  // returned.
  if (cmd == GW_OWNER) return findWindow(w->owner) ? w->owner : nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
  if (cmd == GW_ENABLEDPOPUP) {
    // The desktop's children are listed topmost first, so the first match is the highest visible
    // and enabled window owned by this one.
    for (Window *t : desktop()->children)
      if (t->owner == hwnd && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) return t->handle;
    return nullptr;
  }
  if (cmd > GW_ENABLEDPOPUP) {
    SetLastError(ERROR_INVALID_GW_COMMAND);
    return nullptr;
  }
  // The remaining commands need a list of siblings, which the desktop lacks.
  if (!w->parent) return nullptr;
  const auto &list = w->parent->children;
  // With siblings A, B, C and w being B, the next is C and the previous A. Past either end the
  // answer is nullptr.
  auto it = std::find(list.begin(), list.end(), w);
  switch (cmd) {
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    case GW_HWNDNEXT: return it + 1 != list.end() ? (*(it + 1))->handle : nullptr;
    default: return it != list.begin() ? (*(it - 1))->handle : nullptr;  // GW_HWNDPREV
  }
}

// A child style gives the parent, a popup its owner. A window with neither style gives nullptr
// even when it has an owner, and so does a child placed directly on the desktop.
HWND WINAPI GetParent(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  if (!w || w == desktop()) return nullptr;
  if (isChildStyle(w)) return w->parent != desktop() ? w->parent->handle : nullptr;
  return (w->style & WS_POPUP) && findWindow(w->owner) ? w->owner : nullptr;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
  Window *w = checkWindow(hwnd);
  if (!w || w == desktop()) return nullptr;
  switch (flags) {
    // Unlike GetParent, this gives the desktop for a top-level window and never an owner.
    case GA_PARENT: return w->parent ? w->parent->handle : nullptr;
    case GA_ROOT: return topLevelOf(w)->handle;
    case GA_ROOTOWNER: {
      // Climbs from owner to owner and stops at the first window whose owner is unset or no longer
      // a live local window.
      Window *r = topLevelOf(w);
      while (Window *o = findWindow(r->owner)) r = o;
      return r->handle;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND WINAPI GetTopWindow(HWND hwnd) {
  Window *w = hwnd ? checkWindow(hwnd) : desktop();
  if (!w) return nullptr;
  return w->children.empty() ? nullptr : w->children.front()->handle;
}

HWND WINAPI GetLastActivePopup(HWND hwnd) {
  if (Window *r = findRemote(hwnd)) {
    RemoteInfo info;
    if (!remoteWindowInfo(*r->remote, info)) return nullptr;
    if (info.lastActivePopup) {
      // The other process reports its popup by its own id, which has to become a handle valid in
      // this process.
      const HWND popup = handleForRemote(r->remote->pid, info.lastActivePopup);
      if (IsWindowVisible(popup) && IsWindowEnabled(popup)) return popup;
    }
    return hwnd;
  }
  Window *w = checkWindow(hwnd);
  if (!w) return nullptr;
  // When the recorded popup is gone, hidden or disabled, the window itself is the answer.
  Window *p = findWindow(w->lastActivePopup);
  return p && (p->style & WS_VISIBLE) && !(p->style & WS_DISABLED) ? p->handle : hwnd;
}

HWND WINAPI SetParent(HWND child, HWND newParentHandle) {
  Window *w = checkWindow(child);
  if (!w || w == desktop()) return nullptr;
  Window *parent = newParentHandle ? checkWindow(newParentHandle) : desktop();
  if (!parent) return nullptr;
  // Placing a window below itself or one of its descendants would close the tree into a loop, and
  // walks up the parents would not end.
  if (isDescendant(w, parent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Window *old = w->parent;
  const bool visible = (w->style & WS_VISIBLE) != 0;
  if (visible) {
    // Hidden while still in its old place. This can run window procedures, so the window is looked
    // up again before the tree is touched.
    ShowWindow(child, SW_HIDE);
    if (!(w = findWindow(child))) return nullptr;
  }
  // Must be read before the parent changes, as it depends on the parent alone.
  const bool wasTopLevel = isTopLevel(w);
  auto &siblings = old->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
  w->parent = parent;
  // The front of the list is the top of the z-order.
  parent->children.insert(parent->children.begin(), w);
  // Only top-level windows have a surface of their own, so it is released when the window becomes
  // a child.
  if (wasTopLevel && !isTopLevel(w)) releaseSurface(w);
  // The rectangle keeps its numbers but now counts from the new parent's client area: a window at
  // 10,20 is at 10,20 there. A window hidden above is shown again.
  SetWindowPos(child, HWND_TOP, w->rect.left, w->rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : 0));
  // Entering or leaving the top level changes the published list.
  if (wasTopLevel || isTopLevel(w)) publishWindows();
  return old->handle;
}

BOOL WINAPI EnumChildWindows(HWND parentHandle, WNDENUMPROC proc, LPARAM lParam) {
  if (!parentHandle) return EnumWindows(proc, lParam);
  Window *parent = checkWindow(parentHandle);
  if (!parent || !proc) return FALSE;
  // Callbacks may change the children lists, so the walk is finished before the first one runs.
  std::vector<HWND> list;
  collect(parent, list);
  for (HWND h : list) {
    Window *w = findWindow(h);
    Window *p = findWindow(parentHandle);
    if (!w || !p || !isDescendant(p, w)) continue;  // destroyed or moved away by an earlier callback
    if (!proc(h, lParam)) return FALSE;
  }
  return TRUE;
}

// Reports local windows first, then those of other processes. A callback that returns FALSE ends
// it at once and makes the result FALSE.
BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> list;
  for (Window *t : desktop()->children) list.push_back(t->handle);
  for (HWND h : list)
    if (Window *w = findWindow(h); w && isTopLevel(w) && !proc(h, lParam)) return FALSE;
  for (const RemoteInfo &r : remoteTopLevels())
    if (!proc(handleForRemote(r.pid, r.id), lParam)) return FALSE;
  return TRUE;
}

BOOL WINAPI EnumThreadWindows(DWORD thread, WNDENUMPROC proc, LPARAM lParam) {
  // Windows are reported for the user-interface thread alone; another thread id gives FALSE
  // without a callback.
  if (!proc || thread != uiThreadId()) return FALSE;
  std::vector<HWND> list;
  for (Window *t : desktop()->children) list.push_back(t->handle);
  for (HWND h : list)
    if (Window *w = findWindow(h); w && isTopLevel(w) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

HWND WINAPI FindWindowExA(HWND parentHandle, HWND after, LPCSTR cls, LPCSTR title) {
  Window *parent = parentHandle ? checkWindow(parentHandle) : desktop();
  if (!parent) return nullptr;
  // While this is false, windows are skipped up to and including `after`, so repeating the call
  // with the last result finds the next match.
  bool started = after == nullptr;
  for (Window *c : parent->children) {
    if (!started) {
      started = c->handle == after;
      continue;
    }
    if (classMatches(c, cls) && titleMatches(c->text, title)) return c->handle;
  }
  // Other processes contribute top-level windows only, so a search below some other parent ends
  // here.
  if (parent != desktop()) return nullptr;
  for (const RemoteInfo &r : remoteTopLevels()) {
    const HWND h = handleForRemote(r.pid, r.id);
    // `after` may be a window of another process. The local list then passes without a test, and
    // the search starts behind it here.
    if (!started) {
      started = h == after;
      continue;
    }
    if (cls && IS_INTRESOURCE(cls)) continue;  // atoms are local to each process
    if ((!cls || strcasecmp(r.className.c_str(), cls) == 0) && titleMatches(r.title, title)) return h;
  }
  return nullptr;
}

HWND WINAPI FindWindowA(LPCSTR cls, LPCSTR title) { return FindWindowExA(nullptr, nullptr, cls, title); }

// Windows without the child style answer 0 even if an id was stored in them.
int WINAPI GetDlgCtrlID(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  return w && isChildStyle(w) ? static_cast<int>(w->id) : 0;
}

}  // extern "C"
