// The sample plot drawn in the Page Setup dialog's page picture, read back from its pixels.
#include <gtest/gtest.h>

#include <winport.h>

#include "pixel_canvas.h"
#include "printing/page_setup_sample.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0), kGrey = RGB(0xC0, 0xC0, 0xC0), kRed = RGB(255, 0, 0);

LRESULT Paint(const PixelCanvas &canvas, UINT message, RECT margins) {
  return static_cast<LRESULT>(kv_PageSetupPaintHook(nullptr, message, reinterpret_cast<WPARAM>(canvas.dc()),
                                                    reinterpret_cast<LPARAM>(&margins)));
}

// Margin rectangle (10, 20, 210, 120): frame (15, 25)-(209, 115), four rows 22 high, the curve's base line at
// y = 69 with an amplitude of two rows falling to nothing, strokes for the titles and the Y label.
TEST(PageSetupSampleTest, TheSamplePlotFillsTheMarginRectangle) {
  PixelCanvas canvas(240, 140);
  ASSERT_EQ(Paint(canvas, WM_PSD_MARGINRECT, RECT{10, 20, 210, 120}), 1);
  struct Probe {
    const char *what;
    int x, y;
    COLORREF color;
  } probes[] = {
      {"frame, left side", 15, 70, kBlack},
      {"frame, top", 120, 25, kBlack},
      {"first row line", 120, 47, kGrey},
      {"third row line", 30, 91, kGrey},
      {"curve starts on its base line", 16, 69, kRed},
      {"title stroke", 100, 23, kBlack},
      {"X title stroke", 100, 117, kBlack},
      {"Y label stroke", 13, 70, kBlack},
      {"nothing left of the label stroke", 11, 70, RGB(255, 255, 255)},
      {"nothing above the title stroke", 100, 21, RGB(255, 255, 255)},
  };
  for (const Probe &p : probes) EXPECT_EQ(canvas.at(p.x, p.y), p.color) << p.what;
  // Five periods over the 192 pixels between the frame's sides: the first crest, a quarter period in, stands 95 %
  // of the amplitude above the base line, the first trough 85 % below it; the last ones hardly leave it.
  const RECT all = canvas.boundsOf(kRed), late = canvas.boundsOf(kRed, 190);
  EXPECT_NEAR(all.top, 69 - 42, 2);
  EXPECT_NEAR(all.bottom, 69 + 37, 2);
  EXPECT_GE(late.top, 69 - 8);
  EXPECT_LE(late.bottom, 69 + 8);
}

TEST(PageSetupSampleTest, OtherPaintMessagesDrawNothing) {
  PixelCanvas canvas(240, 140);
  EXPECT_EQ(Paint(canvas, WM_PSD_MARGINRECT - 1, RECT{10, 20, 210, 120}), 0);
  EXPECT_EQ(canvas.inked(), 0);
}

}  // namespace
