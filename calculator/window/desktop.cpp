/*
 * Answers questions about the X display: the work area, the resolution, the outer rectangle of a
 * window and whether a title is present. Three of the queries open a connection of their own and
 * close it on return, so they need no window of the program; framed_rect works on the connection
 * its caller passes in. Results are returned, except the work area, which goes into the shared
 * work_area.
 */
#include "desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

#include "trace.h"

namespace tavrin {

namespace {

class XConnection {
 public:
  // The null name makes Xlib take the display from DISPLAY; the result is null when no server
  // answers, so users test get() first.
  XConnection() : display_(XOpenDisplay(nullptr)) {}
  ~XConnection() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  // A copy would close the same display a second time.
  XConnection(const XConnection &) = delete;
  XConnection &operator=(const XConnection &) = delete;
  ::Display *get() const { return display_; }

 private:
  ::Display *display_;
};

// The work area the window manager publishes, or the whole screen when it publishes none.
Rect work_area_of(::Display *display) {
  const int screen = DefaultScreen(display);
  Rect area = {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  // True asks for an existing atom only, so None means that no client has used the name and the
  // whole screen stands.
  const Atom workarea = XInternAtom(display, "_NET_WORKAREA", True);
  if (workarea == None) return area;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  if (XGetWindowProperty(display, RootWindow(display, screen), workarea, 0, 4, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count >= 4) {
    // Xlib delivers format 32 data as an array of long, even where long has 64 bits. Position and
    // size become edges here: 0, 27, 1280, 997 gives {0, 27, 1280, 1024}.
    const long *v = reinterpret_cast<const long *>(data);
    area = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[0] + v[2]),
            static_cast<int>(v[1] + v[3])};
  }
  // Data can be set even when the type or format test failed, so it is freed outside that branch.
  if (data != nullptr) XFree(data);
  return area;
}

int screen_dpi(::Display *display) {
  const int screen = DefaultScreen(display);
  const int mm = DisplayWidthMM(display, screen);
  // A server may report no physical width; this avoids the division by zero.
  if (mm <= 0) return 96;
  // Adding 0.5 rounds to the nearest integer: 1280 pixels on 339 mm give 95.9, returned as 96.
  return static_cast<int>(DisplayWidth(display, screen) * 25.4 / mm + 0.5);
}

bool titled(::Display *display, Window window, const char *title) {
  char *name = nullptr;
  bool same = false;
  if (XFetchName(display, window, &name) && name != nullptr) {
    same = std::strcmp(name, title) == 0;
    XFree(name);
  }
  return same;
}

// Looks at the root's children and their children (window managers put a frame around each top-level window).
bool find_titled(::Display *display, Window window, const char *title, int depth) {
  Window root = 0, parent = 0;
  Window *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i)
    found = titled(display, children[i], title) || (depth > 0 && find_titled(display, children[i], title, depth - 1));
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

bool read_work_area() {
  const XConnection display;
  if (display.get() == nullptr) {
    trace("Failed to get work area size [%u]", 0u);
    return false;
  }
  // Written only with an open display; a failed call leaves the earlier value in place.
  work_area = work_area_of(display.get());
  trace("Window position=(%d, %d), Window resolution=(%d, %d)", work_area.top, work_area.left, work_area.bottom,
        work_area.right);
  return true;
}

int GetScreenDPI() {
  const XConnection display;
  return display.get() == nullptr ? -1 : screen_dpi(display.get());
}

// The origin is translated to root coordinates because a window's own x and y are relative to its
// parent, which may be the window manager's frame.
Rect framed_rect(void *display, unsigned long window) {
  auto *x = static_cast<::Display *>(display);
  XWindowAttributes attributes{};
  int left = 0, top = 0;
  Window child = 0;
  if (x == nullptr || window == 0 || !XGetWindowAttributes(x, window, &attributes) ||
      !XTranslateCoordinates(x, window, attributes.root, 0, 0, &left, &top, &child))
    return Rect{0, 0, 0, 0};
  // The zeros remain when the property is absent or malformed, and the result is then the window
  // with its X border.
  long frame[4] = {0, 0, 0, 0};  // left, right, top, bottom
  const Atom extents = XInternAtom(x, "_NET_FRAME_EXTENTS", True);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  if (extents != None &&
      XGetWindowProperty(x, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_CARDINAL && format == 32 && count == 4)
    std::copy_n(reinterpret_cast<const long *>(data), 4, frame);
  if (data != nullptr) XFree(data);
  const int border = attributes.border_width;
  // A 300x200 window at 100, 100 without border and with extents 4, 4, 24, 4 gives {96, 76, 404,
  // 304}.
  return Rect{left - border - static_cast<int>(frame[0]), top - border - static_cast<int>(frame[2]),
              left + attributes.width + border + static_cast<int>(frame[1]),
              top + attributes.height + border + static_cast<int>(frame[3])};
}

bool window_titled(const char *title) {
  const XConnection display;
  if (display.get() == nullptr) return false;
  return find_titled(display.get(), DefaultRootWindow(display.get()), title, 1);
}

}  // namespace tavrin
