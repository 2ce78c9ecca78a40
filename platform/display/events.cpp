// X events: pointer and keys enter the input queue as injected input does, exposed parts are copied again,
// the window manager's close, restore, move and focus reach the windows, and the focus taken by another client puts
// the program in the background.
#include "display/events.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "display/clipboard_bridge.h"
#include "display/connection.h"
#include "display/keyboard_input.h"
#include "display/presenter.h"
#include "display/screen_area.h"
#include "user/input_queue.h"
#include "winport/input.h"
#include "winport/messages.h"
#include "winport/user.h"

namespace wp::display {
namespace {

// The pointer's place enters the queue. Where a clip (ClipCursor) holds the cursor elsewhere, the screen's pointer is
// put there too: the person sees where a click lands.
void pointerAt(Connection &c, const int xRoot, const int yRoot) {
  user::injectMouseMove(POINT{xRoot, yRoot}, 0);
  const POINT held = user::cursorPosition();
  if (held.x != xRoot || held.y != yRoot) XWarpPointer(c.display, None, c.root, 0, 0, 0, 0, held.x, held.y);
}

void button(Connection &c, const XButtonEvent &e, bool down) {
  pointerAt(c, e.x_root, e.y_root);
  switch (e.button) {
    case Button1: user::injectMouseButton(user::MouseButton::Left, down, 0); break;
    case Button2: user::injectMouseButton(user::MouseButton::Middle, down, 0); break;
    case Button3: user::injectMouseButton(user::MouseButton::Right, down, 0); break;
    case Button4:
      if (down) user::injectMouseWheel(WHEEL_DELTA, 0);
      break;
    case Button5:
      if (down) user::injectMouseWheel(-WHEEL_DELTA, 0);
      break;
    default: break;
  }
}

// A move or resize made from outside (the window manager, another client): the window follows. The manager reports
// a move as a synthetic event in root coordinates; a real event gives the place in the parent, which a reparenting
// manager's frame makes unlike the screen's, so that place is asked of the server.
void configuredFromOutside(Connection &c, const XConfigureEvent &e) {
  const HWND hwnd = windowOfX(e.window);
  if (!hwnd || IsIconic(hwnd)) return;
  int x = e.x, y = e.y;
  ::Window child;
  if (!e.send_event && !XTranslateCoordinates(c.display, e.window, c.root, 0, 0, &x, &y, &child)) return;
  if (placedFromOutside(e.window, e.serial, RECT{x, y, x + e.width, y + e.height}))
    SetWindowPos(hwnd, nullptr, x, y, e.width, e.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window manager or another client gave a window the keyboard focus: it becomes the active window. A window
// disabled under a modal box hands it to the box, as a click on it would.
void focusCame(const XFocusChangeEvent &e) {
  if (!focusFromElsewhere(e.serial) || e.mode != NotifyNormal) return;
  HWND hwnd = windowOfX(e.window);
  if (hwnd && !IsWindowEnabled(hwnd)) hwnd = GetLastActivePopup(hwnd);
  if (hwnd && IsWindowEnabled(hwnd) && GetActiveWindow() != hwnd) SetActiveWindow(hwnd);
}

// The keyboard focus left one of the windows: when it went to another client (or to no window), the program is in
// the background now, and its active window goes inactive. A move to another window of the program is no such
// loss, whether the program made it or the window manager did.
void focusLeft(Connection &c, const XFocusChangeEvent &e) {
  if (e.mode == NotifyGrab || e.mode == NotifyUngrab || e.detail == NotifyPointer || e.detail == NotifyInferior) return;
  if (!windowOfX(e.window)) return;
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(c.display, &focus, &revert);
  if (focus != None && focus != PointerRoot && windowOfX(focus)) return;
  if (GetActiveWindow()) SetActiveWindow(nullptr);
}

// The pointer left a window: when it went off the program's windows in one move, no motion of a window tells where
// it is now, so the crossing's own place does.
void pointerLeft(Connection &c, const XCrossingEvent &e) {
  if (e.mode != NotifyNormal) return;
  const POINT now = user::cursorPosition();
  if (now.x != e.x_root || now.y != e.y_root) pointerAt(c, e.x_root, e.y_root);
}

void handle(Connection &c, XEvent &e) {
  switch (e.type) {
    case Expose:
      shownOnScreen(e.xexpose.window, true);
      if (const HWND hwnd = windowOfX(e.xexpose.window))
        damage(hwnd, RECT{e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height});
      break;
    case MotionNotify:
      // Only the moves that follow at once are one: a move behind a press or a release of a button comes after it.
      while (XEventsQueued(c.display, QueuedAfterReading) > 0) {
        XEvent next;
        XPeekEvent(c.display, &next);
        if (next.type != MotionNotify || next.xmotion.window != e.xmotion.window) break;
        XNextEvent(c.display, &e);
      }
      pointerAt(c, e.xmotion.x_root, e.xmotion.y_root);
      break;
    case ButtonPress: button(c, e.xbutton, true); break;
    case ButtonRelease: button(c, e.xbutton, false); break;
    case KeyPress:
    case KeyRelease: handleKeyEvent(c, e); break;
    case MappingNotify: XRefreshKeyboardMapping(&e.xmapping); break;
    case ClientMessage:
      if (e.xclient.message_type != c.wmProtocols) break;
      if (static_cast<Atom>(e.xclient.data.l[0]) == c.wmDeleteWindow) {
        if (const HWND hwnd = windowOfX(e.xclient.window)) PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (static_cast<Atom>(e.xclient.data.l[0]) == c.netWmSyncRequest) {
        syncRequested(e.xclient.window, static_cast<unsigned long>(e.xclient.data.l[2]),
                      static_cast<unsigned long>(e.xclient.data.l[3]));
      }
      break;
    case MapNotify: restoredByManager(e.xmap.window); break;
    case UnmapNotify: shownOnScreen(e.xunmap.window, false); break;
    case ReparentNotify: framedByManager(e.xreparent.window, e.xreparent.parent != c.root); break;
    case ConfigureNotify: configuredFromOutside(c, e.xconfigure); break;
    case FocusIn: focusCame(e.xfocus); break;
    case FocusOut: focusLeft(c, e.xfocus); break;
    case LeaveNotify: pointerLeft(c, e.xcrossing); break;
    case PropertyNotify:
      if (e.xproperty.window == c.root && e.xproperty.atom == c.netWorkArea) readScreenArea(c);
      break;
    case SelectionRequest: answerSelectionRequest(c, e.xselectionrequest); break;
    default: break;
  }
}

}  // namespace

void handlePendingEvents() {
  Connection *c = connection(false);
  if (!c) return;
  while (XPending(c->display)) {
    XEvent e;
    XNextEvent(c->display, &e);
    handle(*c, e);
  }
}

}  // namespace wp::display
