// The fixture of the tests that show windows: one Xvfb for the test program, started by the first test, a driving
// client, and a frame window with a menu, an MDI client and a document window that records what it receives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "user/tests/user_fixture.h"
#include "xvfb_server.h"

namespace displaytest {

class DisplayTest : public usertest::UserTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the frame (menu, MDI client) and one document window, shows them and lets them reach the screen.
  void makeFrame();
  // Dispatches what is waiting, lets the presenter copy, and waits until the server has drawn it.
  void settle();
  // The pixels of a top-level window on the screen that differ from its surface; -1 when either cannot be read.
  int mismatchedPixels(HWND top);
  // The colour of a screen pixel (0x00RRGGBB), or 0xFFFFFFFF.
  unsigned screenPixel(int x, int y);
  // Settles, then waits until the screen shows the top-level window where it stands and as its surface holds it
  // (the window manager and the server work in their own time, slowly on a busy machine); the pixels that still
  // differ after twenty seconds.
  int shownMismatch(HWND top);
  // Settles, then waits until a screen pixel has the colour; the colour it has then, or after twenty seconds.
  unsigned screenPixelOnce(int x, int y, unsigned colour);

  // One server for the whole test program: the display connection, once open, stays with it.
  static XvfbServer &server();
  std::unique_ptr<XDriver> driver_;
  HWND frame_ = nullptr;
  HWND client_ = nullptr;
  HWND document_ = nullptr;
};

// Runs a program (at most 60 seconds: it is ended then) with changes to the environment (env's arguments); what it
// printed.
std::string runProgram(const std::string &path, const std::string &environment, const std::string &arguments);

// What the document window received.
struct DocumentLog {
  std::vector<POINT> clicks;
  std::string typed;
  COLORREF fill = RGB(255, 0, 0);
};
DocumentLog &documentLog();

}  // namespace displaytest
