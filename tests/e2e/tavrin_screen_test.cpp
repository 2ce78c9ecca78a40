// The calculator and the plotter on one desktop (an X server run by a window manager): the calculator started in the
// folder of the example chain, as the README says, shows that chain; Ctrl-R works it out and plots it in a plotter
// the client library starts, whose window then stands beside the calculator's, not over it, wherever the calculator
// stands; a chain of 200 stages is plotted without a box.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

bool Overlap(const RECT &a, const RECT &b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

std::string Text(const RECT &r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The calculator started on a desktop in a folder of its own holding the chain given as data.txt, as the README
// says; the plotter it starts is stopped at the end.
class TavrinScreenTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(RegisterPlotterCommand()); }
  void TearDown() override {
    if (calculator_.hProcess == nullptr) return;
    // The calculator goes first: a calculator still plotting would start a new plotter once this one has gone.
    EXPECT_EQ(ProgramRun::WaitExit(calculator_, 0), -1) << "the calculator ended by itself";
    StopRunningPlotter();
    CloseHandle(calculator_.hProcess);
    CloseHandle(calculator_.hThread);
  }

  // Starts the calculator on the chain; its window once it shows the chain and has the keyboard.
  void Start(const std::string &chain) {
    ASSERT_TRUE(xvfb_.start());
    ASSERT_TRUE(manager_.start(xvfb_.name()));
    const std::string folder = run_.home() + "/chain";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/data.txt") << chain;
    char here[4096] = "";
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    setenv("DISPLAY", xvfb_.name().c_str(), 1);
    const bool started = run_.Start(calculator_, true, TAVRIN);
    unsetenv("DISPLAY");
    ASSERT_EQ(chdir(here), 0);
    ASSERT_TRUE(started);
    driver_ = std::make_unique<displaytest::XDriver>(xvfb_.name());
    ASSERT_TRUE(driver_->ok());
    d_ = driver_->display();
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    ASSERT_TRUE(WaitFor([&] { return (table_ = FindManaged(d_, "Zintuvar - 2.4 - data.txt")) != 0; }, kLimit))
        << ManagedTitles(d_);
    ASSERT_TRUE(WaitFor([&] { return KeyboardIn(d_, table_); }, kLimit)) << "the calculator never had the keyboard";
  }
  // Ctrl-R: the chain worked out and plotted; the plotter's frame once it shows.
  ::Window Run() {
    const KeyCode control = XKeysymToKeycode(d_, XK_Control_L);
    driver_->holdKey(control, true);
    driver_->key(XK_r);
    driver_->holdKey(control, false);
    ::Window plotter = 0;
    EXPECT_TRUE(WaitFor([&] { return (plotter = FindManaged(d_, "Korvex Ondo")) != 0; }, kLimit)) << ManagedTitles(d_);
    return plotter;
  }

  ProgramRun run_;
  displaytest::XvfbServer xvfb_;
  displaytest::WindowManager manager_;
  PROCESS_INFORMATION calculator_{};
  std::unique_ptr<displaytest::XDriver> driver_;
  Display *d_ = nullptr;
  ::Window table_ = 0;
};

std::string ExampleChain() {
  std::ifstream in(EXAMPLE_CHAIN);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(TavrinScreenTest, RunPlotsTheExampleChainBesideTheCalculator) {
  Start(ExampleChain());
  if (HasFatalFailure()) return;
  const ::Window plotter = Run();
  ASSERT_NE(plotter, 0u);
  // The plotter's window moved where the calculator placed it: right of the calculator's window.
  EXPECT_TRUE(WaitFor([&] { return FramedRect(d_, plotter).left >= FramedRect(d_, table_).right; }, kLimit))
      << "the plotter's window was never placed right of the calculator's: the plotter at "
      << Text(FramedRect(d_, plotter)) << ", the calculator at " << Text(FramedRect(d_, table_)) << "; "
      << ManagedTitles(d_);
}

// The calculator moved right from the screen's left edge before Ctrl-R: the plotter's window stands on the side
// with more room, and covers no part of the calculator's.
class TavrinMovedTest : public TavrinScreenTest, public testing::WithParamInterface<int> {};

TEST_P(TavrinMovedTest, RunPutsThePlotterBesideTheCalculatorWhereverItStands) {
  Start(ExampleChain());
  if (HasFatalFailure()) return;
  const int x = GetParam();
  char command[64];
  std::snprintf(command, sizeof command, "xdotool windowmove 0x%lx %d 0", table_, x);
  ASSERT_EQ(OnDisplay(xvfb_.name(), command), 0);
  ASSERT_TRUE(WaitFor([&] { return FramedRect(d_, table_).left >= x - 20; }, kLimit)) << Text(FramedRect(d_, table_));
  // The calculator reads its place when it runs: the move has reached it once it draws after the move.
  ASSERT_TRUE(WaitFor([&] { return KeyboardIn(d_, table_); }, kLimit));
  const ::Window plotter = Run();
  ASSERT_NE(plotter, 0u);
  const auto placed = [&] {
    const RECT p = FramedRect(d_, plotter);
    return p.right - p.left >= DisplayWidth(d_, DefaultScreen(d_)) / 4 - 40 && !Overlap(p, FramedRect(d_, table_));
  };
  EXPECT_TRUE(WaitFor(placed, kLimit)) << "the plotter at " << Text(FramedRect(d_, plotter))
                                       << " covers the calculator at " << Text(FramedRect(d_, table_));
}

INSTANTIATE_TEST_SUITE_P(Places, TavrinMovedTest, testing::Values(500, 900));

// A chain of 200 stages (three of them active), Ctrl-R: the four result curves and the three working points are
// plotted, and no box of either program stands on the screen once the plotter has taken all in.
TEST_F(TavrinScreenTest, AChainOf200StagesIsPlottedWithoutABox) {
  std::string chain = "-30\t2.4\n";
  for (int i = 0; i < 200; ++i)
    chain += i % 70 == 1 ? "Amp " + std::to_string(i) + "\tAmplifier\t10\t1\t-8\t10\t\n"
                         : "Pad " + std::to_string(i) + "\tLoss\t-0.01\t\t\t\t\n";
  Start(chain);
  if (HasFatalFailure()) return;
  const ::Window plotter = Run();
  ASSERT_NE(plotter, 0u);
  EXPECT_TRUE(WaitFor([] { return Request("System", "NumUsedDocuments") == "7"; }, kLimit))
      << Request("System", "NumUsedDocuments") << " documents";
  ASSERT_TRUE(WaitDrawn(d_, plotter));
  std::vector<std::string> others;
  for (::Window w : ManagedWindows(d_))
    if (w != plotter && w != table_) others.push_back(Title(d_, w) + " at " + Text(ScreenRect(d_, w)));
  EXPECT_TRUE(others.empty()) << "boxes: " << testing::PrintToString(others);
}
