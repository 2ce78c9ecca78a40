// The virtual X server and the driving client of the display tests.
#include "xvfb_server.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace displaytest {

// Runs Xvfb in a child and reads the display number it reports through a pipe: "99" and a newline
// make name_ ":99". On a time-out or an early exit of the child, stop() reaps it before false is
// returned.
bool XvfbServer::start() {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return false;
  const std::string screen = size_ + "x24";
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test killed on its time-out takes its server with it
    dup2(ready[1], 3);                 // -displayfd writes the display number there once clients can connect
    const char *const argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
    execvp("Xvfb", const_cast<char *const *>(argv));
    _exit(127);
  }
  // The parent must drop its own write end; otherwise read() would not see end of file when Xvfb
  // exits early, and the loop would sit out the whole 30 seconds.
  close(ready[1]);
  std::string number;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The number can arrive in pieces, so only the newline proves it complete. The time left is
  // recomputed on each pass, which keeps one deadline for all reads; a failed fork skips the loop.
  while (pid_ > 0 && number.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd p{ready[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[16];
    const ssize_t n = read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    stop();
    return false;
  }
  name_ = ":" + number.substr(0, number.find('\n'));
  return true;
}

// Polls for the exit without blocking so that a server ignoring SIGTERM can still be killed.
// Resetting pid_ to -1 makes a second call, such as the destructor's after an explicit stop, do
// nothing instead of signalling a pid that may be reused.
void XvfbServer::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  for (int i = 0; i < 100; ++i) {  // five seconds, then it is killed outright
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

namespace {

// The manager announces itself before its event loop runs, and a map request that reaches it meanwhile can wait
// unread until another event wakes it: a window of the test's own, mapped, must be given a WM_STATE, while each look
// wakes the manager with a change on the root window.
bool ManagesWindows(Display *d) {
  XSetWindowAttributes a{};
  // Selecting property events at creation, before the window is mapped, means the manager's
  // WM_STATE cannot be set unnoticed.
  a.event_mask = PropertyChangeMask;
  const ::Window probe = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWEventMask, &a);
  XMapWindow(d, probe);
  const Atom state = XInternAtom(d, "WM_STATE", False), nudge = XInternAtom(d, "WINPORT_TEST_NUDGE", False);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool managed = false;
  for (long i = 0; !managed && std::chrono::steady_clock::now() < deadline; ++i) {
    // Format 32 data is passed to Xlib as an array of long, whatever the size of long, hence the
    // type of i.
    XChangeProperty(d, DefaultRootWindow(d), nudge, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&i), 1);
    // poll() does not send Xlib's buffered requests, so the nudge has to be flushed before waiting
    // for an answer.
    XFlush(d);
    // The WM_STATE the manager sets on the probe; a beat without it wakes the manager again.
    pollfd connection{ConnectionNumber(d), POLLIN, 0};
    // XPending comes first because events already read into Xlib's queue no longer make the socket
    // readable; poll alone could wait with the answer at hand.
    if (XPending(d) == 0 && poll(&connection, 1, 50) <= 0) continue;
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      managed = managed || (e.type == PropertyNotify && e.xproperty.window == probe && e.xproperty.atom == state &&
                            e.xproperty.state == PropertyNewValue);
    }
  }
  XDeleteProperty(d, DefaultRootWindow(d), nudge);
  XDestroyWindow(d, probe);
  XSync(d, False);
  return managed;
}

}  // namespace

// Waits first for the manager's announcement on the root window, then for proof that it handles a
// new window. On failure after the fork pid_ stays set, so the destructor still ends the child.
bool WindowManager::start(const std::string &name) {
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Set after the fork, so the test process keeps its own DISPLAY.
    setenv("DISPLAY", name.c_str(), 1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    const char *const argv[] = {"openbox", "--sm-disable", nullptr};
    execvp("openbox", const_cast<char *const *>(argv));
    _exit(127);
  }
  if (pid_ < 0) return false;
  Display *d = XOpenDisplay(name.c_str());
  if (!d) return false;
  // A manager announces itself with the supporting-check window on the root.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  bool managing = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!managing && std::chrono::steady_clock::now() < deadline) {
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    // A missing property also returns Success, but with no items, so the count decides.
    managing = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                                  &after, &data) == Success &&
               count == 1;
    if (data) XFree(data);
    if (!managing) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const bool ready = managing && ManagesWindows(d);
  XCloseDisplay(d);
  return ready;
}

WindowManager::~WindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

namespace {

// An X error handler receives no user data, so the handler to pass other errors to is kept in a
// global.
XErrorHandler g_OtherErrors = nullptr;

int IgnoreVanishedWindows(Display *display, XErrorEvent *error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  return g_OtherErrors != nullptr ? g_OtherErrors(display, error) : 0;
}

}  // namespace

VanishedWindowsIgnored::VanishedWindowsIgnored(Display *display) : display_(display) {
  // X errors arrive some time after the request that caused them. Syncing before the switch
  // delivers those of earlier requests to the previous handler.
  XSync(display_, False);
  previous_ = XSetErrorHandler(IgnoreVanishedWindows);
  g_OtherErrors = previous_;
}

VanishedWindowsIgnored::~VanishedWindowsIgnored() {
  // Collects the errors of requests made during the guard's life while they are still being
  // ignored.
  XSync(display_, False);
  XSetErrorHandler(previous_);
}

// Without the XTEST extension the connection is closed again and ok() is false, just as when the
// display cannot be opened. The input methods use display_ unchecked, so ok() must be tested
// first.
XDriver::XDriver(const std::string &name) {
  display_ = XOpenDisplay(name.c_str());
  int event, error, major, minor;
  if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XDriver::~XDriver() {
  if (display_) XCloseDisplay(display_);
}

void XDriver::moveTo(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSync(display_, False);
}

// A faked button event carries no position and acts where the pointer is, so the move has to come
// first.
void XDriver::press(int x, int y) {
  moveTo(x, y);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XSync(display_, False);
}

void XDriver::release() {
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XDriver::click(int x, int y) {
  press(x, y);
  release();
}

void XDriver::key(KeySym symbol) { keyCode(XKeysymToKeycode(display_, symbol)); }

void XDriver::holdKey(KeyCode code, bool down) {
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  XSync(display_, False);
}

// Shift goes down before the key and up after it, so the key's press and release both carry the
// modifier.
void XDriver::keyCode(KeyCode code, bool shifted) {
  const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
  if (shifted) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shifted) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
  XSync(display_, False);
}

// The two strings pair up by index: ':' is at 16 in kShifted and ';' at 16 in kPlain, so ':' is
// typed as Shift with ';'. 'A' becomes Shift with 'a'.
void XDriver::type(const std::string &text) {
  constexpr const char *kShifted = "~!@#$%^&*()_+{}|:\"<>?";
  constexpr const char *kPlain = "`1234567890-=[]\\;',./";
  for (char c : text) {
    bool shift = c >= 'A' && c <= 'Z';
    char base = shift ? static_cast<char>(c - 'A' + 'a') : c;
    // strchr also finds the terminating zero, so a null character in the text is excluded by
    // testing c.
    if (const char *at = std::strchr(kShifted, c); at && c) {
      shift = true;
      base = kPlain[at - kShifted];
    }
    // The keysyms of printable ASCII characters equal their character codes.
    const KeySym symbol = base == ' ' ? XK_space : static_cast<KeySym>(static_cast<unsigned char>(base));
    keyCode(XKeysymToKeycode(display_, symbol), shift);
  }
}

// Searches from the highest code down. The map holds perCode symbols for each code: with first 8
// and perCode 7, code 10 owns entries 14 to 20. Zero can mean "none" because X keycodes start at
// 8.
KeyCode XDriver::mapSpareKey(const std::vector<KeySym> &symbols) {
  int first, last, perCode;
  XDisplayKeycodes(display_, &first, &last);
  KeySym *map = XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perCode);
  if (!map) return 0;
  KeyCode spare = 0;
  for (int code = last; code >= first && !spare; --code) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
    if (empty) spare = static_cast<KeyCode>(code);
  }
  XFree(map);
  if (!spare) return 0;
  XChangeKeyboardMapping(display_, spare, static_cast<int>(symbols.size()), const_cast<KeySym *>(symbols.data()), 1);
  XSync(display_, False);
  return spare;
}

void XDriver::unmapKey(KeyCode code) {
  KeySym none = NoSymbol;
  XChangeKeyboardMapping(display_, code, 1, &none, 1);
  XSync(display_, False);
}

// A child that vanishes between the listing and the query makes XGetWindowAttributes fail and is
// left uncounted; the guard keeps that error from reaching the usual handler.
int XDriver::mappedWindows(bool overrideRedirect) {
  const VanishedWindowsIgnored ignored(display_);
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  int mapped = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
        (a.override_redirect != 0) == overrideRedirect)
      ++mapped;
  }
  if (children) XFree(children);
  return mapped;
}

// Looks at least once, even with ms 0; ms 40 gives three looks. The count must match exactly, so
// more windows than asked for do not end the wait.
bool XDriver::waitForMapped(bool overrideRedirect, int count, int ms) {
  for (int waited = 0; waited <= ms; waited += 20) {
    if (mappedWindows(overrideRedirect) == count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Stores row by row: at width 100, row 2 and column 5 land at index 205. The mask drops whatever
// lies above the 24 colour bits. If no image is obtained, pixels is left untouched.
bool XDriver::screenshot(int x, int y, int width, int height, std::vector<unsigned> &pixels) {
  XImage *image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return false;
  pixels.resize(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      pixels[static_cast<size_t>(row) * width + col] = static_cast<unsigned>(XGetPixel(image, col, row) & 0xFFFFFF);
  XDestroyImage(image);
  return true;
}

}  // namespace displaytest
