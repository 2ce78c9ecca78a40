// The page scale of a 3D scatter page: a manual plot size too large for the page shrinks the fonts once a drawing
// and the plot area to the room left; without one, a window on the display scales with its share of the client area.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawing/document_fonts.h"
#include "scatter_fixture.h"
#include "manual_size_refit.h"
#include "support/frame_windows.h"

namespace {

using ScatterPageTest = ScatterPictureTest;

// The margins of a scatter page without box, key or legend: a Numbers character each side and four Legend characters
// kept for the key on the right, a Legend line above (and the title's line) and one below.
TEST_F(ScatterPageTest, ManualSizeTooLargeShrinksTheFontsOnceADrawing) {
  CheckManualSizeRefits(RefitPage{[this] {
                                    Sets({{5, 5, 5}});
                                  },
                                  [this](PixelCanvas &canvas) { return Paint(canvas); },
                                  [](const SlotFonts &f, int width, int height, bool titled) {
                                    const int cw1 = f.width[kFontNumbers], cw6 = f.width[kFontLegend];
                                    const int lh6 = f.height[kFontLegend];
                                    return PageRoom{
                                        static_cast<double>(cw1), lh6 + (titled ? f.height[kFontTitle1] : 0.0),
                                        static_cast<double>(width - cw1 - 4 * cw6), static_cast<double>(height - lh6)};
                                  }});
}

// Without a manual size a scatter page on the display takes the scale 1 in a maximised window or without a window,
// else the share of the MDI client's height that it is drawn in, at most 1; a manual size that fits keeps 1 whatever
// the window. A contour page takes its pens by the same rule.
TEST_F(ScatterPageTest, AWindowScalesWithItsShareOfTheClientArea) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ScatterPageWindow";
  RegisterClassA(&wc);
  const struct {
    const char *name;
    int clientHeight, canvasHeight;
    bool maximised, manual, windowless = false;
  } cases[] = {
      {"half the client", 600, 300, false, false},
      {"as tall as the client", 400, 400, false, false},
      {"taller than the client", 300, 400, false, false},
      {"maximised", 600, 300, true, false},
      {"manual size", 600, 300, false, true},
      {"no window", 600, 300, false, false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Sets({{5, 5, 5}});
    PlotDocument &d = Doc();
    d.UserSize = c.manual ? 1 : 0, d.PlotWidth = d.PlotHeight = 1;
    g_MdiClient = CreateWindowExA(0, "ScatterPageWindow", "", WS_POPUP, 0, 0, 800, c.clientHeight, nullptr, nullptr,
                                  nullptr, nullptr);
    g_DocumentWindows[1] = c.windowless ? nullptr
                                        : CreateWindowExA(0, "ScatterPageWindow", "", WS_POPUP, 0, 0, 400,
                                                          c.canvasHeight, nullptr, nullptr, nullptr, nullptr);
    if (c.maximised) ShowWindow(g_DocumentWindows[1], SW_MAXIMIZE);
    ASSERT_EQ(IsZoomed(g_DocumentWindows[1]) != 0, c.maximised);
    RECT client{};
    ASSERT_TRUE(GetClientRect(g_MdiClient, &client));
    PixelCanvas canvas(400, c.canvasHeight);
    ASSERT_TRUE(Paint(canvas));
    const double share = std::min(1.0, static_cast<double>(c.canvasHeight) / (client.bottom - client.top));
    EXPECT_DOUBLE_EQ(d.Drawn.DrawScale, c.maximised || c.manual || c.windowless ? 1.0 : share);
    if (!c.windowless) DestroyWindow(g_DocumentWindows[1]);
    DestroyWindow(g_MdiClient);
    g_DocumentWindows[1] = g_MdiClient = nullptr;
  }
}

}  // namespace
