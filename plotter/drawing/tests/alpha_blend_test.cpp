// Blending a rectangle at constant alpha, with and without a key colour.
#include <gtest/gtest.h>

#include <cstdint>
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

// Only the part of the destination rectangle that its clip box shows is blended, each pixel from the source pixel
// the whole rectangle would give it: a rectangle of ten billion pixels around a 16 x 16 bitmap is blended at once.
TEST(AlphaBlendTest, BlendsOnlyTheDestinationPartShown) {
  const COLORREF destination = RGB(20, 60, 240), key = RGB(0, 255, 0);
  constexpr int kAlpha = 128;
  struct Case {
    int x, y, w, h, sw, sh;
    RECT clip;  // empty: the whole bitmap
  } cases[] = {
      {0, 0, 16, 16, 16, 16, {4, 4, 8, 8}},
      {0, 0, 16, 16, 8, 8, {4, 2, 12, 14}},
      {-50000, -50000, 100000, 100000, 2, 2, {}},
      {-8, 3, 16, 16, 16, 16, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
    Canvas from(c.sw, c.sh, 0), to(16, 16, destination);
    const auto sourceAt = [](int x, int y) { return RGB(10 * x + 5, 10 * y + 5, 100); };
    for (int y = 0; y < c.sh; ++y)
      for (int x = 0; x < c.sw; ++x) SetPixel(from.dc, x, y, sourceAt(x, y));
    const bool clipped = c.clip.right > c.clip.left;
    if (clipped) {
      HRGN region = CreateRectRgnIndirect(&c.clip);
      SelectClipRgn(to.dc, region);
      DeleteObject(region);
    }
    ASSERT_EQ(kv_AlphaBlendKeyed(to.dc, c.x, c.y, c.w, c.h, from.dc, 0, 0, c.sw, c.sh, kAlpha, key), 1);
    SelectClipRgn(to.dc, nullptr);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool inside =
            x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h &&
            (!clipped || (x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom));
        const COLORREF got = GetPixel(to.dc, x, y) & 0xFFFFFF;
        if (!inside) {
          ASSERT_EQ(got, destination) << x << "," << y;
          continue;
        }
        const COLORREF from_pixel = sourceAt(static_cast<int>((int64_t{x} - c.x) * c.sw / c.w),
                                             static_cast<int>((int64_t{y} - c.y) * c.sh / c.h));
        for (int shift : {0, 8, 16})
          ASSERT_EQ(Channel(got, shift),
                    (kAlpha * Channel(from_pixel, shift) + (255 - kAlpha) * Channel(destination, shift)) >> 8)
              << x << "," << y << " " << shift;
      }
  }
}

// A metafile has no pixels to read: it records the source at its own size, however large the destination, and plays
// back as the blend over what lies below, keyed pixels leaving it alone.
TEST(AlphaBlendTest, AMetafileRecordsTheSourceAtItsOwnSize) {
  const COLORREF source = RGB(200, 100, 40), destination = RGB(20, 60, 240), key = RGB(0, 255, 0);
  constexpr int kAlpha = 128;
  Canvas from(8, 8, source);
  SetPixel(from.dc, 4, 4, key);
  HDC recording = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(recording, nullptr);
  ASSERT_EQ(kv_AlphaBlendKeyed(recording, 0, 0, 8, 8, from.dc, 0, 0, 8, 8, kAlpha, key), 1);
  ASSERT_EQ(kv_AlphaBlendKeyed(recording, -50000, -50000, 100000, 100000, from.dc, 0, 0, 8, 8, kAlpha, key), 1);
  HENHMETAFILE picture = CloseEnhMetaFile(recording);
  ASSERT_NE(picture, nullptr);
  EXPECT_LT(GetEnhMetaFileBits(picture, 0, nullptr), 4096u);  // two records of 8 x 8 pixels

  // The first record alone, played over the destination colour at its size.
  recording = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(kv_AlphaBlendKeyed(recording, 0, 0, 8, 8, from.dc, 0, 0, 8, 8, kAlpha, key), 1);
  HENHMETAFILE first = CloseEnhMetaFile(recording);
  Canvas to(8, 8, destination);
  const RECT whole{0, 0, 7, 7};  // the recorded bounds, inclusive
  ASSERT_NE(PlayEnhMetaFile(to.dc, first, &whole), 0);
  EXPECT_EQ(GetPixel(to.dc, 4, 4) & 0xFFFFFF, destination);
  const COLORREF blended = GetPixel(to.dc, 1, 1);
  for (int shift : {0, 8, 16})
    EXPECT_LE(std::abs(Channel(blended, shift) -
                       (kAlpha * Channel(source, shift) + (255 - kAlpha) * Channel(destination, shift)) / 255),
              2)
        << shift;
  DeleteEnhMetaFile(first);
  DeleteEnhMetaFile(picture);
}

}  // namespace
