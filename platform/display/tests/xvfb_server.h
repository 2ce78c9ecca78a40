// A virtual X server for the tests that show windows, and a second client that drives it as a person would.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace displaytest {

// An Xvfb on a display number it picks itself (1920x1080 unless asked otherwise, 24-bit), ended by stop() or the
// destructor.
class XvfbServer {
 public:
  explicit XvfbServer(std::string size = "1920x1080") : size_(std::move(size)) {}
  ~XvfbServer() { stop(); }
  // Starts the server and waits (at most 30 seconds: a loaded machine starts it slowly) until it accepts clients;
  // false when it does not.
  bool start();
  void stop();
  const std::string &name() const { return name_; }

 private:
  std::string size_;
  pid_t pid_ = -1;
  std::string name_;
};

// A window manager (openbox) on a display, so windows are framed, moved and stacked as on a desktop; ended by the
// destructor.
class WindowManager {
 public:
  ~WindowManager();
  // Starts it and waits (at most 20 seconds for each of its two signs) until it manages the screen and maps windows;
  // false when it does not.
  bool start(const std::string &display);

 private:
  pid_t pid_ = -1;
};

// A client of the test's own that clicks, types and looks at the screen through the XTEST extension.
// While it lives, X errors about windows that are gone are ignored: a window listed can be gone by the time it is
// asked about (a menu closing). Other errors go to the handler that was there.
class VanishedWindowsIgnored {
 public:
  explicit VanishedWindowsIgnored(Display *display);
  ~VanishedWindowsIgnored();
  VanishedWindowsIgnored(const VanishedWindowsIgnored &) = delete;
  VanishedWindowsIgnored &operator=(const VanishedWindowsIgnored &) = delete;

 private:
  Display *display_;
  XErrorHandler previous_ = nullptr;
};

class XDriver {
 public:
  explicit XDriver(const std::string &display);
  ~XDriver();
  bool ok() const { return display_ != nullptr; }
  Display *display() const { return display_; }
  void moveTo(int x, int y);
  void click(int x, int y);
  void press(int x, int y);
  void release();
  // Types text of letters, digits, spaces and the shifted characters of a US keyboard.
  void type(const std::string &text);
  void key(KeySym symbol);
  // Presses or releases a key by its code.
  void holdKey(KeyCode code, bool down);
  // Presses and releases a key by its code, with Shift held when `shifted`.
  void keyCode(KeyCode code, bool shifted = false);
  // Gives a key that has no symbols these (unshifted, shifted...); 0 when every key has some.
  KeyCode mapSpareKey(const std::vector<KeySym> &symbols);
  // Takes a key's symbols away again.
  void unmapKey(KeyCode code);
  // The number of mapped children of the root window (override-redirect ones when `overrideRedirect`).
  int mappedWindows(bool overrideRedirect);
  // Waits (at most ms: a busy machine maps slowly) until mappedWindows(overrideRedirect) reaches `count`.
  bool waitForMapped(bool overrideRedirect, int count, int ms = 20000);
  // The colour 0x00RRGGBB of every pixel of a screen rectangle, row by row.
  bool screenshot(int x, int y, int width, int height, std::vector<unsigned> &pixels);

 private:
  Display *display_ = nullptr;
};

}  // namespace displaytest
