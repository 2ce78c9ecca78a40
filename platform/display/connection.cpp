// Opening the display: the environment decides, the visual must take the surfaces' pixels as they are.
#include "display/connection.h"

#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/sync.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

#include "display/events.h"
#include "display/keyboard_input.h"
#include "display/lost_display.h"
#include "display/screen_area.h"
#include "user/wait_descriptors.h"
#include "winport/base.h"

namespace wp::display {
namespace {

enum class State { Untried, Open, Headless, Lost };
State g_state = State::Untried;
Connection g_connection;

bool headlessAsked() {
  const char *env = std::getenv("WINPORT_HEADLESS");
  if (env && std::strcmp(env, "1") == 0) return true;
  const char *name = std::getenv("DISPLAY");
  return !name || !*name;
}

// The surfaces hold 0x00RRGGBB words: the default visual must be 24-bit true colour stored in 32 bits, least
// significant byte first as the surfaces are.
bool visualFits(Display *d, int screen) {
  Visual *v = DefaultVisual(d, screen);
  if (DefaultDepth(d, screen) != 24 || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF)
    return false;
  XImage *probe = XCreateImage(d, v, 24, ZPixmap, 0, nullptr, 1, 1, 32, 4);
  if (!probe) return false;
  const bool fits = probe->bits_per_pixel == 32 && probe->byte_order == LSBFirst;
  XDestroyImage(probe);
  return fits;
}

// Errors of requests that race with the window manager (focus on a window it has not mapped yet) are logged;
// Xlib's default would end the process.
int logError(Display *d, XErrorEvent *e) {
  ++g_connection.errors;
  char text[128];
  XGetErrorText(d, e->error_code, text, sizeof text);
  winport_log("Display: request %d failed: %s", e->request_code, text);
  return 0;
}

// A broken connection is logged and, instead of Xlib ending the program, the windows hear that the session ends
// while the run is headless (message boxes answer themselves); then the program ends. Only this area calls Xlib,
// and it leaves the broken connection alone from then on.
int logLostConnection(Display *d) {
  winport_log("Display %s: the connection is lost", DisplayString(d));
  return 0;
}

void leaveLostConnection(Display *d, void *) {
  if (g_state != State::Open) return;
  g_state = State::Lost;
  user::removeWaitDescriptor(ConnectionNumber(d));
  endSessionWithoutDisplay();
}

bool open() {
  const char *name = std::getenv("DISPLAY");
  Display *d = XOpenDisplay(name);
  if (!d) {
    winport_log("Display %s cannot be opened: running headless", name);
    return false;
  }
  const int screen = DefaultScreen(d);
  if (!visualFits(d, screen)) {
    winport_log("Display %s has no 24-bit true colour visual: running headless", name);
    XCloseDisplay(d);
    return false;
  }
  XSetErrorHandler(logError);
  XSetIOErrorHandler(logLostConnection);
  XSetIOErrorExitHandler(d, leaveLostConnection, nullptr);
  Connection &c = g_connection;
  c.display = d;
  c.screen = screen;
  c.root = RootWindow(d, screen);
  c.visual = DefaultVisual(d, screen);
  c.depth = 24;
  c.gc = XCreateGC(d, c.root, 0, nullptr);
  c.sharedMemory = XShmQueryExtension(d);
  int syncEvent = 0, syncError = 0, syncMajor = 0, syncMinor = 0;
  c.syncCounters = XSyncQueryExtension(d, &syncEvent, &syncError) && XSyncInitialize(d, &syncMajor, &syncMinor);
  c.inputMethod = openInputMethod(d);
  XSelectInput(d, c.root, PropertyChangeMask);  // the work area changes with the desktop's panels
  auto atom = [d](const char *n) { return XInternAtom(d, n, False); };
  c.wmProtocols = atom("WM_PROTOCOLS");
  c.wmDeleteWindow = atom("WM_DELETE_WINDOW");
  c.wmState = atom("WM_STATE");
  c.motifHints = atom("_MOTIF_WM_HINTS");
  c.netWmName = atom("_NET_WM_NAME");
  c.utf8String = atom("UTF8_STRING");
  c.netWorkArea = atom("_NET_WORKAREA");
  c.netWmState = atom("_NET_WM_STATE");
  c.netWmStateAbove = atom("_NET_WM_STATE_ABOVE");
  c.netWmSyncRequest = atom("_NET_WM_SYNC_REQUEST");
  c.netWmSyncRequestCounter = atom("_NET_WM_SYNC_REQUEST_COUNTER");
  c.clipboard = atom("CLIPBOARD");
  c.targets = atom("TARGETS");
  c.textPlain = atom("text/plain;charset=utf-8");
  c.plainText = atom("text/plain");
  c.text = atom("TEXT");
  c.compoundText = atom("COMPOUND_TEXT");
  c.imagePng = atom("image/png");
  c.imageEmf = atom("image/x-emf");
  c.incr = atom("INCR");
  c.transferProperty = atom("WINPORT_TRANSFER");
  readScreenArea(c);
  // Held keys repeat as presses alone, which the input queue takes as auto-repeats.
  XkbSetDetectableAutoRepeat(d, True, nullptr);
  user::addWaitDescriptor(ConnectionNumber(d), POLLIN, [](int, short) { handlePendingEvents(); });
  return true;
}

}  // namespace

Connection *connection(bool openNow) {
  if (g_state == State::Untried && openNow) g_state = !headlessAsked() && open() ? State::Open : State::Headless;
  return g_state == State::Open ? &g_connection : nullptr;
}

void forceHeadless() {
  if (g_state == State::Untried) g_state = State::Headless;
}

}  // namespace wp::display
