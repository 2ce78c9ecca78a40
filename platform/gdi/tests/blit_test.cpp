#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "gdi/surface_dc.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

TEST(GdiBlits, RasterOperationsOnKnownPixels) {
  const COLORREF src = RGB(0x0F, 0x33, 0xAA), dst = RGB(0x55, 0xF0, 0x3C), pat = RGB(0x81, 0x18, 0xE7);
  const struct {
    DWORD rop;
    std::function<uint32_t(uint32_t, uint32_t, uint32_t)> f;  // pattern, source, destination
  } cases[] = {
      {SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
      {SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
      {SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
      {SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
      {SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
      {NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
      {NOTSRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return ~(s | d); }},
      {MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
      {MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
      {PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
      {PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; }},
      {PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
      {DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
      {BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
      {WHITENESS, [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFu; }},
      {0x00A000C9, [](uint32_t p, uint32_t, uint32_t d) { return p & d; }},  // DPa
  };
  Canvas source(4, 4, src);
  for (const auto &c : cases) {
    Canvas target(4, 4, dst);
    HBRUSH brush = CreateSolidBrush(pat);
    SelectObject(target.dc(), brush);
    ASSERT_TRUE(BitBlt(target.dc(), 1, 1, 2, 2, source.dc(), 0, 0, c.rop)) << std::hex << c.rop;
    EXPECT_EQ(target.at(1, 1), c.f(pat, src, dst) & 0xFFFFFF) << std::hex << c.rop;
    EXPECT_EQ(target.at(0, 0), dst);
    EXPECT_EQ(target.at(3, 3), dst);
    SelectObject(target.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
  Canvas target(4, 4, dst);
  EXPECT_TRUE(PatBlt(target.dc(), 0, 0, 2, 4, BLACKNESS));
  EXPECT_EQ(target.count(kBlack), 8);
  EXPECT_FALSE(PatBlt(target.dc(), 0, 0, 2, 4, SRCCOPY));
}

// A raster operation with a pattern leaves the pixels where the brush has no ink: everywhere for the hollow brush,
// in a hatch's gaps when the background mode is transparent. A vertical hatch has its lines on the columns that are
// multiples of 8.
TEST(GdiBlits, PatternsLeaveThePixelsWhereTheBrushHasNoInk) {
  const COLORREF dst = RGB(0x55, 0xF0, 0x3C), ink = RGB(0, 0, 0xDC), back = RGB(0xFF, 0xFF, 0);
  const struct {
    const char *name;
    std::function<HBRUSH()> brush;
    int bkMode;
    DWORD rop;
    std::function<COLORREF(int)> at;  // the colour expected in column x
  } cases[] = {
      {"hollow, PATCOPY", [] { return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); }, OPAQUE, PATCOPY,
       [&](int) { return dst; }},
      {"hollow, pattern and destination", [] { return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); }, OPAQUE,
       0x00A000C9, [&](int) { return dst; }},
      {"hatch, transparent", [&] { return CreateHatchBrush(HS_VERTICAL, ink); }, TRANSPARENT, PATCOPY,
       [&](int x) { return x % 8 == 0 ? ink : dst; }},
      {"hatch, opaque", [&] { return CreateHatchBrush(HS_VERTICAL, ink); }, OPAQUE, PATCOPY,
       [&](int x) { return x % 8 == 0 ? ink : back; }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Canvas target(20, 4, dst);
    HBRUSH brush = c.brush();
    SelectObject(target.dc(), brush);
    SetBkMode(target.dc(), c.bkMode);
    SetBkColor(target.dc(), back);
    ASSERT_TRUE(PatBlt(target.dc(), 0, 0, 20, 4, c.rop));
    std::string wrong;
    for (int x = 0; x < 20; ++x)
      if (target.at(x, 2) != c.at(x)) wrong += std::to_string(x) + " ";
    EXPECT_EQ(wrong, "");
    SelectObject(target.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
}

// A one-to-one SRCCOPY copies rows straight across; it must give what the general path gives (S | D on black):
// clipped by a region with a hole, a source rectangle crossing the source's edges, a moved viewport, and a copy
// within one surface that overlaps itself.
TEST(GdiBlits, OneToOneCopyMatchesTheGeneralPath) {
  Canvas source(23, 17);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) SetPixel(source.dc(), x, y, RGB(x * 11, y * 15, (x * y) & 0xFF));
  const struct {
    int x, y, w, h, xs, ys;
  } cases[] = {{0, 0, 23, 17, 0, 0}, {3, 2, 20, 12, -4, -3}, {-5, 4, 30, 9, 6, 10}, {7, 1, 9, 20, 14, 0}};
  for (const auto &c : cases) {
    Canvas fast(26, 21, kBlack), general(26, 21, kBlack);
    for (HDC dc : {fast.dc(), general.dc()}) {
      HRGN clip = CreateRectRgn(1, 1, 25, 20);
      HRGN hole = CreateRectRgn(8, 6, 13, 11);
      CombineRgn(clip, clip, hole, RGN_DIFF);
      SelectClipRgn(dc, clip);
      DeleteObject(clip);
      DeleteObject(hole);
      SetViewportOrgEx(dc, 1, -1, nullptr);
    }
    ASSERT_TRUE(BitBlt(fast.dc(), c.x, c.y, c.w, c.h, source.dc(), c.xs, c.ys, SRCCOPY));
    ASSERT_TRUE(BitBlt(general.dc(), c.x, c.y, c.w, c.h, source.dc(), c.xs, c.ys, SRCPAINT));
    for (int y = 0; y < fast.height(); ++y)
      for (int x = 0; x < fast.width(); ++x)
        ASSERT_EQ(fast.at(x, y), general.at(x, y)) << x << "," << y << " case " << c.x << "," << c.y;
  }
  Canvas self(6, 1);
  for (int x = 0; x < 6; ++x) SetPixel(self.dc(), x, 0, RGB(x, 0, 0));
  ASSERT_TRUE(BitBlt(self.dc(), 1, 0, 5, 1, self.dc(), 0, 0, SRCCOPY));
  for (int x = 1; x < 6; ++x) EXPECT_EQ(self.at(x, 0), RGB(x - 1, 0, 0));
}

TEST(GdiBlits, StretchScalesAndMirrors) {
  Canvas source(4, 2);
  SetPixel(source.dc(), 0, 0, RGB(255, 0, 0));
  SetPixel(source.dc(), 3, 1, RGB(0, 0, 255));
  Canvas target(8, 4);
  ASSERT_TRUE(StretchBlt(target.dc(), 0, 0, 8, 4, source.dc(), 0, 0, 4, 2, SRCCOPY));
  EXPECT_EQ(target.count(RGB(255, 0, 0), RECT{0, 0, 2, 2}), 4);
  EXPECT_EQ(target.count(RGB(0, 0, 255), RECT{6, 2, 8, 4}), 4);
  target.clear();
  ASSERT_TRUE(StretchBlt(target.dc(), 4, 0, -4, 2, source.dc(), 0, 0, 4, 2, SRCCOPY));  // mirrored: [0, 4)
  EXPECT_EQ(target.at(3, 0), RGB(255, 0, 0));
  EXPECT_EQ(target.at(0, 1), RGB(0, 0, 255));
  // Halftone shrinking averages.
  Canvas stripes(4, 1);
  SetPixel(stripes.dc(), 0, 0, kBlack);
  SetPixel(stripes.dc(), 2, 0, kBlack);
  Canvas small(2, 1);
  SetStretchBltMode(small.dc(), HALFTONE);
  StretchBlt(small.dc(), 0, 0, 2, 1, stripes.dc(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(small.at(0, 0), RGB(127, 127, 127));
}

TEST(GdiBlits, MonochromeMaskMakesTransparency) {
  // The classic mask pair: AND with the mask (black where the image is), then XOR the image.
  HDC maskDc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(maskDc, mask);
  PatBlt(maskDc, 0, 0, 4, 1, WHITENESS);
  SetPixel(maskDc, 1, 0, kBlack);
  EXPECT_EQ(GetPixel(maskDc, 1, 0), kBlack);
  EXPECT_EQ(GetPixel(maskDc, 2, 0), kWhite);
  Canvas image(4, 1, kBlack);
  SetPixel(image.dc(), 1, 0, RGB(0, 200, 0));
  Canvas target(4, 1, RGB(10, 20, 30));
  BitBlt(target.dc(), 0, 0, 4, 1, maskDc, 0, 0, SRCAND);
  BitBlt(target.dc(), 0, 0, 4, 1, image.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(target.at(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(target.at(1, 0), RGB(0, 200, 0));
  // Colour to monochrome: the source's background colour becomes white.
  Canvas colour(2, 1, RGB(1, 2, 3));
  SetPixel(colour.dc(), 1, 0, RGB(9, 9, 9));
  SetBkColor(colour.dc(), RGB(1, 2, 3));
  BitBlt(maskDc, 0, 0, 2, 1, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(maskDc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(maskDc, 1, 0), kBlack);
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(GdiBlits, AlphaBlendAndTransparentBlt) {
  Canvas source(2, 1, RGB(200, 100, 0));
  Canvas target(2, 1, RGB(0, 0, 100));
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  ASSERT_TRUE(AlphaBlend(target.dc(), 0, 0, 2, 1, source.dc(), 0, 0, 2, 1, half));
  EXPECT_EQ(target.at(0, 0), RGB(100, 50, 49));
  EXPECT_FALSE(AlphaBlend(target.dc(), 0, 0, 2, 1, source.dc(), 0, 0, 3, 1, half));  // beyond the source
  SetPixel(source.dc(), 1, 0, RGB(255, 0, 255));
  Canvas keyed(2, 1, kBlack);
  ASSERT_TRUE(TransparentBlt(keyed.dc(), 0, 0, 2, 1, source.dc(), 0, 0, 2, 1, RGB(255, 0, 255)));
  EXPECT_EQ(keyed.at(0, 0), RGB(200, 100, 0));
  EXPECT_EQ(keyed.at(1, 0), kBlack);
}

// A blend onto a destination tall enough to be painted in several bands of rows: each pixel is blended once (twice
// would darken it further) from the source pixel its offset scales to, and the clip holds across the bands.
TEST(GdiBlits, AlphaBlendBlendsEveryRowOnceAcrossBands) {
  constexpr int kSrcW = 3, kSrcH = 7, kW = 600, kH = 1000;
  Canvas source(kSrcW, kSrcH);
  const auto sourceColour = [](int col, int row) { return RGB(row * 30, col * 80, 200); };
  for (int r = 0; r < kSrcH; ++r)
    for (int c = 0; c < kSrcW; ++c) SetPixel(source.dc(), c, r, sourceColour(c, r));
  const BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  const auto blended = [](COLORREF s) {  // onto white at constant alpha 128
    const auto mix = [](int v) { return (v * 128 + 255 * 127) / 255; };
    return RGB(mix(GetRValue(s)), mix(GetGValue(s)), mix(GetBValue(s)));
  };
  for (const RECT clip : {RECT{0, 0, 0, 0}, RECT{50, 301, 590, 877}}) {
    SCOPED_TRACE(clip.right ? "clipped" : "whole");
    Canvas target(kW, kH);
    if (clip.right) IntersectClipRect(target.dc(), clip.left, clip.top, clip.right, clip.bottom);
    ASSERT_TRUE(AlphaBlend(target.dc(), 0, 0, kW, kH, source.dc(), 0, 0, kSrcW, kSrcH, half));
    int wrong = 0;
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; px += 7) {
        const bool inside = !clip.right || (px >= clip.left && px < clip.right && py >= clip.top && py < clip.bottom);
        const COLORREF want = inside ? blended(sourceColour(px * kSrcW / kW, py * kSrcH / kH)) : kWhite;
        if (target.at(px, py) != want && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << px << ", " << py << ") is " << std::hex << target.at(px, py) << ", not "
                        << want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// A blend onto a monochrome bitmap leaves black and white only: every pixel of the blended block takes the nearer
// of the two (dark grey: black), and the pixels around it stay white.
TEST(GdiBlits, BlendsOntoMonochromeBitmapsLeaveBlackAndWhite) {
  HDC maskDc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(8, 4, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(maskDc, mask);
  PatBlt(maskDc, 0, 0, 8, 4, WHITENESS);
  Canvas source(4, 2, kBlack);
  BLENDFUNCTION mostly{AC_SRC_OVER, 0, 200, 0};  // white under 200/255 of black: grey 55
  ASSERT_TRUE(AlphaBlend(maskDc, 2, 1, 4, 2, source.dc(), 0, 0, 4, 2, mostly));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(GetPixel(maskDc, x, y), x >= 2 && x < 6 && y >= 1 && y < 3 ? kBlack : kWhite) << x << "," << y;
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

// A rectangle whose far edge is past the ints (x 1,718,812,672 plus width 762,275,923) is refused, nothing drawn;
// the same call with a near rectangle draws.
TEST(GdiBlits, RectanglesPastTheIntsAreRefused) {
  constexpr int kFar = 1718812672, kWide = 762275923;
  const struct {
    uint32_t bits[4];
    BITMAPINFOHEADER h;
  } dib{{0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}, {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 16, 0, 0, 0, 0}};
  const auto *info = reinterpret_cast<const BITMAPINFO *>(&dib.h);
  Canvas source(2, 2, RGB(255, 0, 0));
  const BLENDFUNCTION opaque{AC_SRC_OVER, 0, 255, 0};
  const struct {
    const char *call;
    std::function<BOOL(HDC, int xs, int ws)> blit;  // source x and width, destination (1, 1, 4, 4)
  } calls[] = {
      {"StretchBlt",
       [&](HDC dc, int xs, int ws) { return StretchBlt(dc, 1, 1, 4, 4, source.dc(), xs, 0, ws, 2, SRCCOPY); }},
      {"StretchDIBits",
       [&](HDC dc, int xs, int ws) {
         return StretchDIBits(dc, 1, 1, 4, 4, xs, 0, ws, 2, dib.bits, info, DIB_RGB_COLORS, SRCCOPY) != 0;
       }},
      {"StretchDIBits rows",
       [&](HDC dc, int xs, int) {
         // Counted from the bottom of a bottom-up DIB, the far source's top row lies past the ints.
         const bool far = xs != 0;
         return StretchDIBits(dc, 1, 1, 4, 4, 0, far ? -2147483647 : 0, 2, far ? 1 : 2, dib.bits, info, DIB_RGB_COLORS,
                              SRCCOPY) != 0;
       }},
      {"AlphaBlend",
       [&](HDC dc, int xs, int ws) { return AlphaBlend(dc, 1, 1, 4, 4, source.dc(), xs, 0, ws, 2, opaque); }},
      {"TransparentBlt",
       [&](HDC dc, int xs, int ws) { return TransparentBlt(dc, 1, 1, 4, 4, source.dc(), xs, 0, ws, 2, kWhite); }},
  };
  for (const auto &c : calls) {
    Canvas target(6, 6);
    EXPECT_FALSE(c.blit(target.dc(), kFar, kWide)) << c.call;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.call;
    EXPECT_EQ(target.count(kWhite), 36) << c.call;
    EXPECT_TRUE(c.blit(target.dc(), 0, 2)) << c.call;
    EXPECT_EQ(target.count(RGB(255, 0, 0)), 16) << c.call;
  }
  Canvas target(6, 6);
  EXPECT_FALSE(PatBlt(target.dc(), kFar, 0, kWide, 2, BLACKNESS));
  EXPECT_EQ(target.count(kWhite), 36);
}

TEST(GdiBitmaps, DibBitsRoundTripThroughADeviceBitmap) {
  HDC screen = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateBitmap(3, 2, 1, 32, nullptr);
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } info{{sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
  const uint8_t rows[2][12] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0}};
  ASSERT_EQ(SetDIBits(screen, bm, 0, 2, rows, reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS), 2);
  HGDIOBJ old = SelectObject(screen, bm);
  EXPECT_EQ(GetPixel(screen, 0, 1), RGB(3, 2, 1));  // first DIB row is the bottom one
  EXPECT_EQ(GetPixel(screen, 2, 0), RGB(18, 17, 16));
  SelectObject(screen, old);
  BITMAPINFO query{};
  query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_NE(GetDIBits(screen, bm, 0, 2, nullptr, &query, DIB_RGB_COLORS), 0);
  EXPECT_EQ(query.bmiHeader.biWidth, 3);
  EXPECT_EQ(query.bmiHeader.biBitCount, 32);
  uint8_t back[2][12] = {};
  info.h.biClrUsed = 77;
  ASSERT_EQ(GetDIBits(screen, bm, 0, 2, back, reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS), 2);
  EXPECT_EQ(std::memcmp(back, rows, sizeof rows), 0);
  EXPECT_EQ(info.h.biClrUsed, 0u);
  uint8_t one[12] = {};
  ASSERT_EQ(GetDIBits(screen, bm, 1, 1, one, reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS), 1);
  EXPECT_EQ(std::memcmp(one, rows[1], 12), 0);
  DeleteObject(bm);
  DeleteDC(screen);
}

TEST(GdiBitmaps, StretchDibitsDrawsBottomUpSources) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } info{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 1, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 255, 0}, {255, 0, 0, 0}}};
  const uint8_t bits[8] = {0x80, 0, 0, 0, 0x40, 0, 0, 0};  // bottom row: pixel 0 set; top row: pixel 1 set
  Canvas canvas(4, 4);
  ASSERT_EQ(StretchDIBits(canvas.dc(), 0, 0, 4, 4, 0, 0, 2, 2, bits, reinterpret_cast<BITMAPINFO *>(&info),
                          DIB_RGB_COLORS, SRCCOPY),
            2);
  EXPECT_EQ(canvas.at(0, 3), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(2, 3), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(3, 0), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(0, 0), RGB(255, 0, 0));
}

// A picture stretched onto a destination tall enough to be painted in several bands of rows: every row takes the
// source row under its centre, once (an inverting operation painted twice would turn back to white), and the clip
// holds across the bands.
TEST(GdiBitmaps, StretchDibitsPaintsEveryRowOnceAcrossBands) {
  constexpr int kSrcW = 3, kSrcH = 7, kW = 600, kH = 1000;
  struct {
    BITMAPINFOHEADER h;
  } info{{sizeof(BITMAPINFOHEADER), kSrcW, -kSrcH, 1, 32, BI_RGB, 0, 0, 0, 0, 0}};  // top-down
  std::vector<uint32_t> bits(size_t(kSrcW) * kSrcH);
  const auto sourceColour = [](int col, int row) { return RGB(row * 30, col * 80, 200); };
  for (int r = 0; r < kSrcH; ++r)
    for (int c = 0; c < kSrcW; ++c) {
      const COLORREF k = sourceColour(c, r);
      bits[size_t(r) * kSrcW + c] = uint32_t(GetRValue(k)) << 16 | uint32_t(GetGValue(k)) << 8 | GetBValue(k);
    }
  const struct {
    const char *name;
    bool mirrored;
    RECT clip;  // empty: no clip
    DWORD rop;
  } cases[] = {
      {"copy", false, {0, 0, 0, 0}, SRCCOPY},
      {"inverting", false, {0, 0, 0, 0}, SRCINVERT},
      {"mirrored, inverting", true, {0, 0, 0, 0}, SRCINVERT},
      {"clipped across band edges", false, {50, 301, 590, 877}, SRCINVERT},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(kW, kH);
    if (c.clip.right > c.clip.left)
      IntersectClipRect(canvas.dc(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
    const int y = c.mirrored ? kH : 0, h = c.mirrored ? -kH : kH;
    ASSERT_EQ(StretchDIBits(canvas.dc(), 0, y, kW, h, 0, 0, kSrcW, kSrcH, bits.data(),
                            reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS, c.rop),
              kSrcH);
    int wrong = 0;
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; px += 7) {
        const bool inside = c.clip.right <= c.clip.left ||
                            (px >= c.clip.left && px < c.clip.right && py >= c.clip.top && py < c.clip.bottom);
        const int j = c.mirrored ? kH - 1 - py : py;
        COLORREF want = sourceColour((2 * px + 1) * kSrcW / (2 * kW), (2 * j + 1) * kSrcH / (2 * kH));
        if (c.rop == SRCINVERT) want ^= 0xFFFFFF;
        if (!inside) want = kWhite;
        if (canvas.at(px, py) != want && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << px << ", " << py << ") is " << std::hex << canvas.at(px, py) << ", not "
                        << want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(GdiOutput, PngAndBmpFilesHoldTheDrawnPixels) {
  for (bool bottomUp : {false, true}) {
    Canvas canvas(5, 3, RGB(255, 255, 255), bottomUp);
    SetPixel(canvas.dc(), 4, 0, RGB(10, 20, 30));
    SetPixel(canvas.dc(), 0, 2, RGB(40, 50, 60));
    SetPixel(canvas.dc(), 2, 1, RGB(70, 80, 90));
    const std::string dir = ::testing::TempDir();
    const std::string png = dir + "/gdi_out.png", bmp = dir + "/gdi_out.bmp";
    ASSERT_TRUE(winport_write_png(canvas.dc(), png.c_str()));
    cairo_surface_t *read = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read), 5);
    ASSERT_EQ(cairo_image_surface_get_height(read), 3);
    const int stride = cairo_image_surface_get_stride(read);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        const auto *row = reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(read) + y * stride);
        const COLORREF c = canvas.at(x, y);
        EXPECT_EQ(row[x] & 0xFFFFFF, (uint32_t{GetRValue(c)} << 16) | (GetGValue(c) << 8) | GetBValue(c))
            << bottomUp << " " << x << "," << y;
      }
    cairo_surface_destroy(read);

    ASSERT_TRUE(winport_write_bmp(canvas.dc(), bmp.c_str()));
    FILE *f = std::fopen(bmp.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> data(200);
    data.resize(std::fread(data.data(), 1, data.size(), f));
    std::fclose(f);
    ASSERT_EQ(data.size(), 14u + 40u + 5 * 3 * 4);
    EXPECT_EQ(data[0], 'B');
    EXPECT_EQ(data[1], 'M');
    EXPECT_EQ(data[28], 32);      // bits per pixel
    EXPECT_EQ(data[54 + 0], 60);  // first stored row is the bottom one: B, G, R, 0
    EXPECT_EQ(data[54 + 2], 40);
    EXPECT_EQ(data[54 + 3], 0);
    EXPECT_EQ(data[54 + 20 + 2 * 4 + 0], 90);  // the middle row
    EXPECT_EQ(data[54 + 40 + 4 * 4 + 2], 10);  // the top row, stored last
    EXPECT_FALSE(winport_write_bmp(canvas.dc(), "/nonexistent-dir/x.bmp"));
    SetLastError(0);
    EXPECT_FALSE(winport_write_png(canvas.dc(), "/nonexistent-dir/x.png"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    SetLastError(0);
    EXPECT_FALSE(winport_write_png(canvas.dc(), "/dev/full"));  // every write fails: the encoder's error is reported
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
  }
}

// Pictures of 1, 256 and 257 colours, with rows repeated and runs of one colour: each PNG decodes to the pixels
// drawn; up to 256 colours it is stored as palette indices (colour type 3), beyond as RGB (colour type 2).
TEST(GdiOutput, PngFilesHoldEveryColourOfThePicture) {
  const struct {
    int colours;
    uint8_t colourType;
  } cases[] = {{1, 3}, {256, 3}, {257, 2}};
  for (const auto &c : cases)
    for (bool bottomUp : {false, true}) {
      Canvas canvas(64, 20, RGB(255, 255, 255), bottomUp);
      // Colour k covers pixels 2k and 2k + 1 of rows 0..9 in reading order; rows 10..19 repeat row 9.
      for (int k = 0; k < c.colours - 1; ++k)
        for (int p = 2 * k; p < 2 * k + 2; ++p) SetPixel(canvas.dc(), p % 64, p / 64, RGB(k, 255 - k, k / 2));
      for (int y = 10; y < 20; ++y) BitBlt(canvas.dc(), 0, y, 64, 1, canvas.dc(), 0, 9, SRCCOPY);
      const std::string png = ::testing::TempDir() + "/gdi_colours.png";
      ASSERT_TRUE(winport_write_png(canvas.dc(), png.c_str()));
      FILE *f = std::fopen(png.c_str(), "rb");
      ASSERT_NE(f, nullptr);
      uint8_t head[26] = {};
      const size_t got = std::fread(head, 1, sizeof head, f);
      std::fclose(f);
      ASSERT_EQ(got, sizeof head);
      EXPECT_EQ(head[25], c.colourType) << c.colours;  // IHDR: 8-byte signature, 8-byte chunk head, 9th data byte
      cairo_surface_t *read = cairo_image_surface_create_from_png(png.c_str());
      ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
      const int stride = cairo_image_surface_get_stride(read);
      int wrong = 0;
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 64; ++x) {
          const auto *row = reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(read) + y * stride);
          const COLORREF p = canvas.at(x, y);
          wrong += (row[x] & 0xFFFFFF) != ((uint32_t{GetRValue(p)} << 16) | (GetGValue(p) << 8) | GetBValue(p));
        }
      EXPECT_EQ(wrong, 0) << c.colours << " colours, bottom-up " << bottomUp;
      cairo_surface_destroy(read);
    }
}

TEST(GdiSurfaceDc, DrawsAtTheOriginWithinTheClip) {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
  HDC dc = wp::gdi::createSurfaceDC(surface, POINT{10, 5}, RECT{10, 5, 30, 20});
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), DWORD{OBJ_DC});
  RECT all{-10, -10, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPixel(dc, 0, 0, RGB(255, 0, 0));
  cairo_surface_flush(surface);
  const auto *px = reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(surface));
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  EXPECT_EQ(px[5 * stride + 10] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(px[5 * stride + 11] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(px[4 * stride + 10] & 0xFFFFFF, 0u);  // outside the clip nothing changed
  EXPECT_EQ(px[19 * stride + 29] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(px[20 * stride + 30] & 0xFFFFFF, 0u);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 15);
  EXPECT_FALSE(DeleteDC(dc));  // window DCs go back through the window manager
  EXPECT_TRUE(wp::gdi::releaseSurfaceDC(dc));
  EXPECT_FALSE(wp::gdi::releaseSurfaceDC(dc));
  cairo_surface_destroy(surface);
}

}  // namespace
