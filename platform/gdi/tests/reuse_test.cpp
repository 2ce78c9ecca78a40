// Device bitmaps reuse the pixel memory of deleted bitmaps of the same size: whatever the first call on a new
// bitmap is, none of the old pixels shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/bitmap_rows.h"
#include "winport.h"

namespace {

constexpr int kW = 40, kH = 30;
// Both colours differ from black and from each other, so an old pixel can't pass for a painted or
// a cleared one.
constexpr COLORREF kStale = RGB(200, 30, 90), kPaint = RGB(10, 220, 60);

// Gives the address of a bitmap's pixels, under the GDI lock while the bitmap is looked up.
// Callers only compare the address, to tell whether two bitmaps had the same memory.
const uint8_t *pixelMemory(HBITMAP h) {
  std::lock_guard<wp::gdi::GdiMutex> lock(wp::gdi::gdiMutex());
  return cairo_image_surface_get_data(wp::gdi::bitmaps().get(h)->surface);
}

// A deleted bitmap of the test's size painted all over with kStale; its pixel memory.
const uint8_t *leaveStalePixels() {
  HBITMAP old = CreateBitmap(kW, kH, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, old);
  HBRUSH brush = CreateSolidBrush(kStale);
  const RECT all{0, 0, kW, kH};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // The bitmap must leave the DC before it is deleted: a selected bitmap stays alive, and its
  // memory wouldn't become free for reuse.
  SelectObject(dc, previous);
  DeleteDC(dc);
  // Read before the delete, while the handle still leads to the bitmap.
  const uint8_t *memory = pixelMemory(old);
  DeleteObject(old);
  return memory;
}

// Every pixel of a bitmap, top row first, through GetDIBits.
std::vector<COLORREF> pixelsOf(HBITMAP h) {
  BITMAPINFO info{};
  // The negative height asks for rows from the top down, so index y * kW + x is the pixel at (x,
  // y).
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint32_t> raw(size_t(kW) * kH);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDIBits(dc, h, 0, kH, raw.data(), &info, DIB_RGB_COLORS), kH);
  DeleteDC(dc);
  std::vector<COLORREF> out;
  // The raw words have red in bits 16 to 23, and RGB() puts it lowest, so the results compare
  // directly with COLORREF constants.
  for (uint32_t p : raw) out.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  return out;
}

// Makes a bitmap in one colour for the blits to copy from. The caller owns it and must delete it
// after taking it out of its DC.
HBITMAP paintedSource(COLORREF color) {
  HBITMAP src = CreateBitmap(kW * 2, kH * 2, 1, 32, nullptr);  // another size: memory of its own
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, src);
  HBRUSH brush = CreateSolidBrush(color);
  const RECT all{0, 0, kW * 2, kH * 2};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return src;
}

// The first use of the new bitmap, selected in `dc`; the colour every pixel of `painted` must have.
struct FirstUse {
  const char *name;
  std::function<void(HDC dc, HBITMAP h)> use;
  RECT painted;  // the rest must be black
};

TEST(GdiReuse, ReusedPixelMemoryShowsNoOldPixels) {
  const FirstUse uses[] = {
      {"nothing: read back at once", [](HDC, HBITMAP) {}, RECT{0, 0, 0, 0}},
      {"FillRect of a part",
       [](HDC dc, HBITMAP) {
         HBRUSH b = CreateSolidBrush(kPaint);
         const RECT r{5, 5, 20, 15};
         FillRect(dc, &r, b);
         DeleteObject(b);
       },
       RECT{5, 5, 20, 15}},
      {"FillRect of all under a clip that leaves a part out",
       [](HDC dc, HBITMAP) {
         // The fill names the whole bitmap but the clip keeps columns 0 to 9 out, so they must
         // come out black although the rectangle covers them.
         ExcludeClipRect(dc, 0, 0, 10, kH);
         HBRUSH b = CreateSolidBrush(kPaint);
         const RECT r{0, 0, kW, kH};
         FillRect(dc, &r, b);
         DeleteObject(b);
         SelectClipRgn(dc, nullptr);
       },
       RECT{10, 0, kW, kH}},
      {"FillRect of all with the null brush",
       [](HDC dc, HBITMAP) {
         // The rectangle covers everything, yet the null brush paints nothing. Treating this as a
         // full overwrite would leave the old pixels showing.
         const RECT r{0, 0, kW, kH};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
       },
       RECT{0, 0, 0, 0}},
      {"BitBlt of a part",
       [](HDC dc, HBITMAP) {
         HBITMAP src = paintedSource(kPaint);
         HDC from = CreateCompatibleDC(nullptr);
         HGDIOBJ previous = SelectObject(from, src);
         BitBlt(dc, 0, 0, 12, kH, from, 0, 0, SRCCOPY);
         SelectObject(from, previous);
         DeleteDC(from);
         DeleteObject(src);
       },
       RECT{0, 0, 12, kH}},
      {"BitBlt of all from a source that runs short",
       [](HDC dc, HBITMAP) {
         HBITMAP src = paintedSource(kPaint);
         HDC from = CreateCompatibleDC(nullptr);
         HGDIOBJ previous = SelectObject(from, src);
         // The source is 80 wide and is read from column 60, so it can fill just 20 of the 40
         // columns. The other 20 must be black, not stale.
         BitBlt(dc, 0, 0, kW, kH, from, kW + kW / 2, 0, SRCCOPY);
         SelectObject(from, previous);
         DeleteDC(from);
         DeleteObject(src);
       },
       RECT{0, 0, kW / 2, kH}},
      {"SetPixel", [](HDC dc, HBITMAP) { SetPixel(dc, 3, 4, kPaint); }, RECT{3, 4, 4, 5}},
      {"SetDIBits of some rows",
       [](HDC, HBITMAP h) {
         BITMAPINFO info{};
         info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
         const std::vector<uint32_t> rows(size_t(kW) * 5, 0x0ADC3C);  // kPaint as B, G, R
         // Five rows of a top-down image are set from row 0, so the top five rows are expected in
         // kPaint and the other 25 black.
         SetDIBits(nullptr, h, 0, 5, rows.data(), &info, DIB_RGB_COLORS);
       },
       RECT{0, 0, kW, 5}},
      {"SetBitmapBits of the first rows",
       [](HDC, HBITMAP h) {
         const std::vector<uint32_t> rows(size_t(kW) * 2, 0x0ADC3C);
         // Two rows are 80 pixels, or 320 bytes. This call takes a plain byte count, with no
         // header to describe the rows.
         SetBitmapBits(h, static_cast<DWORD>(rows.size() * 4), rows.data());
       },
       RECT{0, 0, kW, 2}},
  };
  for (const FirstUse &u : uses) {
    SCOPED_TRACE(u.name);
    // Must come directly before the new bitmap is made: another bitmap of this size created in
    // between could take the memory.
    const uint8_t *stale = leaveStalePixels();
    // The bitmap is made to match a display DC because a new memory DC holds a monochrome bitmap,
    // and a bitmap compatible with that would be monochrome too.
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HBITMAP h = CreateCompatibleBitmap(screen, kW, kH);
    DeleteDC(screen);
    // Guards the test itself. On fresh memory the checks below could pass without showing anything
    // about old pixels.
    ASSERT_EQ(pixelMemory(h), stale) << "the deleted bitmap's memory is reused";
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, h);
    u.use(dc, h);
    SelectObject(dc, previous);
    DeleteDC(dc);
    const std::vector<COLORREF> pixels = pixelsOf(h);
    // Wrong pixels are counted, so a failing case gives one message and not up to 1200.
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool painted = x >= u.painted.left && x < u.painted.right && y >= u.painted.top && y < u.painted.bottom;
        wrong += pixels[size_t(y) * kW + x] != (painted ? kPaint : RGB(0, 0, 0));
      }
    EXPECT_EQ(wrong, 0);
    DeleteObject(h);
  }
}

// The ways a new bitmap is written whole give exactly the pixels written, on reused memory as on new.
TEST(GdiReuse, WholeWritesGiveThePixelsWritten) {
  std::vector<uint32_t> rows(size_t(kW) * kH);
  // Gives each pixel its own value: the multiplier is odd, so the low 24 bits of its product
  // differ for different i below 2^24. A shifted or swapped row can't go unnoticed as it could
  // with a plain colour.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
  const std::function<HBITMAP()> makers[] = {
      [&] { return CreateBitmap(kW, kH, 1, 32, rows.data()); },
      [&] {
        return wp::gdi::makeBitmapFromRows(wp::gdi::BitmapShape{kW, kH, 32}, [&](uint8_t *to, size_t size) {
          std::memcpy(to, rows.data(), size);
          // Returning true reports the rows as written. The size must be 40 * 30 * 4 = 4800 bytes,
          // with no padding between rows.
          return size == rows.size() * 4;
        });
      },
      [&] {
        HBITMAP h = CreateBitmap(kW, kH, 1, 32, nullptr);
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        // The bitmap was made without pixels, and this first call on it sets all kH rows.
        SetDIBits(nullptr, h, 0, kH, rows.data(), &info, DIB_RGB_COLORS);
        return h;
      },
      [&] {
        HBITMAP src = CreateBitmap(kW, kH, 1, 32, rows.data());
        HBITMAP h = CreateBitmap(kW, kH, 1, 32, nullptr);
        HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
        HGDIOBJ a = SelectObject(from, src), b = SelectObject(to, h);
        // The copy covers the whole target from a source of equal size, so no pixel is left to be
        // cleared.
        BitBlt(to, 0, 0, kW, kH, from, 0, 0, SRCCOPY);
        SelectObject(from, a);
        SelectObject(to, b);
        DeleteDC(from);
        DeleteDC(to);
        DeleteObject(src);
        return h;
      },
  };
  for (size_t m = 0; m < std::size(makers); ++m) {
    SCOPED_TRACE(m);
    for (int round = 0; round < 2; ++round) {  // new memory, then reused
      // Stale memory is left before both rounds, so neither depends on what an earlier maker
      // released.
      leaveStalePixels();
      HBITMAP h = makers[m]();
      ASSERT_NE(h, nullptr);
      const std::vector<COLORREF> pixels = pixelsOf(h);
      int wrong = 0;
      for (size_t i = 0; i < rows.size(); ++i)
        wrong += pixels[i] != RGB((rows[i] >> 16) & 0xFF, (rows[i] >> 8) & 0xFF, rows[i] & 0xFF);
      EXPECT_EQ(wrong, 0);
      DeleteObject(h);
    }
  }
}

}  // namespace

// A DIB section's bits are the caller's at once: reused memory comes zero.
TEST(GdiReuse, ADibSectionOnReusedMemoryStartsZero) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kW, kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *old = nullptr;
  HBITMAP first = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &old, nullptr, 0);
  ASSERT_NE(first, nullptr);
  // Fills the section with non-zero bytes, so the count of zeros below can't be met by memory that
  // was merely left alone.
  std::memset(old, 0xAB, size_t(kW) * kH * 4);
  DeleteObject(first);
  void *bits = nullptr;
  HBITMAP second = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The old address is compared as a value and not read through, since its section is gone.
  ASSERT_EQ(bits, old) << "the deleted section's memory is reused";
  const auto *bytes = static_cast<const uint8_t *>(bits);
  EXPECT_EQ(std::count(bytes, bytes + size_t(kW) * kH * 4, 0), kW * kH * 4);
  DeleteObject(second);
}

// A 32-bit DIB section whose bits were not handed out is cleared at its first use, as a device bitmap is, and
// shows zero bits once GetObject hands them out.
TEST(GdiReuse, ADibSectionWithoutBitsHandedOutShowsNoOldPixels) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kW, kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // The old address is passed in so that a use can check for reuse. A failed ASSERT leaves just
  // the lambda, and the loop still deletes the section.
  const std::function<void(HBITMAP h, const uint8_t *old)> firstUses[] = {
      [](HBITMAP h, const uint8_t *old) {
        DIBSECTION ds{};
        ASSERT_EQ(GetObjectA(h, sizeof ds, &ds), static_cast<int>(sizeof ds));
        ASSERT_EQ(ds.dsBm.bmBits, old);
        const auto *bytes = static_cast<const uint8_t *>(ds.dsBm.bmBits);
        EXPECT_EQ(std::count(bytes, bytes + size_t(kW) * kH * 4, 0), kW * kH * 4);
      },
      [](HBITMAP h, const uint8_t *) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, h);
        // One pixel is painted first. Black at (2, 2) shows that the rest was cleared, and kPaint
        // at (1, 1) shows that the clearing didn't wipe out the paint.
        SetPixel(dc, 1, 1, kPaint);
        EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(dc, 1, 1), kPaint);
        SelectObject(dc, previous);
        DeleteDC(dc);
      },
  };
  for (const auto &use : firstUses) {
    // The first section hands out its bits so that they can be filled with old data. The second
    // passes null in that place, which is the case under test.
    void *old = nullptr;
    HBITMAP first = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &old, nullptr, 0);
    ASSERT_NE(first, nullptr);
    std::memset(old, 0xAB, size_t(kW) * kH * 4);
    DeleteObject(first);
    HBITMAP second = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    ASSERT_NE(second, nullptr);
    use(second, static_cast<const uint8_t *>(old));
    DeleteObject(second);
  }
}

namespace {

// A request makes bitmaps of several sizes; its picture's memory is still kept when the next request comes.
TEST(GdiReuse, MemoryOutlivesBitmapsOfSevenOtherSizes) {
  leaveStalePixels();
  // Widths 41 to 47 give seven other sizes, each made and released in turn; none may push out the
  // memory kept for width 40.
  for (int i = 1; i <= 7; ++i) DeleteObject(CreateBitmap(kW + i, kH, 1, 32, nullptr));
  HBITMAP again = CreateBitmap(kW, kH, 1, 32, nullptr);
  {
    std::lock_guard<wp::gdi::GdiMutex> lock(wp::gdi::gdiMutex());
    // The flag is read before the pixels are, while nothing has used the new bitmap yet.
    EXPECT_TRUE(wp::gdi::bitmaps().get(again)->owesClear);  // kept memory, cleared only where not painted
  }
  // Whichever memory the bitmap got, it must read back as 1200 black pixels, with no trace of
  // kStale.
  EXPECT_EQ(pixelsOf(again), std::vector<COLORREF>(size_t(kW) * kH, RGB(0, 0, 0)));
  DeleteObject(again);
}

}  // namespace
