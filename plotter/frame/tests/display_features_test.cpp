// Blending a rectangle at constant alpha (with and without a key colour) and fitting rectangles to the monitor.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame/display_features.h"

namespace {

// A memory context of w x h pixels filled with one colour.
struct Canvas {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  Canvas(int w, int h, COLORREF color) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    const RECT all{0, 0, w, h};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

int Channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

TEST(AlphaBlendTest, BlendsEachColourByteAndLeavesKeyedPixelsAlone) {
  const COLORREF source = RGB(200, 100, 40), destination = RGB(20, 60, 240), key = RGB(0, 255, 0);
  struct Case {
    int alpha;
  } cases[] = {{255}, {128}, {0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.alpha);
    Canvas from(8, 8, source), to(8, 8, destination);
    SetPixel(from.dc, 3, 3, key);
    ASSERT_EQ(kv_AlphaBlendKeyed(to.dc, 0, 0, 8, 8, from.dc, 0, 0, 8, 8, c.alpha, key), 1);
    EXPECT_EQ(GetPixel(to.dc, 3, 3) & 0xFFFFFF, destination);
    const COLORREF blended = GetPixel(to.dc, 0, 0);
    for (int shift : {0, 8, 16})
      EXPECT_EQ(Channel(blended, shift),
                (c.alpha * Channel(source, shift) + (255 - c.alpha) * Channel(destination, shift)) >> 8)
          << shift;
  }
  // Without a key, alpha 255 gives the source within a step per byte.
  Canvas from(4, 4, source), to(4, 4, destination);
  ASSERT_EQ(kv_AlphaBlendRect(to.dc, 0, 0, 4, 4, from.dc, 0, 0, 4, 4, 255), 1);
  for (int shift : {0, 8, 16}) EXPECT_LE(std::abs(Channel(GetPixel(to.dc, 1, 1), shift) - Channel(source, shift)), 1);
}

TEST(ClampToMonitorTest, MovesCutsAndCentresOnTheScreen) {
  RECT screen{};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromRect(&screen, MONITOR_DEFAULTTONEAREST), &info));
  const RECT area = info.rcWork;
  const LONG w = area.right - area.left, h = area.bottom - area.top;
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
