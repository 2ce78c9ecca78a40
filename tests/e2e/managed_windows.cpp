// gtest first: the X headers define names (None, Bool) that its own headers use.
#include <gtest/gtest.h>

#include "managed_windows.h"

#include <X11/Xatom.h>
#include <X11/extensions/sync.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "program_run.h"

// Lets tests observe a window manager's display from outside the program and talk to that program
// over DDE. The window lookups start from the root window's stacking list and then match on title
// or handle, each call taking a fresh snapshot. Changes in state are awaited by polling, and
// WaitDrawn builds on that with the SYNC counter handshake to learn when a window has answered.
// Execute and Request each open a conversation of their own and close it before returning.
std::vector<::Window> ManagedWindows(Display *d) {
  std::vector<::Window> list;
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char *data = nullptr;
  const Atom stacking = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False);
  // The length is counted in 32-bit units, so at most 1024 windows are read. Xlib hands back
  // format 32 items as longs, even where a long has 64 bits, hence the cast below.
  if (XGetWindowProperty(d, DefaultRootWindow(d), stacking, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 32)
    for (unsigned long i = 0; i < count; ++i) list.push_back(reinterpret_cast<const unsigned long *>(data)[i]);
  if (data) XFree(data);
  return list;  // bottom to top
}

// Empty when the property is absent. The limit of 256 units cuts a title after 1024 bytes.
std::string Title(Display *d, ::Window w) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char *data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data)
    title.assign(reinterpret_cast<const char *>(data), count);
  if (data) XFree(data);
  return title;
}

std::string ManagedTitles(Display *d) {
  std::string titles, named;
  for (::Window w : ManagedWindows(d)) titles += (titles.empty() ? "\"" : ", \"") + Title(d, w) + "\"";
  // The named windows anywhere on the display, managed or not, and whether each is shown.
  std::vector<::Window> pending{DefaultRootWindow(d)};
  // Depth-first walk with an explicit stack; windows without a title are left out, but their
  // children are still visited.
  while (!pending.empty()) {
    const ::Window w = pending.back();
    pending.pop_back();
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) continue;
    for (unsigned i = 0; i < count; ++i) pending.push_back(children[i]);
    if (children) XFree(children);
    // IsViewable needs every ancestor mapped too, so a mapped window inside an unmapped parent is
    // listed as hidden.
    XWindowAttributes a{};
    if (const std::string title = Title(d, w); !title.empty() && XGetWindowAttributes(d, w, &a))
      named += (named.empty() ? "\"" : ", \"") + title + (a.map_state == IsViewable ? "\" shown" : "\" hidden");
  }
  return "managed windows: [" + titles + "]; named windows: [" + named + "]";
}

::Window FindManaged(Display *d, const std::string &prefix) {
  // The search runs from the bottom of the stack, so the lowest of several matches is returned,
  // and 0 when none matches.
  for (::Window w : ManagedWindows(d))
    if (Title(d, w).rfind(prefix, 0) == 0) return w;
  return 0;
}

// The position in the attributes is relative to the parent, which may be a window manager's frame,
// so the origin is translated to the root instead. A 300 by 200 window at 100,50 gives {100, 50,
// 400, 250}; a failed query gives an empty rectangle.
RECT ScreenRect(Display *d, ::Window w) {
  XWindowAttributes a{};
  int x = 0, y = 0;
  ::Window child;
  if (!XGetWindowAttributes(d, w, &a) || !XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child))
    return RECT{};
  return RECT{x, y, x + a.width, y + a.height};
}

// True when w or a descendant of it has the focus: the loop climbs from the focus window through
// its parents.
bool KeyboardIn(Display *d, ::Window w) {
  ::Window focus = 0, root = 0, parent = 0, *children = nullptr;
  int revert = 0;
  unsigned count = 0;
  XGetInputFocus(d, &focus, &revert);
  while (focus != 0 && focus != PointerRoot && focus != w && XQueryTree(d, focus, &root, &parent, &children, &count)) {
    if (children != nullptr) XFree(children);
    // Below the root the climb ends with 0, which matches no real window.
    focus = parent == root ? 0 : parent;
  }
  return focus == w;
}

// Polls the condition the X server's state gives (no event announces it) until it holds or the deadline passes.
bool WaitFor(const std::function<bool()> &done, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // The condition is tested before the deadline, so it is tried at least once even with ms 0, and
  // once more after the last sleep.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

namespace {

// The window's sync counter (_NET_WM_SYNC_REQUEST_COUNTER); 0 when it has none.
XSyncCounter SyncCounter(Display *d, ::Window w) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char *data = nullptr;
  XSyncCounter counter = 0;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_SYNC_REQUEST_COUNTER", False), 0, 1, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32 && count == 1)
    counter = static_cast<XSyncCounter>(*reinterpret_cast<const unsigned long *>(data));
  if (data) XFree(data);
  return counter;
}

uint64_t CounterValue(Display *d, XSyncCounter counter) {
  XSyncValue value;
  if (!XSyncQueryCounter(d, counter, &value)) return 0;
  // The high half is signed, so it passes through uint32_t to avoid sign extension: high 1 and low
  // 5 give 4294967301.
  return (static_cast<uint64_t>(static_cast<uint32_t>(XSyncValueHigh32(value))) << 32) | XSyncValueLow32(value);
}

}  // namespace

// Missing SYNC support or a missing counter fails the test here; a timeout only returns false.
// Both waits get the full ms, so the call can take about twice that.
bool WaitDrawn(Display *d, ::Window w, int ms) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XSyncQueryExtension(d, &event, &error) || !XSyncInitialize(d, &major, &minor)) {
    ADD_FAILURE() << "the display has no SYNC extension";
    return false;
  }
  const XSyncCounter counter = SyncCounter(d, w);
  if (counter == 0) {
    ADD_FAILURE() << "window 0x" << std::hex << w << " has no sync counter";
    return false;
  }
  if (!WaitFor(
          [&] {
            XWindowAttributes a{};
            return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
          },
          ms))
    return false;
  // Far past any value a window manager has asked for meanwhile, so only the answer to this request reaches it.
  const uint64_t wanted = CounterValue(d, counter) + (uint64_t{1} << 20);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "_NET_WM_SYNC_REQUEST", False));
  e.xclient.data.l[1] = CurrentTime;
  // The value travels as low and high halves: a counter at 10 asks for 1048586, sent as 1048586
  // and 0.
  e.xclient.data.l[2] = static_cast<long>(wanted & 0xFFFFFFFFu);
  e.xclient.data.l[3] = static_cast<long>(wanted >> 32);
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(d, w, False, NoEventMask, &e);
  XSync(d, False);
  return WaitFor([&] { return CounterValue(d, counter) >= wanted; }, ms);
}

// Returns the wait status of system(), so exit code 1 reads as 256 on Linux. The shell applies
// DISPLAY to the first simple command only.
int OnDisplay(const std::string &display, const std::string &command) {
  return std::system(("DISPLAY=" + display + " " + command).c_str());
}

int Metric(int index) {
  // The initialiser runs once, making the first query here under WINPORT_HEADLESS; the variable is
  // then removed, so programs started later do not inherit it.
  static const bool settled = [] {
    setenv("WINPORT_HEADLESS", "1", 1);
    GetSystemMetrics(SM_CXSCREEN);
    unsetenv("WINPORT_HEADLESS");
    return true;
  }();
  return settled ? GetSystemMetrics(index) : 0;
}

::Window OtherManaged(Display *d, ::Window frame) {
  // The lowest other window in the stack, or 0 when frame is the only one.
  for (::Window w : ManagedWindows(d))
    if (w != frame) return w;
  return 0;
}

void Execute(const std::string &text) {
  DdeClient client;
  HCONV conversation = client.Connect("Doc<1>");
  // A fatal assertion leaves only this function; the caller carries on.
  ASSERT_NE(conversation, nullptr);
  // The size includes the terminating null. The result is not checked, so a refused command does
  // not fail the test.
  DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>(text.c_str())), static_cast<DWORD>(text.size() + 1),
                       conversation, nullptr, CF_TEXT, XTYP_EXECUTE, 10000, nullptr);
  DdeDisconnect(conversation);
}

std::string Request(const char *topic, const char *item_name) {
  DdeClient client;
  HCONV conversation = client.Connect(topic);
  if (conversation == nullptr) return "";
  HSZ item = DdeCreateStringHandleA(client.instance(), item_name, CP_WINANSI);
  HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST, 10000, nullptr);
  std::string text;
  if (data != nullptr) {
    // The first call, without a buffer, yields the size; the second copies the data.
    text.resize(DdeGetData(data, nullptr, 0, 0));
    DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()), 0);
    DdeFreeDataHandle(data);
  }
  DdeDisconnect(conversation);
  // Going through c_str() cuts the text at its first null: "42" sent as three bytes returns two
  // characters. A failed connection or request gives an empty string as well.
  return text.c_str();
}
