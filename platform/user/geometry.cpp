// Window geometry: non-client metrics, SetWindowPos with its messages, z-order, show states, placement, mapping
// of points and the windows under a point.
#include <algorithm>
#include <vector>

#include "user/internal.h"
#include "user/nonclient.h"
#include "user/startup.h"
#include "winport/base.h"
#include "winport/hooks.h"
#include "winport/input.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

// Works out where a minimised window goes, in its parent's coordinates. A remembered minPosition
// wins, with (-1, -1) standing for none. Otherwise a top-level window goes far off the screen and
// a child to the bottom left corner of its parent's client area: with that area 300 high and an
// icon 30 high, the top is 270 and the bottom 300.
RECT iconicRect(const Window *w) {
  const int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
  if (w->minPosition.x != -1 || w->minPosition.y != -1)
    return RECT{w->minPosition.x, w->minPosition.y, w->minPosition.x + cx, w->minPosition.y + cy};
  if (isTopLevel(w)) return RECT{-32000, -32000, -32000 + cx, -32000 + cy};
  const int bottom = height(w->parent->client);
  return RECT{0, bottom - cy, cx, bottom};
}

// Moves the windows owned by `owner` just above it, keeping their order.
void raiseOwned(Window *owner) {
  // The front of this list is the top of the z-order, so inserting before the owner puts a window
  // above it.
  auto &list = desktop()->children;
  std::vector<Window *> owned;
  // The owned windows are gathered first because the erasing below would upset a walk over the
  // same list. A topmost window owned by a plain one is left out, or it would be pulled down out
  // of the topmost group.
  for (Window *t : list)
    if (t->owner == owner->handle && !(t->exStyle & WS_EX_TOPMOST && !(owner->exStyle & WS_EX_TOPMOST)))
      owned.push_back(t);
  if (owned.empty()) return;
  for (Window *o : owned) list.erase(std::remove(list.begin(), list.end(), o), list.end());
  auto at = std::find(list.begin(), list.end(), owner);
  list.insert(at, owned.begin(), owned.end());
  // Each moved window then lifts its own. With D1 owned by A and D2 by D1, the list A, D2, D1
  // becomes D1, A, D2 and then D2, D1, A.
  for (Window *o : owned) raiseOwned(o);
}

// A child window left `rectInParent` (it moved, changed its size or was hidden): its parent and its siblings draw
// what they show there again, their frames included.
void exposeParentArea(Window *w, const RECT &rectInParent) {
  Window *parent = w->parent;
  if (!parent || parent == desktop()) return;
  // The parent is invalidated in its own client coordinates, while the siblings are given the area
  // in screen coordinates, hence the shift.
  const POINT o = clientOrigin(parent);
  const RECT area = offsetRect(rectInParent, o.x, o.y);
  invalidateClient(parent, &rectInParent, true, false, false);
  for (Window *sibling : parent->children)
    if (sibling != w) exposeScreenArea(sibling, area);
}

// A child window changed its place among its siblings: where it and a sibling overlap and their order flipped, the
// one now in front shows there what it holds, its frame included.
void exposeRestacked(Window *w, const std::vector<Window *> &before) {
  const auto &after = w->parent->children;
  // The index in the stack; a smaller one is nearer the front.
  const auto at = [](const std::vector<Window *> &list, const Window *x) {
    return std::find(list.begin(), list.end(), x) - list.begin();
  };
  for (Window *sibling : after) {
    if (sibling == w || !(sibling->style & WS_VISIBLE)) continue;
    // Only pairs that include w can flip. When C goes to the front of A, B, C it passes both A and
    // B, while those two keep their order and need nothing.
    const bool wasAbove = at(before, w) < at(before, sibling), isAbove = at(after, w) < at(after, sibling);
    if (wasAbove == isAbove) continue;
    const RECT overlap = intersect(screenRect(w), screenRect(sibling));
    if (!emptyRect(overlap)) exposeScreenArea(isAbove ? w : sibling, overlap);
  }
}

// Carries out a WINDOWPOS that SetWindowPos has prepared: z-order first, then the rectangles, the
// visible bit, what must be repainted, activation, and last WM_WINDOWPOSCHANGED. Window procedures
// run in between and may destroy the window, so w is looked up again by its handle before it is
// used further; a message added here needs the same step.
void setWindowPosition(Window *w, WINDOWPOS &pos) {
  const HWND h = w->handle;
  const RECT oldRect = w->rect, oldClient = w->client;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  UINT flags = pos.flags;
  RECT rect = w->rect;
  // The move keeps the size, and the size is then measured from the moved corner, so the order
  // matters. From (10, 10, 110, 60), a move to 50, 20 with size 30 x 40 gives (50, 20, 150, 70)
  // and then (50, 20, 80, 60).
  if (!(flags & SWP_NOMOVE)) rect = offsetRect(rect, pos.x - rect.left, pos.y - rect.top);
  if (!(flags & SWP_NOSIZE)) {
    rect.right = rect.left + std::max(0, pos.cx);
    rect.bottom = rect.top + std::max(0, pos.cy);
  }
  const bool restacked = !(flags & SWP_NOZORDER) && w->parent && !isTopLevel(w);
  // The copy must be taken before placeInZOrder changes the list, as exposeRestacked compares the
  // two orders.
  const std::vector<Window *> stackBefore = restacked ? w->parent->children : std::vector<Window *>{};
  if (!(flags & SWP_NOZORDER) && w->parent) placeInZOrder(w, pos.hwndInsertAfter);
  const bool rectChanged = rect.left != oldRect.left || rect.top != oldRect.top || rect.right != oldRect.right ||
                           rect.bottom != oldRect.bottom;
  // SWP_FRAMECHANGED asks for a new client area even when the rectangle stays the same, since a
  // changed style can change the frame.
  if (rectChanged || (flags & SWP_FRAMECHANGED)) {
    w->rect = rect;
    // On the way in, the three rectangles are the new window, the old window and the old client
    // area; the handler replaces the first with the new client area, in the parent's coordinates.
    NCCALCSIZE_PARAMS params{{rect, oldRect, oldClient}, &pos};
    sendTo(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(w = findWindow(h))) return;
    w->client = params.rgrc[0];
  }
  // These two bits are worked out here, after the handler has answered. The repaint below reads
  // the size bit, and both go out with WM_WINDOWPOSCHANGED.
  if (width(w->client) == width(oldClient) && height(w->client) == height(oldClient)) flags |= SWP_NOCLIENTSIZE;
  if (w->client.left == oldClient.left && w->client.top == oldClient.top) flags |= SWP_NOCLIENTMOVE;
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  const bool visible = (w->style & WS_VISIBLE) != 0;
  const bool sizeChanged = width(rect) != width(oldRect) || height(rect) != height(oldRect);
  if (isTopLevel(w) && sizeChanged) resizeSurface(w);

  if (!(flags & SWP_NOREDRAW)) {
    // What a child uncovers lies at its old place, so the old rectangle is passed, also when the
    // child is only hidden.
    if (!isTopLevel(w) && wasVisible && (rectChanged || !visible)) exposeParentArea(w, oldRect);
    // A window just shown, or a child that moved or changed size, is painted whole. A top-level
    // window that only moved meets neither this test nor the next and is not repainted.
    if (visible && (!wasVisible || (!isTopLevel(w) && rectChanged))) {
      invalidateAll(w);
    } else if (visible && (sizeChanged || !(flags & SWP_NOCLIENTSIZE))) {
      // A frame that changed (scroll bars gone) can give the client room it had not: that room is painted too.
      w->frameInvalid = true;
      // With CS_HREDRAW or CS_VREDRAW a change in that direction repaints the whole client area;
      // otherwise just the strips that were gained are painted.
      const UINT cs = w->cls->style;
      if (((cs & CS_HREDRAW) && width(w->client) != width(oldClient)) ||
          ((cs & CS_VREDRAW) && height(w->client) != height(oldClient))) {
        invalidateClient(w, nullptr, true, false, true);
      } else {
        // Growing from 200 x 100 to 250 x 120 gives the strips (200, 0, 250, 120) and (0, 100,
        // 250, 120). In a direction that shrank, the edges come out reversed, so the tests for an
        // empty strip are needed.
        const RECT right{width(oldClient), 0, width(w->client), height(w->client)};
        const RECT below{0, height(oldClient), width(w->client), height(w->client)};
        if (!emptyRect(right)) invalidateClient(w, &right, true, false, true);
        if (!emptyRect(below)) invalidateClient(w, &below, true, false, true);
      }
    }
    if (flags & SWP_FRAMECHANGED) w->frameInvalid = true;
    // A child that also moved or changed size was invalidated whole above, and its siblings over
    // its old place, so only a pure change of order is left for this.
    if (restacked && wasVisible && visible && !rectChanged) exposeRestacked(w, stackBefore);
  }
  if (isTopLevel(w) && (visible != wasVisible || !(flags & SWP_NOZORDER))) publishWindows();

  if (wasVisible && !visible) {
    leaveWindow(w);
    if (!(w = findWindow(h))) return;
  } else if (visible && !(flags & SWP_NOACTIVATE) && isTopLevel(w) && !isChildStyle(w)) {
    setActiveWindow(w, false);
    if (!(w = findWindow(h))) return;
  }
  // The message reports the rectangle the window has now, not the one asked for, because the
  // handlers that ran above may have changed it again.
  WINDOWPOS done{h, pos.hwndInsertAfter, w->rect.left, w->rect.top, width(w->rect), height(w->rect), flags};
  sendTo(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
}

}  // namespace

// Asks the window for its client area without moving it. With wParam FALSE, WM_NCCALCSIZE carries
// a single RECT: the window's rectangle goes in and the client's comes back. If the handler
// destroys the window, nothing is stored.
void computeClient(Window *w) {
  RECT r = w->rect;
  const HWND h = w->handle;
  sendTo(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  if ((w = findWindow(h))) w->client = r;
}

// Fills in the default sizes, lets the window change them through WM_GETMINMAXINFO, and then makes
// the limits agree.
void getMinMaxInfo(Window *w, MINMAXINFO &mmi) {
  const int border = nonClientLayout(w).frame;
  // A top-level window fills the work area, a child its parent's client area.
  RECT area{0, 0, width(w->parent->client), height(w->parent->client)};
  if (isTopLevel(w)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  mmi.ptReserved = POINT{w->rect.left, w->rect.top};
  // The maximised window is larger than the area by its frame, so that the frame falls outside. A
  // frame of 4 and an area of 1024 x 768 at the origin give 1032 x 776 at (-4, -4).
  mmi.ptMaxSize = POINT{width(area) + 2 * border, height(area) + 2 * border};
  mmi.ptMaxPosition = POINT{area.left - border, area.top - border};
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so a plain test for non-zero would also
  // accept a window that has just a border.
  if ((w->style & WS_CAPTION) == WS_CAPTION)
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  else
    mmi.ptMinTrackSize = POINT{2 * border, 2 * border};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  sendTo(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // The minimum wins over a smaller maximum: a handler that answers 300 and 200 gets a maximum of
  // 300.
  mmi.ptMaxTrackSize.x = std::max(mmi.ptMaxTrackSize.x, mmi.ptMinTrackSize.x);
  mmi.ptMaxTrackSize.y = std::max(mmi.ptMaxTrackSize.y, mmi.ptMinTrackSize.y);
}

// Maximises to the size and place WM_GETMINMAXINFO gives.
static void maximize(Window *w, RECT &rect) {
  MINMAXINFO mmi;
  // The style changes first, so that the frame is measured, and the handler asked, with the window
  // already counted as maximised.
  w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
  getMinMaxInfo(w, mmi);
  rect = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
              mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
  w->maxPosition = mmi.ptMaxPosition;
}

// Changes the minimised and maximised style bits and gives the target rectangle in `rect`, but
// does not move the window: the caller passes the rectangle and the returned SWP flags to
// SetWindowPos. When a hook refuses, or the window is already in the wanted state, the flags say
// neither move nor size.
UINT minMaximize(Window *w, int cmd, RECT &rect) {
  rect = w->rect;
  const UINT unchanged = SWP_NOSIZE | SWP_NOMOVE;
  if (callHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(w->handle), cmd)) return unchanged;
  const bool minimized = w->style & WS_MINIMIZE, maximized = w->style & WS_MAXIMIZE;
  switch (cmd) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      if (minimized) return unchanged;
      // Remembers the state for the way back. A maximised window that is minimised keeps its older
      // normalRect; the first restore maximises it again and the second returns it to normalRect.
      w->restoreToMaximized = maximized;
      if (!maximized) w->normalRect = w->rect;
      w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      rect = iconicRect(w);
      // The spot is kept, so a child minimised again later goes there even if its parent's client
      // area has changed height.
      w->minPosition = POINT{rect.left, rect.top};
      return SWP_FRAMECHANGED | SWP_NOCOPYBITS;
    case SW_MAXIMIZE:
      if (maximized) return unchanged;
      // While minimised, the window's rectangle is that of the icon and must not overwrite the
      // normal one.
      if (!minimized) w->normalRect = w->rect;
      maximize(w, rect);
      return SWP_FRAMECHANGED;
    default:  // SW_RESTORE
      if (minimized) {
        w->style &= ~WS_MINIMIZE;
        if (w->restoreToMaximized)
          maximize(w, rect);
        else
          rect = w->normalRect;
        return SWP_FRAMECHANGED;
      }
      if (maximized) {
        w->style &= ~WS_MAXIMIZE;
        rect = w->normalRect;
        return SWP_FRAMECHANGED;
      }
      return unchanged;
  }
}

// The windows a window owns are topmost exactly when it is, as are theirs.
static void shareTopmost(const Window *owner) {
  // The bit is flipped only where it differs from the owner's, and only flipped windows are
  // followed further. Only the style changes here, not the list being walked; raiseOwned does the
  // moving.
  for (Window *t : desktop()->children)
    if (t->owner == owner->handle && t != owner && (t->exStyle & WS_EX_TOPMOST) != (owner->exStyle & WS_EX_TOPMOST)) {
      t->exStyle ^= WS_EX_TOPMOST;
      shareTopmost(t);
    }
}

// Moves w to its new place among its siblings; `after` is one of the special HWND values or the
// sibling that w goes just below. The topmost bit is settled before the place is chosen, because
// the place depends on it.
void placeInZOrder(Window *w, HWND after) {
  auto &list = w->parent->children;
  const bool topLevel = isTopLevel(w);
  if (topLevel && after == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
  if (topLevel && (after == HWND_BOTTOM || after == HWND_NOTOPMOST)) {
    // A window that is not topmost keeps its place here, rather than rising to the front of the
    // plain ones.
    if (after == HWND_NOTOPMOST && !(w->exStyle & WS_EX_TOPMOST)) return;
    w->exStyle &= ~WS_EX_TOPMOST;
  }
  if (topLevel && (after == HWND_TOPMOST || after == HWND_NOTOPMOST)) shareTopmost(w);
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  // Must be called after w has left the list. Raising B in T1, T2, A, B, with T1 and T2 topmost,
  // finds A and gives T1, T2, B, A.
  auto firstPlain = [&] {
    if (!topLevel) return list.begin();
    return std::find_if(list.begin(), list.end(), [](Window *s) { return !(s->exStyle & WS_EX_TOPMOST); });
  };
  // The special values are not handles and must not be looked up. A handle that is unknown, or
  // belongs to another parent, falls through to the branches below and acts like HWND_TOP.
  Window *sibling = (after == HWND_TOP || after == HWND_BOTTOM || after == HWND_TOPMOST || after == HWND_NOTOPMOST)
                        ? nullptr
                        : findWindow(after);
  if (sibling && sibling->parent == w->parent) {
    list.insert(std::find(list.begin(), list.end(), sibling) + 1, w);
  } else if (after == HWND_BOTTOM) {
    list.push_back(w);
  } else if (after == HWND_TOPMOST || (w->exStyle & WS_EX_TOPMOST) || !topLevel) {
    list.insert(list.begin(), w);
  } else {
    list.insert(firstPlain(), w);
  }
  // Owned windows come along when their owner is placed, but stay where they are when it is sent
  // to the bottom.
  if (topLevel && after != HWND_BOTTOM) raiseOwned(w);
}

// The window under the point within w: the first visible, enabled child in z-order that holds the point and does
// not let it through (HTTRANSPARENT: a group box over its radio buttons), searched from the deepest level up, else w
// itself. nullptr when w and everything under the point in it let it through.
static Window *hitWithin(Window *w, POINT screen, int &hittest) {
  const HWND h = w->handle;
  if (inRect(screenClientRect(w), screen)) {
    // Handles are copied instead of walking the list, since a WM_NCHITTEST handler may create,
    // destroy or reorder children during the search.
    std::vector<HWND> children;
    for (Window *c : w->children) children.push_back(c->handle);
    for (HWND ch : children) {
      Window *c = findWindow(ch);
      if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) || !inRect(screenRect(c), screen)) continue;
      if (Window *hit = hitWithin(c, screen, hittest)) return hit;
    }
    if (!(w = findWindow(h))) return nullptr;
  }
  // Each coordinate is cut to 16 bits: -5 travels as 0xFFFB and is -5 again when read as a signed
  // short.
  hittest = static_cast<int>(sendTo(w, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
  // A window destroyed by its own handler counts as letting the point through, so the search goes
  // on behind it.
  if (!findWindow(h) || hittest == HTTRANSPARENT) return nullptr;
  return w;
}

// Searches the top-level windows from the front. A disabled one ends the search with HTERROR and
// is not asked, while one that lets the point through leaves it to the next behind. `hittest` is
// set on every return.
Window *windowAtPoint(POINT screen, int &hittest) {
  std::vector<HWND> tops;
  for (Window *t : desktop()->children) tops.push_back(t->handle);
  for (HWND th : tops) {
    Window *top = findWindow(th);
    if (!top || !(top->style & WS_VISIBLE) || !inRect(screenRect(top), screen)) continue;
    if (top->style & WS_DISABLED) {
      hittest = HTERROR;
      return top;
    }
    if (Window *hit = hitWithin(top, screen, hittest)) return hit;
  }
  hittest = HTNOWHERE;
  return nullptr;
}

}  // namespace wp::user

using namespace wp::user;

extern "C" {

// Lays out a trial window of 10000 x 10000 and adds the margins found there to the rectangle. An
// inner area of (4, 23, 9996, 9996) turns (0, 0, 200, 100) into (-4, -23, 204, 104).
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int size = 10000;
  const RECT inner = nonClientLayout(style, exStyle, menu != FALSE, SIZE{size, size}).inner;
  rect->left -= inner.left;
  rect->top -= inner.top;
  rect->right += size - inner.right;
  rect->bottom += size - inner.bottom;
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  if (w == desktop()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The ignored values are replaced by the present ones, so that WM_WINDOWPOSCHANGING shows real
  // numbers.
  if (flags & SWP_NOMOVE) {
    x = w->rect.left;
    y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    cx = width(w->rect);
    cy = height(w->rect);
  }
  // Showing a visible window or hiding a hidden one is no change, so the bit is dropped before the
  // handler sees it.
  if (w->style & WS_VISIBLE)
    flags &= ~SWP_SHOWWINDOW;
  else
    flags &= ~SWP_HIDEWINDOW;
  if (after == hwnd) flags |= SWP_NOZORDER;
  if (isChildStyle(w)) flags |= SWP_NOACTIVATE;
  WINDOWPOS pos{hwnd, after, x, y, std::max(0, cx), std::max(0, cy), flags};
  if (!(flags & SWP_NOSENDCHANGING)) {
    sendTo(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = findWindow(hwnd))) return FALSE;
  }
  // The handler may rewrite all of `pos`, but not which window is meant. Sizes it made negative
  // are raised to 0 in setWindowPosition.
  pos.hwnd = hwnd;
  setWindowPosition(w, pos);
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
  if (Window *r = findRemote(hwnd)) {
    // The remote window must both be reached and answer with a non-zero result for this to be
    // TRUE.
    LRESULT result = 0;
    return remoteCall(*r->remote, RemoteOp::BringToTop, 0, 0, 0, result) && result;
  }
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
  Window *w = checkWindow(hwnd);
  if (!w || !rect) return FALSE;
  *rect = screenRect(w);
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  Window *w = checkWindow(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, width(w->client), height(w->client)};
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT p) {
  Window *w = checkWindow(hwnd);
  if (!w || !p) return FALSE;
  const POINT o = clientOrigin(w);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT p) {
  Window *w = checkWindow(hwnd);
  if (!w || !p) return FALSE;
  const POINT o = clientOrigin(w);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}

// Shifts the points by the distance between the two client origins; a null handle means the
// screen, with origin (0, 0). From an origin of (100, 50) to one of (30, 60) the shift is 70, -10,
// returned with x in the low word and y in the high word.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from) {
    Window *w = checkWindow(from);
    if (!w) return 0;
    a = clientOrigin(w);
  }
  if (to) {
    Window *w = checkWindow(to);
    if (!w) return 0;
    b = clientOrigin(w);
  }
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // A shift of nothing returns 0, just as a failure does; clearing the last error lets the caller
  // tell them apart.
  SetLastError(0);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT *wp) {
  Window *w = checkWindow(hwnd);
  if (!w || !wp) return FALSE;
  wp->length = sizeof(WINDOWPLACEMENT);
  wp->flags = w->restoreToMaximized && (w->style & WS_MINIMIZE) ? WPF_RESTORETOMAXIMIZED : 0;
  wp->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                           : SW_SHOWNORMAL;
  wp->ptMinPosition = w->minPosition;
  wp->ptMaxPosition = w->maxPosition;
  // normalRect is saved when the window leaves its normal state, so it can be out of date while
  // the window is normal.
  wp->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->rect;
  return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT *wp) {
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  if (!wp || wp->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (wp->flags & WPF_SETMINPOSITION) w->minPosition = wp->ptMinPosition;
  w->maxPosition = wp->ptMaxPosition;
  w->normalRect = wp->rcNormalPosition;
  w->restoreToMaximized = (wp->flags & WPF_RESTORETOMAXIMIZED) != 0;
  // A normal window is moved before ShowWindow runs, because maximising or minimising there saves
  // the current rectangle as normalRect. A minimised or maximised one just keeps the new
  // normalRect for its next restore.
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    const RECT &r = wp->rcNormalPosition;
    SetWindowPos(hwnd, nullptr, r.left, r.top, width(r), height(r), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(hwnd, static_cast<int>(wp->showCmd));
  return TRUE;
}

// Returns whether the window was visible before, not whether the call worked. Each command is
// turned into SWP flags and a rectangle, and SetWindowPos does the rest.
BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
  if (Window *r = findRemote(hwnd)) {
    LRESULT result = 0;
    remoteCall(*r->remote, RemoteOp::Show, static_cast<UINT>(cmd), 0, 0, result);
    return static_cast<BOOL>(result);
  }
  Window *w = checkWindow(hwnd);
  if (!w) return FALSE;
  if (cmd < SW_HIDE || cmd > SW_FORCEMINIMIZE) {
    SetLastError(ERROR_INVALID_SHOWWIN_COMMAND);
    return FALSE;
  }
  if (isTopLevel(w)) cmd = firstShowCommand(cmd);
  if (cmd == SW_SHOWDEFAULT) cmd = SW_SHOWNORMAL;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  UINT swp = 0;
  RECT rect = w->rect;
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      swp = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      // Hiding a window that is not active must leave the activation and the z-order alone.
      if (w != activeWindow()) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE: swp = SWP_NOACTIVATE | SWP_NOZORDER; [[fallthrough]];
    case SW_SHOWMINIMIZED: swp |= SWP_SHOWWINDOW | minMaximize(w, cmd, rect); break;
    case SW_SHOWMAXIMIZED: swp = SWP_SHOWWINDOW | minMaximize(w, SW_MAXIMIZE, rect); break;
    case SW_SHOWNA: swp = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER; break;
    case SW_SHOW: swp = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE; break;
    case SW_SHOWNOACTIVATE: swp = SWP_NOACTIVATE | SWP_NOZORDER; [[fallthrough]];
    default:  // SW_SHOWNORMAL, SW_RESTORE
      swp |= SWP_SHOWWINDOW;
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE))
        swp |= minMaximize(w, SW_RESTORE, rect);
      else
        swp |= SWP_NOSIZE | SWP_NOMOVE;
      break;
  }
  if (isChildStyle(w)) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
  const bool show = cmd != SW_HIDE;
  // WM_SHOWWINDOW goes out only when the visibility is about to flip, and before it does.
  if (show != wasVisible) {
    sendTo(w, WM_SHOWWINDOW, show, 0);
    if (!(w = findWindow(hwnd))) return wasVisible;
  }
  SetWindowPos(hwnd, HWND_TOP, rect.left, rect.top, width(rect), height(rect), swp);
  // Needed besides the call in setWindowPosition: minimising a visible window changes neither its
  // visible bit nor its z-order, so nothing was published there.
  if ((w = findWindow(hwnd)) && isTopLevel(w)) publishWindows();
  return wasVisible;
}

BOOL WINAPI OpenIcon(HWND hwnd) {
  if (!checkWindow(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_RESTORE);
  return TRUE;
}

// Minimises the window; despite the name, nothing is closed or destroyed.
BOOL WINAPI CloseWindow(HWND hwnd) {
  if (!checkWindow(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_MINIMIZE);
  return TRUE;
}

HWND WINAPI WindowFromPoint(POINT pt) {
  int hittest;
  Window *w = windowAtPoint(pt, hittest);
  return w ? w->handle : nullptr;
}

// Looks at direct children only and sends no WM_NCHITTEST, unlike windowAtPoint. The point is in
// the parent's client coordinates: outside them the answer is null, except for the desktop, and
// where no child holds the point it is the parent itself.
HWND WINAPI ChildWindowFromPointEx(HWND parentHandle, POINT pt, UINT flags) {
  Window *parent = checkWindow(parentHandle);
  if (!parent) return nullptr;
  const RECT client{0, 0, width(parent->client), height(parent->client)};
  if (parent != desktop() && !inRect(client, pt)) return nullptr;
  const POINT o = clientOrigin(parent);
  const POINT screen{pt.x + o.x, pt.y + o.y};
  for (Window *c : parent->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (inRect(screenRect(c), screen)) return c->handle;
  }
  return parentHandle;
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

}  // extern "C"
