// The screen a program lays out on is the X screen, less the work area's panels; headless runs keep their fixed
// screen. Each run is a program of its own, as the choice is made once per process.
#include <X11/Xatom.h>

#include <string>

#include "display_fixture.h"

namespace displaytest {
namespace {

using ScreenTest = DisplayTest;

// Announces a work area (x, y, width, height) on a display's root window, as a window manager does.
void announceWorkArea(Display *d, const long (&area)[4]) {
  XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(area), 4);
  XSync(d, False);
}

TEST_F(ScreenTest, MetricsAndMaximiseFollowTheXScreen) {
  XvfbServer small("1280x800");
  ASSERT_TRUE(small.start());
  XDriver manager(small.name());
  ASSERT_TRUE(manager.ok());
  const std::string display = "-u WINPORT_HEADLESS DISPLAY=" + small.name();
  struct Case {
    std::string what, environment;
    bool panel;  // a 24-pixel panel at the top
    const char *expected;
  };
  const Case cases[] = {
      {"headless", display + " WINPORT_HEADLESS=1", false,
       "screen=1920x1080 work=0,0,1920,1080 maximized=1928x1088 window=-4,-4,1924,1084\n"},
      {"whole screen", display, false, "screen=1280x800 work=0,0,1280,800 maximized=1288x808 window=-4,-4,1284,804\n"},
      {"panel", display, true, "screen=1280x800 work=0,24,1280,800 maximized=1288x784 window=-4,20,1284,804\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.panel) announceWorkArea(manager.display(), {0, 24, 1280, 776});
    EXPECT_EQ(runProgram(SCREEN_HELPER_PATH, c.environment, ""), c.expected);
  }
}

TEST_F(ScreenTest, WorkAreaFollowsTheWindowManager) {
  makeFrame();  // the display is open
  announceWorkArea(driver_->display(), {100, 0, 1820, 1040});
  const auto workArea = [] {
    RECT r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
  };
  EXPECT_TRUE(usertest::pumpUntil([&] { return workArea().left == 100; }));
  EXPECT_EQ(workArea().right, 1920);
  EXPECT_EQ(workArea().bottom, 1040);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  ShowWindow(frame_, SW_MAXIMIZE);
  RECT r;
  GetWindowRect(frame_, &r);
  EXPECT_EQ(r.left, 100 - GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(r.bottom, 1040 + GetSystemMetrics(SM_CYFRAME));
  // Without an announced area the whole screen is the work area again.
  XDeleteProperty(driver_->display(), DefaultRootWindow(driver_->display()),
                  XInternAtom(driver_->display(), "_NET_WORKAREA", False));
  XSync(driver_->display(), False);
  EXPECT_TRUE(usertest::pumpUntil([&] { return workArea().left == 0; }));
  EXPECT_EQ(workArea().bottom, 1080);
}

}  // namespace
}  // namespace displaytest
