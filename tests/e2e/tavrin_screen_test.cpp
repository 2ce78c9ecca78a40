// The calculator and the plotter on one desktop (an X server run by a window manager): the calculator started in the
// folder of the example chain, as the README says, shows that chain; Ctrl-R works it out and plots it in a plotter
// the client library starts, whose window then stands beside the calculator's, not over it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "managed_windows.h"
#include "program_run.h"
#include "xvfb_server.h"

namespace {

constexpr DWORD kLimit = 30000;

// The window's place on the screen with the frame the manager puts around it.
RECT FramedRect(Display *d, ::Window w) {
  RECT r = ScreenRect(d, w);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 4) {
    const long *extents = reinterpret_cast<const long *>(data);  // left, right, top, bottom
    const auto edge = [](LONG at, long by) { return static_cast<LONG>(at + by); };
    r = RECT{edge(r.left, -extents[0]), edge(r.top, -extents[2]), edge(r.right, extents[1]),
             edge(r.bottom, extents[3])};
  }
  if (data != nullptr) XFree(data);
  return r;
}

std::string Text(const RECT &r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace

TEST(TavrinScreenTest, RunPlotsTheExampleChainBesideTheCalculator) {
  ProgramRun run;
  ASSERT_TRUE(RegisterPlotterCommand());
  displaytest::XvfbServer xvfb;
  displaytest::WindowManager manager;
  ASSERT_TRUE(xvfb.start());
  ASSERT_TRUE(manager.start(xvfb.name()));
  // The example chain in a folder of its own, where the calculator starts.
  const std::string folder = run.home() + "/chain";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(EXAMPLE_CHAIN, folder + "/data.txt");
  char here[4096] = "";
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  setenv("DISPLAY", xvfb.name().c_str(), 1);
  PROCESS_INFORMATION calculator{};
  const bool started = run.Start(calculator, true, TAVRIN);
  unsetenv("DISPLAY");
  ASSERT_EQ(chdir(here), 0);
  ASSERT_TRUE(started);

  displaytest::XDriver driver(xvfb.name());
  ASSERT_TRUE(driver.ok());
  Display *d = driver.display();
  XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
  // The example chain opened: its name in the title.
  ::Window table = 0;
  EXPECT_TRUE(WaitFor([&] { return (table = FindManaged(d, "Zintuvar - 2.4 - data.txt")) != 0; }, kLimit))
      << ManagedTitles(d);
  if (table != 0) {
    ASSERT_TRUE(WaitFor([&] { return KeyboardIn(d, table); }, kLimit)) << "the calculator never had the keyboard";
    const KeyCode control = XKeysymToKeycode(d, XK_Control_L);
    driver.holdKey(control, true);
    driver.key(XK_r);
    driver.holdKey(control, false);
    ::Window plotter = 0;
    EXPECT_TRUE(WaitFor([&] { return (plotter = FindManaged(d, "Korvex Ondo")) != 0; }, kLimit)) << ManagedTitles(d);
    if (plotter != 0) {
      // The plotter's window moved where the calculator placed it: right of the calculator's window.
      EXPECT_TRUE(WaitFor([&] { return FramedRect(d, plotter).left >= FramedRect(d, table).right; }, kLimit))
          << "the plotter's window was never placed right of the calculator's: the plotter at "
          << Text(FramedRect(d, plotter)) << ", the calculator at " << Text(FramedRect(d, table)) << "; "
          << ManagedTitles(d);
    }
  }
  // The calculator goes first: a calculator still plotting would start a new plotter once this one has gone.
  EXPECT_EQ(ProgramRun::WaitExit(calculator, 0), -1) << "the calculator ended by itself";
  StopRunningPlotter();
  CloseHandle(calculator.hProcess);
  CloseHandle(calculator.hThread);
}
