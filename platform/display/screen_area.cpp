// The X screen's size and the window manager's work area take the place of the headless screen.
#include "base/screen.h"
#include "display/screen_area.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <iterator>

#include "display/connection.h"

namespace wp::display {

namespace {

// The monitors the RandR extension names, the primary one first; none when the server does not say.
void readMonitors(Connection &c) {
  // Cleared before anything can fail, so both early returns leave an empty list instead of the
  // monitors of an earlier call.
  c.monitorCount = 0;
  int event, error, count = 0;
  if (!XRRQueryExtension(c.display, &event, &error)) return;
  XRRMonitorInfo *list = XRRGetMonitors(c.display, c.root, True, &count);
  if (!list) return;
  // Monitors beyond the size of the table are dropped.
  for (int i = 0; i < count && c.monitorCount < static_cast<int>(std::size(c.monitors)); ++i) {
    const XRRMonitorInfo &m = list[i];
    int *slot = c.monitors[c.monitorCount++];
    // RandR gives a position and a size, while the table holds edges: x 1920 with width 1280
    // becomes left 1920, right 3200.
    const int place[4] = {m.x, m.y, m.x + m.width, m.y + m.height};
    // A primary monitor found later takes slot 0, and the one that stood there moves to the new
    // slot: A, B, P ends as P, B, A.
    if (m.primary && slot != c.monitors[0]) {
      std::copy(c.monitors[0], c.monitors[0] + 4, slot);
      slot = c.monitors[0];
    }
    std::copy(place, place + 4, slot);
  }
  XRRFreeMonitors(list);
}

}  // namespace

void readScreenArea(Connection &c) {
  const int width = DisplayWidth(c.display, c.screen), height = DisplayHeight(c.display, c.screen);
  c.screenWidth = width;
  c.screenHeight = height;
  int area[4] = {0, 0, width, height};
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char *data = nullptr;
  // The first desktop's area: x, y, width, height.
  if (XGetWindowProperty(c.display, c.root, c.netWorkArea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 32 && count == 4) {
    // Xlib hands out format 32 data as an array of C longs, even where a long has 64 bits, so it
    // can't be read as ints.
    const long *values = reinterpret_cast<const long *>(data);
    const int left = static_cast<int>(std::clamp<long>(values[0], 0, width));
    const int top = static_cast<int>(std::clamp<long>(values[1], 0, height));
    // The lower bound is the clamped left edge, so the width can't turn negative. On a screen 1920
    // wide, x 1800 with width 300 gives 1800 to 1920.
    const int right = static_cast<int>(std::clamp<long>(values[0] + values[2], left, width));
    const int bottom = static_cast<int>(std::clamp<long>(values[1] + values[3], top, height));
    // An area with nothing left on the screen is ignored, and the whole screen set above stays.
    if (right > left && bottom > top) {
      area[0] = left;
      area[1] = top;
      area[2] = right;
      area[3] = bottom;
    }
  }
  // Outside the condition, because a property of the wrong format or length also comes with data
  // to free.
  if (data) XFree(data);
  std::copy(area, area + 4, c.workArea);
  readMonitors(c);
}

bool screenOfDisplay(base::Screen &screen) {
  const Connection *c = connection(true);
  if (!c) return false;
  screen.width = c->screenWidth;
  screen.height = c->screenHeight;
  screen.work = RECT{c->workArea[0], c->workArea[1], c->workArea[2], c->workArea[3]};
  screen.monitorCount = c->monitorCount;
  // Only the first monitorCount entries are written; later ones keep what the caller had in them.
  for (int i = 0; i < c->monitorCount; ++i)
    screen.monitors[i] = RECT{c->monitors[i][0], c->monitors[i][1], c->monitors[i][2], c->monitors[i][3]};
  return true;
}

}  // namespace wp::display
