// korvexondo on an X display (Xvfb): a client pokes an XY plot over DDE, and the screen with the frame and the
// plotted document is read back and saved as korvexondo_xy_frame.png in the build folder.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "managed_windows.h"
#include "program_run.h"
#include "screen_plot.h"
#include "xvfb_server.h"

namespace {

bool SavePng(const std::vector<unsigned> &pixels, int width, int height, const std::string &path) {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  unsigned char *data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    std::memcpy(data + static_cast<size_t>(y) * stride, &pixels[static_cast<size_t>(y) * width], 4u * width);
  cairo_surface_mark_dirty(surface);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

TEST(KorvexondoScreenTest, FrameWithAPlottedXYDocumentOnTheDisplay) {
  ProgramRun run;
  displaytest::XvfbServer xvfb;
  PROCESS_INFORMATION program{};
  ShowPlot(run, xvfb, program);
  if (HasFatalFailure()) return;

  HWND frame = FindWindowA("KORVEXONDO", nullptr);
  ASSERT_NE(frame, nullptr);
  char title[128] = "";
  GetWindowTextA(frame, title, sizeof title);
  EXPECT_STREQ(title, "Korvex Ondo - [Client data]");
  const RECT r{0, 0, 1023, 767};  // the frame's placement on a first start

  displaytest::XDriver driver(xvfb.name());
  ASSERT_TRUE(driver.ok());
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  // The presenter copies the painted surfaces to the screen: the screen is read once the whole plot is drawn there.
  // The plot's frame: the top and bottom of it rows far apart, with a dark run across more than half the screen. The
  // curves in their colours (the first two of the default wheel are red and red with some blue), across the plot.
  std::vector<unsigned> pixels;
  RECT plot{};
  int curve_left = width, curve_right = -1;
  const bool drawn = WaitFor(
      [&] {
        if (!driver.screenshot(r.left, r.top, width, height, pixels)) return false;
        plot = PlotFrame(pixels, width, height);
        curve_left = width, curve_right = -1;
        for (size_t i = 0; i < pixels.size(); ++i)
          if (((pixels[i] >> 16) & 0xFF) > 0xC0 && ((pixels[i] >> 8) & 0xFF) < 0x40) {
            curve_left = std::min(curve_left, static_cast<int>(i % width));
            curve_right = std::max(curve_right, static_cast<int>(i % width));
          }
        return plot.bottom - plot.top > height / 4 && curve_right - curve_left > width / 2;
      },
      kScreenLimit);
  EXPECT_TRUE(drawn) << "the plot's frame spans rows " << plot.top << " to " << plot.bottom << ", the curves columns "
                     << curve_left << " to " << curve_right;
  EXPECT_TRUE(SavePng(pixels, width, height, std::string(KV_BUILD_DIR) + "/korvexondo_xy_frame.png"));
  // The frame is on the screen with its caption, menu bar and status bar around the document's white client area.
  std::set<unsigned> colours(pixels.begin(), pixels.end());
  EXPECT_GE(colours.size(), 3u);
  size_t white = 0;
  for (unsigned p : pixels) white += p == 0xFFFFFF ? 1 : 0;
  EXPECT_GT(white, pixels.size() / 4);

  PostMessageA(frame, WM_CLOSE, 0, 0);
  if (ProgramRun::WaitExit(program, kScreenLimit) != 0) ADD_FAILURE() << "korvexondo did not end with 0";
  CloseHandle(program.hProcess);
  CloseHandle(program.hThread);
}

}  // namespace
