// Blending a rectangle at constant alpha, with and without a key colour.
#include <gtest/gtest.h>

#include <cstdlib>

#include "drawing/alpha_blend.h"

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

}  // namespace
