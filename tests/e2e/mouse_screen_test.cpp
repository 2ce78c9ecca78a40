// A person at an X display (Xvfb) driving korvexondo with the mouse through the XTEST extension: a right click opens
// the plot's menu at the pointer; View > Zoom In from the keyboard, then a drag over the plot, zooms into the
// dragged rectangle.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <vector>

#include "program_run.h"
#include "screen_plot.h"
#include "xvfb_server.h"

namespace {

// The plot's X and Y extents of the last drawing on the screen, asked of the document over DDE.
bool ShownExtents(double &xlow, double &ylow, double &xhigh, double &yhigh) {
  DdeClient client;
  HCONV conversation = client.Connect("Doc<1>");
  if (conversation == nullptr) return false;
  HSZ item = DdeCreateStringHandleA(client.instance(), "PlotMetrics", CP_WINANSI);
  HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, item, CF_TEXT, XTYP_REQUEST, 10000, nullptr);
  char text[256] = "";
  if (data != nullptr) DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
  DdeDisconnect(conversation);
  int x0, y0, x1, y1;
  return std::sscanf(text, "%d,%d,%d,%d,%lf,%lf,%lf,%lf", &x0, &y0, &x1, &y1, &xlow, &ylow, &xhigh, &yhigh) == 8;
}

// The override-redirect window shown on the screen (a pop-up menu): its top-left corner; false when none is.
bool PopupCorner(Display *display, int &x, int &y) {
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

TEST(KorvexondoMouseScreenTest, RightClickMenuAndDragZoom) {
  ProgramRun run;
  displaytest::XvfbServer xvfb;
  PROCESS_INFORMATION program{};
  ShowPlot(run, xvfb, program);
  if (HasFatalFailure()) return;
  Sleep(1000);
  displaytest::XDriver driver(xvfb.name());
  ASSERT_TRUE(driver.ok());
  const int width = 1023, height = 767;
  std::vector<unsigned> pixels;
  ASSERT_TRUE(driver.screenshot(0, 0, width, height, pixels));
  const RECT plot = PlotFrame(pixels, width, height);
  ASSERT_GT(plot.right - plot.left, width / 2);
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
  driver.holdKey(alt, true);
  driver.key(XK_v);
  driver.holdKey(alt, false);
  driver.key(XK_z);
  Sleep(300);
  const int w = (plot.right - plot.left) / 3, h = (plot.bottom - plot.top) / 3;
  driver.press(cx - w / 2, cy - h / 2);
  for (int k = 1; k <= 4; ++k) driver.moveTo(cx - w / 2 + k * w / 4, cy - h / 2 + k * h / 4);
  driver.release();
  Sleep(1500);
  double zxlow = 0, zylow = 0, zxhigh = 0, zyhigh = 0;
  ASSERT_TRUE(ShownExtents(zxlow, zylow, zxhigh, zyhigh));
  // A third of the plot each way, widened at most to the axes' tick steps.
  EXPECT_LT(zxhigh - zxlow, 0.6 * (xhigh - xlow));
  EXPECT_LT(zyhigh - zylow, 0.6 * (yhigh - ylow));
  EXPECT_GT(zxlow, xlow);
  EXPECT_LT(zxhigh, xhigh);

  HWND frame = FindWindowA("KORVEXONDO", nullptr);
  PostMessageA(frame, WM_CLOSE, 0, 0);
  if (ProgramRun::WaitExit(program, kScreenLimit) != 0) ADD_FAILURE() << "korvexondo did not end with 0";
  CloseHandle(program.hProcess);
  CloseHandle(program.hThread);
}

}  // namespace
