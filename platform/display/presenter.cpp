// Top-level windows on the X display. The layer draws every pixel, the non-client area included, so managed
// windows ask the window manager for no decorations; windows without a caption (pop-up menus, drop-down lists,
// tool tips) are override-redirect windows the manager leaves alone.
// The layer's internal headers come before Xlib's, whose macros (None, Status) would rename their names.
#include "user/cursor.h"
#include "user/window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/sync.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "display/connection.h"
#include "display/cursor_shapes.h"
#include "display/keyboard_input.h"
#include "display/presenter.h"
#include "display/shared_image.h"
#include "winport/input.h"
#include "winport/user.h"

namespace wp::display {
namespace {

// More damaged rectangles than this on one window are copied as their bounding box.
constexpr size_t kMaxDamageRects = 32;

struct Shown {
  ::Window xid = 0;
  RECT rect{};
  bool managed = false;
  bool mapped = false;
  bool iconified = false;          // minimised, handed to the window manager
  bool viewable = false;           // shown on the screen: the server exposed it since it was last mapped
  bool reparented = false;         // framed by the window manager: no longer a child of the root window
  bool above = false;              // the manager is asked to keep it above the others (a topmost window)
  unsigned long placedSerial = 0;  // the request that last moved or sized it
  std::string title;
  XSyncCounter counter = 0;  // told the window manager's sync requests; 0 without the SYNC extension
  uint64_t syncOwed = 0;     // the highest value asked for and not yet set (0: none)
  uint64_t syncSet = 0;
  std::vector<RECT> damage;
  std::unique_ptr<SharedImage> shared;  // made at the first copy
};

std::map<HWND, Shown> g_shown;
std::vector<::Window> g_stacking;
HWND g_focus = nullptr;
bool g_focusOwed = false;  // g_focus's X window takes the focus once it is viewable
unsigned long g_focusSerial = 0;
HWND g_grab = nullptr;
HCURSOR g_cursor = nullptr;
bool g_cursorShown = true;

int width(const RECT &r) { return r.right - r.left; }
int height(const RECT &r) { return r.bottom - r.top; }
bool sameRect(const RECT &a, const RECT &b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool isManaged(const user::Window *w) { return (w->style & WS_CAPTION) == WS_CAPTION || !(w->style & WS_POPUP); }

void setTitle(Connection &c, Shown &s, const std::string &text) {
  s.title = text;
  XStoreName(c.display, s.xid, text.c_str());  // STRING is Latin-1; the UTF-8 name below holds the whole text
  const std::string utf8 = cp1252::toUtf8(text);
  XChangeProperty(c.display, s.xid, c.netWmName, c.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(utf8.data()), static_cast<int>(utf8.size()));
}

// The place and size are the program's own; a window without a sizing border tells the manager its size is fixed.
void setSizeHints(Display *d, const user::Window *w, const Shown &s) {
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  if (!(w->style & WS_THICKFRAME)) {
    hints.flags |= PMinSize | PMaxSize;
    hints.min_width = hints.max_width = std::max(1, width(s.rect));
    hints.min_height = hints.max_height = std::max(1, height(s.rect));
  }
  XSetWMNormalHints(d, s.xid, &hints);
}

void create(Connection &c, user::Window *w, Shown &s) {
  Display *d = c.display;
  s.managed = isManaged(w);
  s.rect = w->rect;
  XSetWindowAttributes a{};
  a.override_redirect = s.managed ? False : True;
  a.background_pixmap = None;  // the surface copy paints every pixel
  a.bit_gravity = NorthWestGravity;
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                 KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
  s.xid =
      XCreateWindow(d, c.root, w->rect.left, w->rect.top, std::max(1, width(w->rect)), std::max(1, height(w->rect)), 0,
                    c.depth, InputOutput, c.visual, CWOverrideRedirect | CWBackPixmap | CWBitGravity | CWEventMask, &a);
  if (s.managed) {
    // With a sync counter the manager can wait, after it resizes the window, until the window is drawn again.
    Atom protocols[2] = {c.wmDeleteWindow, c.netWmSyncRequest};
    if (c.syncCounters) {
      XSyncValue zero;
      XSyncIntToValue(&zero, 0);
      s.counter = XSyncCreateCounter(d, zero);
      const unsigned long counter = s.counter;
      XChangeProperty(d, s.xid, c.netWmSyncRequestCounter, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char *>(&counter), 1);
    }
    XSetWMProtocols(d, s.xid, protocols, s.counter ? 2 : 1);
    const long noDecorations[5] = {2, 0, 0, 0, 0};  // flags: decorations; decorations: none
    XChangeProperty(d, s.xid, c.motifHints, c.motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(noDecorations), 5);
    setSizeHints(d, w, s);
    XWMHints wm{};
    wm.flags = InputHint;
    wm.input = True;
    XSetWMHints(d, s.xid, &wm);
    if (w->owner)
      if (::Window owner = xOfWindow(w->owner)) XSetTransientForHint(d, s.xid, owner);
  }
  setTitle(c, s, w->text);
}

void addDamage(Shown &s, const RECT &r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  s.damage.push_back(r);
  if (s.damage.size() <= kMaxDamageRects) return;
  RECT box = s.damage.front();
  for (const RECT &d : s.damage)
    box = RECT{std::min(box.left, d.left), std::min(box.top, d.top), std::max(box.right, d.right),
               std::max(box.bottom, d.bottom)};
  s.damage.assign(1, box);
}

// A topmost window asks the window manager to keep it above the others: by a message while it is mapped, by its
// state property before the manager maps it (EWMH).
void followTopmost(Connection &c, const user::Window *w, Shown &s) {
  const bool above = (w->exStyle & WS_EX_TOPMOST) != 0;
  if (!s.managed || above == s.above) return;
  s.above = above;
  if (!s.mapped) {
    XChangeProperty(c.display, s.xid, c.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&c.netWmStateAbove), above ? 1 : 0);
    return;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = s.xid;
  e.xclient.message_type = c.netWmState;
  e.xclient.format = 32;
  e.xclient.data.l[0] = above ? 1 : 0;  // add or remove
  e.xclient.data.l[1] = static_cast<long>(c.netWmStateAbove);
  e.xclient.data.l[3] = 1;  // asked by an application
  XSendEvent(c.display, c.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void follow(Connection &c, user::Window *w, Shown &s) {
  Display *d = c.display;
  if (w->text != s.title) setTitle(c, s, w->text);
  if (!sameRect(w->rect, s.rect)) {
    const bool resized = width(w->rect) != width(s.rect) || height(w->rect) != height(s.rect);
    s.rect = w->rect;
    if (resized && s.managed) setSizeHints(d, w, s);  // before the resize, which the old hints would refuse
    s.placedSerial = NextRequest(d);
    XMoveResizeWindow(d, s.xid, w->rect.left, w->rect.top, std::max(1, width(w->rect)), std::max(1, height(w->rect)));
    if (resized) addDamage(s, RECT{0, 0, width(s.rect), height(s.rect)});
  }
  followTopmost(c, w, s);
  const bool visible = (w->style & WS_VISIBLE) != 0;
  const bool minimised = (w->style & WS_MINIMIZE) != 0;
  if (visible && minimised && s.managed) {
    if (!s.iconified) XIconifyWindow(d, s.xid, c.screen);
    s.iconified = true;
  } else if (s.iconified) {
    if (visible) XMapWindow(d, s.xid);  // back from the manager's icon: mapping it again is how ICCCM restores
    s.iconified = false;
  }
  const bool wanted = visible && (!minimised || !s.managed || s.mapped);
  if (wanted && !s.mapped) {
    XMapWindow(d, s.xid);
    addDamage(s, RECT{0, 0, width(s.rect), height(s.rect)});
  } else if (!visible && s.mapped) {
    XUnmapWindow(d, s.xid);
    if (s.managed) {  // ICCCM: a withdrawn window is announced to the manager with a synthetic UnmapNotify
      XEvent e{};
      e.xunmap.type = UnmapNotify;
      e.xunmap.event = c.root;
      e.xunmap.window = s.xid;
      XSendEvent(d, c.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }
  }
  s.mapped = wanted;
}

// Copies the damaged rectangles; returns whether shared-memory puts are in flight (the caller waits for them).
bool copyDamage(Connection &c, user::Window *w, Shown &s) {
  if (s.damage.empty() || !s.mapped || !w->surface) return false;
  cairo_surface_t *surface = w->surface;
  cairo_surface_flush(surface);
  const int sw = cairo_image_surface_get_width(surface), sh = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char *pixels = cairo_image_surface_get_data(surface);
  if (!s.shared) s.shared = std::make_unique<SharedImage>();
  const bool shared = s.shared->prepare(c, sw, sh);
  XImage *image = shared ? nullptr
                         : XCreateImage(c.display, c.visual, c.depth, ZPixmap, 0, reinterpret_cast<char *>(pixels),
                                        static_cast<unsigned>(sw), static_cast<unsigned>(sh), 32, stride);
  for (const RECT &r : s.damage) {
    const RECT part{std::max<LONG>(0, r.left), std::max<LONG>(0, r.top), std::min<LONG>(sw, r.right),
                    std::min<LONG>(sh, r.bottom)};
    if (part.right <= part.left || part.bottom <= part.top) continue;
    if (shared)
      s.shared->put(c, s.xid, pixels, stride, part);
    else if (image)
      XPutImage(c.display, s.xid, c.gc, image, part.left, part.top, part.left, part.top,
                static_cast<unsigned>(part.right - part.left), static_cast<unsigned>(part.bottom - part.top));
  }
  if (image) {
    image->data = nullptr;  // the surface keeps its pixels
    XDestroyImage(image);
  }
  s.damage.clear();
  return shared;
}

// Only windows that are still children of the root window are stacked among themselves: a window the manager has
// framed has no siblings there, and the manager stacks it.
void restack(Connection &c, const std::vector<::Window> &order) {
  if (order == g_stacking) return;
  g_stacking = order;
  std::vector<::Window> list;
  for (::Window xid : order)
    if (const HWND hwnd = windowOfX(xid); hwnd && !g_shown[hwnd].reparented) list.push_back(xid);
  if (list.size() > 1) XRestackWindows(c.display, list.data(), static_cast<int>(list.size()));
}

// Keyboard focus follows the active window; the pointer is grabbed while a window holds the capture, so drags and
// menus see the mouse outside their windows.
void followFocusAndCapture(Connection &c) {
  const HWND active = GetActiveWindow();
  if (active != g_focus) {
    g_focus = active;
    g_focusOwed = true;
  }
  if (g_focusOwed) {
    auto it = g_shown.find(active);
    if (it == g_shown.end() || !it->second.mapped || !it->second.managed) {
      g_focusOwed = false;
    } else if (it->second.viewable) {  // the server refuses the focus to a window it does not show yet
      g_focusSerial = NextRequest(c.display);
      XSetInputFocus(c.display, it->second.xid, RevertToParent, CurrentTime);
      g_focusOwed = false;
    }
  }
  HWND capture = GetCapture();
  if (capture) capture = GetAncestor(capture, GA_ROOT);
  if (capture == g_grab) return;
  g_grab = capture;
  auto it = g_shown.find(capture);
  if (capture && it != g_shown.end() && it->second.mapped)
    XGrabPointer(c.display, it->second.xid, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  else
    XUngrabPointer(c.display, CurrentTime);
}

void followCursor(Connection &c) {
  bool shown = true;
  const HCURSOR cursor = user::currentCursor(shown);
  if (cursor == g_cursor && shown == g_cursorShown) return;
  g_cursor = cursor;
  g_cursorShown = shown;
  const Cursor x = xCursorOf(c, cursor, shown);
  for (auto &[hwnd, s] : g_shown) XDefineCursor(c.display, s.xid, x);
}

}  // namespace

bool anyWindowVisible() {
  for (const user::Window *w : user::desktop()->children)
    if (w->style & WS_VISIBLE) return true;
  return false;
}

void presentAll() {
  Connection *c = connection(anyWindowVisible());
  if (!c) return;
  std::vector<::Window> order;
  bool created = false;
  for (user::Window *w : user::desktop()->children) {
    Shown &s = g_shown[w->handle];
    if (!s.xid) {
      create(*c, w, s);
      created = true;
    }
    follow(*c, w, s);
    if (s.mapped) order.push_back(s.xid);
  }
  for (auto it = g_shown.begin(); it != g_shown.end();) {
    if (user::findWindow(it->first)) {
      ++it;
      continue;
    }
    if (it->second.shared) it->second.shared->release(*c);
    if (it->second.counter) XSyncDestroyCounter(c->display, it->second.counter);
    forgetInputContext(it->second.xid);
    XDestroyWindow(c->display, it->second.xid);
    it = g_shown.erase(it);
  }
  restack(*c, order);
  followFocusAndCapture(*c);
  if (created) g_cursor = reinterpret_cast<HCURSOR>(-1);  // new windows take the cursor too
  followCursor(*c);
  bool sharedPuts = false;
  for (user::Window *w : user::desktop()->children) sharedPuts = copyDamage(*c, w, g_shown[w->handle]) || sharedPuts;
  // Shared images change at the next copy: the server must have read them by then.
  if (sharedPuts)
    XSync(c->display, False);
  else
    XFlush(c->display);
}

void damage(HWND top, const RECT &rect) {
  auto it = g_shown.find(top);
  if (it != g_shown.end()) addDamage(it->second, rect);
}

HWND windowOfX(::Window xid) {
  for (const auto &[hwnd, s] : g_shown)
    if (s.xid == xid) return hwnd;
  return nullptr;
}

::Window xOfWindow(HWND hwnd) {
  auto it = g_shown.find(hwnd);
  return it == g_shown.end() ? 0 : it->second.xid;
}

bool focusFromElsewhere(unsigned long serial) { return serial > g_focusSerial; }

bool placedFromOutside(XWindowId xid, unsigned long serial, const RECT &rect) {
  for (auto &[hwnd, s] : g_shown) {
    if (s.xid != xid) continue;
    if (serial < s.placedSerial || sameRect(rect, s.rect)) return false;
    s.rect = rect;
    return true;
  }
  return false;
}

void shownOnScreen(XWindowId xid, bool viewable) {
  if (const HWND hwnd = windowOfX(xid)) g_shown[hwnd].viewable = viewable;
}

void syncRequested(XWindowId xid, unsigned long low, unsigned long high) {
  const uint64_t value = (static_cast<uint64_t>(high & 0xFFFFFFFFu) << 32) | (low & 0xFFFFFFFFu);
  if (const HWND hwnd = windowOfX(xid)) {
    Shown &s = g_shown[hwnd];
    if (s.counter) s.syncOwed = std::max(s.syncOwed, value);
  }
}

// A counter never goes back: a request for a value already passed is answered by the value the counter holds.
void answerSyncRequests() {
  Connection *c = connection(false);
  if (!c) return;
  bool set = false;
  for (auto &[hwnd, s] : g_shown) {
    if (!s.counter || s.syncOwed == 0) continue;
    s.syncSet = std::max(s.syncSet, s.syncOwed);
    s.syncOwed = 0;
    XSyncValue value;
    XSyncIntsToValue(&value, static_cast<unsigned>(s.syncSet & 0xFFFFFFFFu), static_cast<int>(s.syncSet >> 32));
    XSyncSetCounter(c->display, s.counter, value);
    set = true;
  }
  if (set) XFlush(c->display);
}

void framedByManager(XWindowId xid, bool framed) {
  if (const HWND hwnd = windowOfX(xid)) g_shown[hwnd].reparented = framed;
}

void restoredByManager(::Window xid) {
  const HWND hwnd = windowOfX(xid);
  auto it = g_shown.find(hwnd);
  if (!hwnd || !it->second.iconified) return;
  it->second.iconified = false;
  if (IsIconic(hwnd)) PostMessageA(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

}  // namespace wp::display
