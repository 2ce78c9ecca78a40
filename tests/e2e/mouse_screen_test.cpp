// A person at an X display (Xvfb) driving korvexondo with the mouse through the XTEST extension: a right click opens
// the plot's menu at the pointer; View > Zoom In from the keyboard, then a drag over the plot, shows the band while
// the button is held and zooms into the dragged rectangle; the wheel zooms about the pointer; a drag of the plot's
// lower-left corner resizes the plot, and Ctrl+Z takes the size back; the plot's menu left by the keys leaves the plot
// alone.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "managed_windows.h"
#include "program_run.h"
#include "screen_plot.h"
#include "xvfb_server.h"

namespace {

// The reply of document 1 to PlotMetrics: "x0,y0,x1,y1,xlow,ylow,xhigh,yhigh" of the last drawing on the screen;
// false when it has not all of them.
bool PlotMetrics(int corners[4], double extents[4]) {
  DdeClient client;
  HCONV conversation = client.Connect("Doc<1>");
  if (conversation == nullptr) return false;
  HSZ item = DdeCreateStringHandleA(client.instance(), "PlotMetrics", CP_WINANSI);
  HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST, 10000, nullptr);
  char text[256] = "";
  if (data != nullptr) DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
  DdeDisconnect(conversation);
  return std::sscanf(text, "%d,%d,%d,%d,%lf,%lf,%lf,%lf", &corners[0], &corners[1], &corners[2], &corners[3],
                     &extents[0], &extents[1], &extents[2], &extents[3]) == 8;
}

// The plot's X and Y extents of the last drawing on the screen.
bool ShownExtents(double &xlow, double &ylow, double &xhigh, double &yhigh) {
  int corners[4];
  double e[4];
  if (!PlotMetrics(corners, e)) return false;
  xlow = e[0], ylow = e[1], xhigh = e[2], yhigh = e[3];
  return true;
}

// The plot rectangle of the last drawing on the screen (client pixels of the document window).
bool ShownPlotRect(RECT &r) {
  int c[4];
  double extents[4];
  if (!PlotMetrics(c, extents)) return false;
  r = {std::min(c[0], c[2]), std::min(c[1], c[3]), std::max(c[0], c[2]), std::max(c[1], c[3])};
  return true;
}

// Waits until done() holds (at most 20 s, for a loaded machine).
bool WaitUntil(const std::function<bool()> &done) {
  const DWORD deadline = GetTickCount() + 20000;
  for (;;) {
    if (done()) return true;
    if (static_cast<int32_t>(deadline - GetTickCount()) <= 0) return false;
    Sleep(50);
  }
}

// The program's frame on a display without a window manager: the mapped child of the root titled "Korvex Ondo";
// 0 when there is none.
::Window ProgramFrame(Display *display) {
  const displaytest::VanishedWindowsIgnored ignored(display);
  ::Window root, parent, *children = nullptr, frame = 0;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && frame == 0; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && !a.override_redirect &&
        Title(display, children[i]).rfind("Korvex Ondo", 0) == 0)
      frame = children[i];
  }
  if (children) XFree(children);
  return frame;
}

// A screenshot once the program has said it has drawn all it was told: the repaint of what a closed menu covered
// among it.
bool SettledScreenshot(displaytest::XDriver &driver, int width, int height, std::vector<unsigned> &pixels) {
  const ::Window frame = ProgramFrame(driver.display());
  return frame != 0 && WaitDrawn(driver.display(), frame, 20000) && driver.screenshot(0, 0, width, height, pixels);
}

// The override-redirect window shown on the screen (a pop-up menu): its top-left corner; false when none is.
bool PopupCorner(Display *display, int &x, int &y) {
  const displaytest::VanishedWindowsIgnored ignored(display);
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  bool found = false;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.override_redirect != 0)
      x = a.x, y = a.y, found = true;
  }
  if (children) XFree(children);
  return found;
}

// The left end and row of the first dark run of about `length` pixels on a screenshot: the top edge of a box that
// wide; false when there is none.
bool FindDarkRun(const std::vector<unsigned> &pixels, int width, int height, int length, POINT &at) {
  for (int y = 0; y < height; ++y) {
    int run = 0;
    for (int x = 0; x <= width; ++x) {
      if (x < width && Dark(pixels[static_cast<size_t>(y) * width + x])) {
        ++run;
        continue;
      }
      if (std::abs(run - length) <= 1) {
        at = {x - run, y};
        return true;
      }
      run = 0;
    }
  }
  return false;
}

// korvexondo on the X display with its plot shown; `plot_` is the plot's frame on the screen. The program is
// closed at the end and must end with 0.
class KorvexondoMouseScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShowPlot(run_, xvfb_, program_);
    if (HasFatalFailure()) return;
    driver_ = std::make_unique<displaytest::XDriver>(xvfb_.name());
    ASSERT_TRUE(driver_->ok());
    // The plot's frame shows once the poked plot is drawn on the screen.
    std::vector<unsigned> pixels;
    ASSERT_TRUE(WaitUntil([&] {
      if (!driver_->screenshot(0, 0, kWidth, kHeight, pixels)) return false;
      plot_ = PlotFrame(pixels, kWidth, kHeight);
      return plot_.right - plot_.left > kWidth / 2;
    }));
    // A first drawing can come before the last: the tests look at the screen once the program has drawn all.
    const ::Window frame = ProgramFrame(driver_->display());
    ASSERT_NE(frame, 0u);
    ASSERT_TRUE(WaitDrawn(driver_->display(), frame, 20000));
    ASSERT_TRUE(driver_->screenshot(0, 0, kWidth, kHeight, pixels));
    plot_ = PlotFrame(pixels, kWidth, kHeight);
  }
  void TearDown() override {
    if (program_.hProcess == nullptr) return;
    PostMessageA(FindWindowA("KORVEXONDO", nullptr), WM_CLOSE, 0, 0);
    if (ProgramRun::WaitExit(program_, kScreenLimit) != 0) ADD_FAILURE() << "korvexondo did not end with 0";
    CloseHandle(program_.hProcess);
    CloseHandle(program_.hThread);
  }
  static constexpr int kWidth = 1023, kHeight = 767;
  ProgramRun run_;
  displaytest::XvfbServer xvfb_;
  PROCESS_INFORMATION program_{};
  std::unique_ptr<displaytest::XDriver> driver_;
  RECT plot_{};
};

// The serial of the pointer's cursor image: it changes when a program defines another cursor under the pointer.
unsigned long CursorSerial(Display *display) {
  XFixesCursorImage *image = XFixesGetCursorImage(display);
  if (image == nullptr) return 0;
  const unsigned long serial = image->cursor_serial;
  XFree(image);
  return serial;
}

TEST_F(KorvexondoMouseScreenTest, RightClickMenuAndDragZoom) {
  displaytest::XDriver &driver = *driver_;
  const RECT &plot = plot_;
  const int cx = (plot.left + plot.right) / 2, cy = (plot.top + plot.bottom) / 2;

  const int popups = driver.mappedWindows(true);
  driver.moveTo(cx, cy);
  XTestFakeButtonEvent(driver.display(), 3, True, CurrentTime);
  XTestFakeButtonEvent(driver.display(), 3, False, CurrentTime);
  XSync(driver.display(), False);
  ASSERT_TRUE(driver.waitForMapped(true, popups + 1));
  int mx = -1, my = -1;
  ASSERT_TRUE(PopupCorner(driver.display(), mx, my));
  EXPECT_NEAR(mx, cx, 2);
  EXPECT_NEAR(my, cy, 2);
  driver.key(XK_Escape);
  ASSERT_TRUE(driver.waitForMapped(true, popups));

  double xlow = 0, ylow = 0, xhigh = 0, yhigh = 0;
  ASSERT_TRUE(ShownExtents(xlow, ylow, xhigh, yhigh));
  const KeyCode alt = XKeysymToKeycode(driver.display(), XK_Alt_L);
  const unsigned long arrow = CursorSerial(driver.display());
  driver.holdKey(alt, true);
  driver.key(XK_v);
  driver.holdKey(alt, false);
  // The menu shows and goes again before the cursor is looked at: over the menu the pointer shows another cursor.
  ASSERT_TRUE(driver.waitForMapped(true, popups + 1, 20000));
  driver.key(XK_z);
  ASSERT_TRUE(driver.waitForMapped(true, popups, 20000));
  // The zoom waits for its press once the zoom cursor shows (looked for up to 10 s, for a loaded machine).
  for (int tries = 0; tries < 100 && CursorSerial(driver.display()) == arrow; ++tries) Sleep(100);
  ASSERT_NE(CursorSerial(driver.display()), arrow) << "the zoom cursor never showed";
  const int w = (plot.right - plot.left) / 3, h = (plot.bottom - plot.top) / 3;
  std::vector<unsigned> before, during;
  ASSERT_TRUE(SettledScreenshot(driver, kWidth, kHeight, before));
  driver.press(cx - w / 2, cy - h / 2);
  for (int k = 1; k <= 4; ++k) driver.moveTo(cx - w / 2 + k * w / 4, cy - h / 2 + k * h / 4);
  // While the button is held the band shows on the screen: its top edge is drawn inverted (looked for until it shows
  // or 10 s pass, for a loaded machine).
  int inverted = 0, changed = 0;
  for (int tries = 0; tries < 50 && inverted <= (w - 4) * 9 / 10; ++tries) {
    Sleep(200);
    ASSERT_TRUE(driver.screenshot(0, 0, kWidth, kHeight, during));
    inverted = changed = 0;
    for (int x = cx - w / 2 + 2; x < cx + w / 2 - 2; ++x) {
      const size_t at = static_cast<size_t>(cy - h / 2) * kWidth + x;
      inverted += during[at] == (~before[at] & 0xFFFFFF);
      changed += during[at] != before[at];
    }
  }
  EXPECT_GT(inverted, (w - 4) * 9 / 10) << changed << " pixels of the row changed";
  driver.release();
  double zxlow = 0, zylow = 0, zxhigh = 0, zyhigh = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return ShownExtents(zxlow, zylow, zxhigh, zyhigh) && (zxlow != xlow || zxhigh != xhigh || zylow != ylow);
  }));
  // A third of the plot each way, widened at most to the axes' tick steps.
  EXPECT_LT(zxhigh - zxlow, 0.6 * (xhigh - xlow));
  EXPECT_LT(zyhigh - zylow, 0.6 * (yhigh - ylow));
  EXPECT_GT(zxlow, xlow);
  EXPECT_LT(zxhigh, xhigh);
}

// The wheel turned forward over the plot, away from its middle: both shown ranges halve, and the value that was under
// the pointer is drawn under it again. Turned forward once more and back twice, it steps back through the same
// views: the value under the pointer stays where it was.
TEST_F(KorvexondoMouseScreenTest, TheWheelKeepsTheValueUnderThePointer) {
  displaytest::XDriver &driver = *driver_;
  int c[4];
  double e[4];
  ASSERT_TRUE(PlotMetrics(c, e));
  // The window's client origin on the screen, from where the top edge of the plot's frame is drawn.
  std::vector<unsigned> pixels;
  ASSERT_TRUE(driver.screenshot(0, 0, kWidth, kHeight, pixels));
  POINT edge{};
  ASSERT_TRUE(FindDarkRun(pixels, kWidth, kHeight, std::abs(c[2] - c[0]) + 1, edge));
  const int dx = edge.x - std::min(c[0], c[2]), dy = edge.y - std::min(c[1], c[3]);
  const POINT at{edge.x + std::abs(c[2] - c[0]) * 7 / 10, edge.y + std::abs(c[1] - c[3]) * 3 / 10};
  // Client pixel to value and back, on the drawing the metrics describe (x0 at xlow, y0 at ylow).
  const auto value = [](double p, double p0, double p1, double v0, double v1) {
    return v0 + (p - p0) / (p1 - p0) * (v1 - v0);
  };
  const double vx = value(at.x - dx, c[0], c[2], e[0], e[2]), vy = value(at.y - dy, c[1], c[3], e[1], e[3]);
  // The display passes the move on before the wheel, and the program takes its events in that order.
  driver.moveTo(at.x, at.y);
  XTestFakeButtonEvent(driver.display(), 4, True, CurrentTime);
  XTestFakeButtonEvent(driver.display(), 4, False, CurrentTime);
  XSync(driver.display(), False);
  int z[4];
  double ze[4];
  ASSERT_TRUE(WaitUntil([&] { return PlotMetrics(z, ze) && ze[2] - ze[0] < 0.75 * (e[2] - e[0]); }));
  EXPECT_NEAR((ze[2] - ze[0]) / (e[2] - e[0]), 0.5, 1e-4);  // the reply gives six digits
  EXPECT_NEAR((ze[3] - ze[1]) / (e[3] - e[1]), 0.5, 1e-4);
  // Within a pixel, and half a pixel more for the reply's corners, which are whole pixels.
  EXPECT_NEAR(value(vx, ze[0], ze[2], z[0], z[2]), at.x - dx, 1.5);
  EXPECT_NEAR(value(vy, ze[1], ze[3], z[1], z[3]), at.y - dy, 1.5);

  const auto wheel = [&](unsigned button) {
    XTestFakeButtonEvent(driver.display(), button, True, CurrentTime);
    XTestFakeButtonEvent(driver.display(), button, False, CurrentTime);
    XSync(driver.display(), False);
  };
  wheel(4);
  int z2[4];
  double ze2[4];
  ASSERT_TRUE(WaitUntil([&] { return PlotMetrics(z2, ze2) && ze2[2] - ze2[0] < 0.75 * (ze[2] - ze[0]); }));
  const struct {
    const char *back_to;
    const int *corners;
    const double *extents;
  } steps[] = {{"the first zoom", z, ze}, {"all", c, e}};
  for (const auto &step : steps) {
    SCOPED_TRACE(step.back_to);
    wheel(5);
    int b[4];
    double be[4];
    ASSERT_TRUE(WaitUntil([&] {
      return PlotMetrics(b, be) && std::abs((be[2] - be[0]) - (step.extents[2] - step.extents[0])) <
                                       1e-3 * (step.extents[2] - step.extents[0]);
    }));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(be[k], step.extents[k], 1e-5 * (e[2] - e[0]));
    EXPECT_NEAR(value(vx, be[0], be[2], b[0], b[2]), at.x - dx, 1.5);
    EXPECT_NEAR(value(vy, be[1], be[3], b[1], b[3]), at.y - dy, 1.5);
  }
}

TEST_F(KorvexondoMouseScreenTest, DraggingTheCornerResizesThePlot) {
  displaytest::XDriver &driver = *driver_;
  RECT before{};
  ASSERT_TRUE(ShownPlotRect(before));
  // Where the plot's top edge lies on the screen gives the window's place.
  std::vector<unsigned> pixels;
  ASSERT_TRUE(driver.screenshot(0, 0, kWidth, kHeight, pixels));
  POINT top{};
  ASSERT_TRUE(FindDarkRun(pixels, kWidth, kHeight, before.right - before.left + 1, top));
  const POINT corner{top.x, top.y + before.bottom - before.top};

  // Onto the lower-left corner, where the handle shows (a small square drawn inverted); then the corner goes 30 right
  // and 20 up.
  std::vector<unsigned> handle_place;
  ASSERT_TRUE(driver.screenshot(corner.x - 3, corner.y - 3, 7, 7, handle_place));
  driver.moveTo(corner.x + 20, corner.y - 20);
  driver.moveTo(corner.x, corner.y);
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<unsigned> now;
    return driver.screenshot(corner.x - 3, corner.y - 3, 7, 7, now) && now != handle_place;
  })) << "the corner's handle never showed";
  driver.press(corner.x, corner.y);
  for (int k = 1; k <= 5; ++k) driver.moveTo(corner.x + 6 * k, corner.y - 4 * k);
  driver.release();
  RECT after{};
  ASSERT_TRUE(
      WaitUntil([&] { return ShownPlotRect(after) && after.right - after.left != before.right - before.left; }));
  // About the centre, rounded to a tenth of an inch (under 10 pixels).
  EXPECT_NEAR(after.right - after.left, before.right - before.left - 60, 10);
  EXPECT_NEAR(after.bottom - after.top, before.bottom - before.top - 40, 10);
  EXPECT_NEAR(after.left + after.right, before.left + before.right, 3);

  const KeyCode control = XKeysymToKeycode(driver.display(), XK_Control_L);
  driver.holdKey(control, true);
  driver.key(XK_z);
  driver.holdKey(control, false);
  RECT undone{};
  ASSERT_TRUE(
      WaitUntil([&] { return ShownPlotRect(undone) && undone.right - undone.left != after.right - after.left; }));
  EXPECT_EQ(undone.left, before.left);
  EXPECT_EQ(undone.right, before.right);
  EXPECT_EQ(undone.bottom, before.bottom);
}

// The plot's menu opened by the right button held down and left by the keys: the arrows move in the menu, Esc
// closes it, and the release that follows leaves the plot as it was (no pan, no zoom).
TEST_F(KorvexondoMouseScreenTest, TheArrowsAndTheReleaseOfTheRightButtonLeaveThePlotAlone) {
  displaytest::XDriver &driver = *driver_;
  const int cx = (plot_.left + plot_.right) / 2, cy = (plot_.top + plot_.bottom) / 2;
  double before[4], after[4];
  ASSERT_TRUE(ShownExtents(before[0], before[1], before[2], before[3]));
  const int popups = driver.mappedWindows(true);
  driver.moveTo(cx, cy);
  XTestFakeButtonEvent(driver.display(), 3, True, CurrentTime);
  XSync(driver.display(), False);
  ASSERT_TRUE(driver.waitForMapped(true, popups + 1));
  for (const KeySym key : {XK_Down, XK_Down, XK_Up, XK_Right, XK_Left, XK_Escape}) driver.key(key);
  ASSERT_TRUE(driver.waitForMapped(true, popups));
  XTestFakeButtonEvent(driver.display(), 3, False, CurrentTime);
  XSync(driver.display(), False);
  // Once the program has taken in the keys and the release and drawn all they asked for, the plot is unchanged.
  const ::Window frame = ProgramFrame(driver.display());
  ASSERT_NE(frame, 0u);
  ASSERT_TRUE(WaitDrawn(driver.display(), frame, 20000));
  ASSERT_TRUE(ShownExtents(after[0], after[1], after[2], after[3]));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(after[k], before[k]) << "extent " << k;
  EXPECT_EQ(driver.mappedWindows(true), popups) << "a menu opened after the release";
}

}  // namespace
