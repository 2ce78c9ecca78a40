// korvexondo on an X display run by a window manager (openbox), driven from outside as a person and other programs
// drive it: the manager resizes and moves the frame, the caption's buttons maximise, restore and close, a message box
// stands over its owner, and a copied picture is read by another X client.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"
#include "screen_plot.h"
#include "xvfb_server.h"

namespace {

std::vector<::Window> ManagedWindows(Display *d) {
  std::vector<::Window> list;
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char *data = nullptr;
  const Atom stacking = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False);
  if (XGetWindowProperty(d, DefaultRootWindow(d), stacking, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 32)
    for (unsigned long i = 0; i < count; ++i) list.push_back(reinterpret_cast<const unsigned long *>(data)[i]);
  if (data) XFree(data);
  return list;  // bottom to top
}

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

// The managed window whose title begins with `prefix`; 0 when none does.
::Window FindManaged(Display *d, const std::string &prefix) {
  for (::Window w : ManagedWindows(d))
    if (Title(d, w).rfind(prefix, 0) == 0) return w;
  return 0;
}

// The window's place and size on the screen.
RECT ScreenRect(Display *d, ::Window w) {
  XWindowAttributes a{};
  int x = 0, y = 0;
  ::Window child;
  if (!XGetWindowAttributes(d, w, &a) || !XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child))
    return RECT{};
  return RECT{x, y, x + a.width, y + a.height};
}

bool WaitFor(const std::function<bool()> &done, int ms = 5000) {
  for (int waited = 0; waited <= ms; waited += 20) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Runs a command of another X client on the display.
int OnDisplay(const std::string &display, const std::string &command) {
  return std::system(("DISPLAY=" + display + " " + command).c_str());
}

std::string Hex(::Window w) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", w);
  return text;
}

// A system metric of the layer, taken headless: this process never opens the display, whose end would end it.
int Metric(int index) {
  static const bool settled = [] {
    setenv("WINPORT_HEADLESS", "1", 1);
    GetSystemMetrics(SM_CXSCREEN);
    unsetenv("WINPORT_HEADLESS");
    return true;
  }();
  return settled ? GetSystemMetrics(index) : 0;
}

// The middle of a caption button of a framed top-level window of the layer: 0 the close box, 1 the maximise
// button (counted from the right).
POINT CaptionButton(const RECT &window, int from_right) {
  const int frame = Metric(SM_CXFRAME), size = Metric(SM_CXSIZE) - 2;
  const int right = window.right - frame - 2 - from_right * (size + 2);
  return POINT{right - size / 2, window.top + frame + Metric(SM_CYCAPTION) / 2};
}

class WindowManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    Metric(SM_CXFRAME);
    ShowPlot(run_, xvfb_, program_, &manager_);
    if (HasFatalFailure()) return;
    driver_ = std::make_unique<displaytest::XDriver>(xvfb_.name());
    ASSERT_TRUE(driver_->ok());
    d_ = driver_->display();
    // Windows come and go between a tree query and a look at each one: such a look fails, it does not end the test.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    // The program's start-up and the manager's framing can take long on a loaded machine.
    ASSERT_TRUE(WaitFor([&] { return (frame_ = FindManaged(d_, "Korvex Ondo")) != 0; }, 30000));
    Sleep(500);
  }
  void TearDown() override {
    driver_.reset();
    if (program_.hProcess == nullptr) return;
    PostMessageA(FindWindowA("KORVEXONDO", nullptr), WM_CLOSE, 0, 0);
    if (ProgramRun::WaitExit(program_, kScreenLimit) != 0) ADD_FAILURE() << "korvexondo did not end with 0";
    CloseHandle(program_.hProcess);
    CloseHandle(program_.hThread);
  }

  // The width of the plot's frame on the screen inside the frame window.
  int PlotWidth() {
    const RECT r = ScreenRect(d_, frame_);
    std::vector<unsigned> pixels;
    if (!driver_->screenshot(r.left, r.top, r.right - r.left, r.bottom - r.top, pixels)) return -1;
    const RECT plot = PlotFrame(pixels, r.right - r.left, r.bottom - r.top);
    return plot.right - plot.left;
  }

  bool WaitForRect(const std::function<bool(const RECT &)> &wanted) {
    return WaitFor([&] { return wanted(ScreenRect(d_, frame_)); });
  }

  ProgramRun run_;
  displaytest::XvfbServer xvfb_;
  displaytest::WindowManager manager_;
  PROCESS_INFORMATION program_{};
  std::unique_ptr<displaytest::XDriver> driver_;
  Display *d_ = nullptr;
  ::Window frame_ = 0;
};

TEST_F(WindowManagerTest, ResizeFromOutsideLaysOutTheFrameAtTheNewSize) {
  const RECT before = ScreenRect(d_, frame_);
  const int plot_before = PlotWidth();
  ASSERT_GT(plot_before, 100);
  const int wider = before.right - before.left + 300, taller = before.bottom - before.top + 100;
  ASSERT_EQ(OnDisplay(xvfb_.name(),
                      "xdotool windowsize " + Hex(frame_) + " " + std::to_string(wider) + " " + std::to_string(taller)),
            0);
  ASSERT_TRUE(WaitForRect([&](const RECT &r) { return r.right - r.left == wider; }));
  // The maximised document fills the frame's new client area, and the plot in it grows with the frame.
  EXPECT_TRUE(WaitFor([&] { return std::abs(PlotWidth() - (plot_before + 300)) <= 40; }))
      << PlotWidth() << " after " << plot_before;
}

TEST_F(WindowManagerTest, MenusOpenUnderTheMenuBarAfterAMoveFromOutside) {
  ASSERT_EQ(OnDisplay(xvfb_.name(), "xdotool windowmove " + Hex(frame_) + " 300 200"), 0);
  ASSERT_TRUE(WaitForRect([](const RECT &r) { return r.left == 300 && r.top == 200; }));
  Sleep(300);
  const RECT r = ScreenRect(d_, frame_);
  const int bar_top = r.top + Metric(SM_CYFRAME) + Metric(SM_CYCAPTION);
  const int popups = driver_->mappedWindows(true);
  driver_->click(r.left + 20, bar_top + Metric(SM_CYMENU) / 2);
  ASSERT_TRUE(driver_->waitForMapped(true, popups + 1));
  // The File pop-up hangs from the menu bar's bottom edge at its item's left.
  bool found = false;
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    // The manager's own override-redirect window (1 x 1, off the screen) is not a menu.
    if (XGetWindowAttributes(d_, children[i], &a) && a.map_state == IsViewable && a.override_redirect && a.width > 20) {
      found = true;
      EXPECT_NEAR(a.x, r.left + Metric(SM_CXFRAME), 12);
      EXPECT_NEAR(a.y, bar_top + Metric(SM_CYMENU), 4);
    }
  }
  if (children) XFree(children);
  EXPECT_TRUE(found);
  driver_->key(XK_Escape);
  EXPECT_TRUE(driver_->waitForMapped(true, popups));
}

TEST_F(WindowManagerTest, TheMaximiseButtonMaximisesAndRestores) {
  const RECT before = ScreenRect(d_, frame_);
  const int screen_width = DisplayWidth(d_, DefaultScreen(d_));
  POINT p = CaptionButton(before, 1);
  driver_->click(p.x, p.y);
  ASSERT_TRUE(WaitForRect([&](const RECT &r) { return r.right - r.left >= screen_width; }))
      << ScreenRect(d_, frame_).right - ScreenRect(d_, frame_).left;
  Sleep(300);
  p = CaptionButton(ScreenRect(d_, frame_), 1);
  driver_->click(p.x, p.y);
  EXPECT_TRUE(WaitForRect([&](const RECT &r) {
    return r.left == before.left && r.top == before.top && r.right == before.right && r.bottom == before.bottom;
  }));
}

// Runs a command text on the first document, as a client does.
void Execute(const std::string &text) {
  DdeClient client;
  HCONV conversation = client.Connect("Doc<1>");
  ASSERT_NE(conversation, nullptr);
  DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>(text.c_str())), static_cast<DWORD>(text.size() + 1),
                       conversation, nullptr, CF_TEXT, XTYP_EXECUTE, 10000, nullptr);
  DdeDisconnect(conversation);
}

::Window TransientFor(Display *d, ::Window w) {
  ::Window owner = 0;
  return XGetTransientForHint(d, w, &owner) ? owner : 0;
}

// A managed window that is not the frame; 0 when there is none.
::Window OtherManaged(Display *d, ::Window frame) {
  for (::Window w : ManagedWindows(d))
    if (w != frame) return w;
  return 0;
}

TEST_F(WindowManagerTest, AModalBoxStandsOverItsOwnerAndIsTransientForIt) {
  Execute("[HelpContents()]");  // no help viewer here: a message box over the frame says so
  ::Window box = 0;
  ASSERT_TRUE(WaitFor([&] { return (box = OtherManaged(d_, frame_)) != 0; }));
  EXPECT_EQ(TransientFor(d_, box), frame_);
  // Clicking the frame leaves the box on top of it.
  const RECT r = ScreenRect(d_, frame_);
  driver_->click(r.left + 40, r.bottom - 40);
  Sleep(300);
  const std::vector<::Window> order = ManagedWindows(d_);
  const auto at = [&](::Window w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  EXPECT_GT(at(box), at(frame_));
  driver_->key(XK_Return);
  EXPECT_TRUE(WaitFor([&] { return OtherManaged(d_, frame_) == 0; }));
}

TEST_F(WindowManagerTest, TheMaximisedDocumentsCloseBoxClosesItAndTheTitleFollows) {
  const std::string first = Title(d_, frame_);
  ASSERT_EQ(first.rfind("Korvex Ondo - [", 0), 0u) << first;
  PokePlot();
  // The new document is maximised in the frame, which names it.
  ASSERT_TRUE(WaitFor([&] { return Title(d_, frame_) != first; })) << first;
  EXPECT_EQ(Title(d_, frame_).rfind("Korvex Ondo - [", 0), 0u) << Title(d_, frame_);
  const RECT r = ScreenRect(d_, frame_);
  const int bar_top = r.top + Metric(SM_CYFRAME) + Metric(SM_CYCAPTION);
  driver_->click(r.right - Metric(SM_CXFRAME) - Metric(SM_CXMENUSIZE) / 2, bar_top + Metric(SM_CYMENU) / 2);
  // A save prompt for the changed plot is answered No.
  if (WaitFor([&] { return OtherManaged(d_, frame_) != 0; }, 1500)) driver_->key(XK_n);
  EXPECT_TRUE(WaitFor([&] { return Title(d_, frame_) == first; })) << Title(d_, frame_);
  // The first plot is shown again where the second one was.
  EXPECT_TRUE(WaitFor([&] { return PlotWidth() > 100; }));
}

TEST_F(WindowManagerTest, CopyPictureReachesOtherProgramsAsPng) {
  Execute("[CopyPicture()]");
  const std::string file = run_.home() + "/copied.png";
  // An owner that never answers fails the test instead of holding it.
  ASSERT_EQ(OnDisplay(xvfb_.name(), "timeout 60 xclip -selection clipboard -t image/png -o > " + file), 0);
  cairo_surface_t *png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
  std::vector<unsigned> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] =
          reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(png) +
                                             y * cairo_image_surface_get_stride(png))[x] &
          0xFFFFFF;
  cairo_surface_destroy(png);
  const RECT plot = PlotFrame(pixels, width, height);
  EXPECT_GT(plot.right - plot.left, width / 2);
  EXPECT_GT(plot.bottom - plot.top, height / 3);
}

}  // namespace
