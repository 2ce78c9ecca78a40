// The connection to the X display the windows are shown on: opened once, when the first window shows, unless the
// run is headless (no DISPLAY, WINPORT_HEADLESS=1, or the program asked for it).
#pragma once

#include <X11/Xlib.h>

namespace wp::display {

struct Connection {
  Display *display = nullptr;
  int screen = 0;
  ::Window root = 0;
  Visual *visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XIM inputMethod = nullptr;  // composes dead keys and compose sequences
  int screenWidth = 0, screenHeight = 0;
  int workArea[4] = {};       // left, top, right, bottom
  int monitorCount = 0;       // the monitors XRandR names (0: the screen is one)
  int monitors[8][4] = {};    // left, top, right, bottom, the primary first
  bool sharedMemory = false;  // MIT-SHM offered (and, once tried, usable)
  bool syncCounters = false;  // the SYNC extension's counters, for the window manager's _NET_WM_SYNC_REQUEST
  unsigned long errors = 0;   // failed requests so far
  Atom wmProtocols = 0, wmDeleteWindow = 0, wmState = 0, motifHints = 0, netWmName = 0, utf8String = 0;
  Atom netWorkArea = 0, netWmState = 0, netWmStateAbove = 0, netWmSyncRequest = 0, netWmSyncRequestCounter = 0;
  Atom clipboard = 0, targets = 0, textPlain = 0, imagePng = 0, imageEmf = 0, incr = 0, transferProperty = 0;
  Atom plainText = 0, text = 0, compoundText = 0;  // text/plain (no charset), TEXT, COMPOUND_TEXT
};

// The open connection, or nullptr. With `open`, the first call that finds the run not headless opens it (a
// display that cannot be opened, or whose pixels are not 32-bit true colour, is logged and the run stays headless).
Connection *connection(bool open);
// Asks for a headless run; has effect before the connection opens.
void forceHeadless();

}  // namespace wp::display
