// Fitting rectangles to the monitor and the visual styles.
#include <gtest/gtest.h>

#include "toolbar/display_features.h"

namespace {

// Checks that a rectangle crossing a work area edge is shifted back at its full size, that one too
// wide is cut to the area, and that centring ignores the given position; a second test expects
// zero and null from the visual style queries.
TEST(ClampToMonitorTest, MovesCutsAndCentresOnTheScreen) {
  RECT screen{};
  MONITORINFO info{};
  // GetMonitorInfoA fails unless the size is set first.
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromRect(&screen, MONITOR_DEFAULTTONEAREST), &info));
  const RECT area = info.rcWork;
  const LONG w = area.right - area.left, h = area.bottom - area.top;
  // Edges count from the work area's corner: 200 wide and ending at w + 100, the first moves left
  // by 100.
  struct Case {
    RECT in;
    int flags;
    RECT out;
  } cases[] = {
      {{w - 100, 10, w + 100, 110}, kMonitorWorkArea, {w - 200, 10, w, 110}},
      {{-50, -20, 150, 80}, kMonitorWorkArea, {0, 0, 200, 100}},
      {{100, 100, w + 400, 200}, kMonitorWorkArea, {0, 100, w, 200}},
      {{5000, 5000, 5200, 5100},
       kMonitorWorkArea | kMonitorCenter,
       {(w - 200) / 2, (h - 100) / 2, (w - 200) / 2 + 200, (h - 100) / 2 + 100}},
  };
  for (const Case &c : cases) {
    RECT r = c.in;
    ASSERT_EQ(kv_ClampRectToMonitor(r, c.flags), 1);
    // The result is in screen coordinates, hence the added origin; the input's left edge
    // identifies a failing case.
    EXPECT_EQ(r.left, c.out.left + area.left) << c.in.left;
    EXPECT_EQ(r.top, c.out.top + area.top) << c.in.left;
    EXPECT_EQ(r.right, c.out.right + area.left) << c.in.left;
    EXPECT_EQ(r.bottom, c.out.bottom + area.top) << c.in.left;
  }
}

TEST(VisualStylesTest, AreOffOnThisPlatform) {
  EXPECT_EQ(kv_IsCommonControls6(), 0);
  EXPECT_EQ(kv_OpenToolbarTheme(nullptr), nullptr);
}

}  // namespace
