/*
 * These tests check GDI text from font creation to pixels: metrics and extents, smoothing,
 * rotation, symbol faces, spacing, tabs, DrawText layout and enumeration. Most of them create a
 * font, select it into a device context, measure a string and compare the numbers with each other,
 * with fixed values or with the ink on a canvas. Fonts are generally deselected before they are
 * deleted, because a font still selected in a device context cannot be deleted. The smoothing test
 * also changes a system setting that other drawing depends on, and puts back the value it read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "canvas.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The angle is in tenths of a degree, so 900 is a quarter turn, and it serves as both escapement
// and orientation so that the glyphs turn with their baseline. The caller owns the font and
// deletes it.
HFONT font(int height, int escapement = 0, const char *face = "Arial", int charset = ANSI_CHARSET) {
  return CreateFontA(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, charset, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0,
                     face);
}

// A positive height names the whole cell, a negative one the em, which is the cell less the
// internal leading. With -16 and the metrics pinned further down, a cell of 17 less a leading of 1
// gives 16.
TEST(GdiText, HeightSignRule) {
  HDC dc = CreateCompatibleDC(nullptr);
  const struct {
    int height;
    bool cell;
  } cases[] = {{-16, false}, {16, true}, {-40, false}, {40, true}, {-9, false}};
  for (const auto &c : cases) {
    HFONT f = font(c.height);
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    if (c.cell) {
      EXPECT_EQ(tm.tmHeight, c.height);
    } else {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height);
    }
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    SelectObject(dc, old);
    DeleteObject(f);
  }
  DeleteDC(dc);
}

// A font asked taller than 2,000,000 pixels is made that tall, so its metrics hold in an int, and the extent of a
// text too wide for an int stops at the largest int instead of wrapping around.
TEST(GdiText, TheTallestFontsAndWidestTextsStayWithinAnInt) {
  HDC dc = CreateCompatibleDC(nullptr);
  // The first two are the largest magnitudes of either sign that an int can negate without
  // overflow; the third sits exactly on the limit.
  for (int height : {-2147483647, 2147483647, 2000000}) {
    SCOPED_TRACE(height);
    HFONT f = font(height);
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    // The limit applies to whichever measure the sign selects: the cell for positive heights, the
    // em for negative ones.
    EXPECT_EQ(height > 0 ? tm.tmHeight : tm.tmHeight - tm.tmInternalLeading, 2000000);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    const std::string wide(4000, 'W');  // 4,000 advances of more than a million pixels
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, wide.c_str(), static_cast<int>(wide.size()), &size));
    // Even 4,000 advances of 1,000,000 come to 4,000,000,000, well past the largest int, so a
    // wrapped sum would show here as another number.
    EXPECT_EQ(size.cx, 2147483647);
    EXPECT_EQ(size.cy, tm.tmHeight);
    SelectObject(dc, old);
    DeleteObject(f);
  }
  DeleteDC(dc);
}

TEST(GdiText, MetricsOfTheMappedFacesArePinned) {
  // Liberation Sans, metric-compatible with Arial, at an em of 16: ascent 14, descent 3, average width 7; "Hello"
  // advances 12 + 9 + 4 + 4 + 9.
  HDC dc = CreateCompatibleDC(nullptr);
  // The second pass asks for the same font after the first was deleted, so the metrics must not
  // depend on the font being new.
  for (int run = 0; run < 2; ++run) {
    HFONT f = font(-16);
    SelectObject(dc, f);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(tm.tmAscent, 14);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmInternalLeading, 1);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    SIZE size;
    GetTextExtentPoint32A(dc, "Hello", 5, &size);
    EXPECT_EQ(size.cx, 38);
    EXPECT_EQ(size.cy, 17);
    char face[LF_FACESIZE];
    // The count includes the terminating null: five letters and one more. The name is the one
    // requested, not that of the face standing in for it.
    EXPECT_EQ(GetTextFaceA(dc, sizeof face, face), 6);
    EXPECT_STREQ(face, "Arial");
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
  }
  DeleteDC(dc);
}

// Text measured while the font configuration is still loading on its own thread measures as the pinned metrics say:
// in a fresh process (the death test runs the test again), so the loading overlaps the first text.
TEST(GdiTextDeathTest, TextMeasuredWhileTheFontsLoadKeepsItsMetrics) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process reports through its exit code, since the parent sees nothing else of its
  // measurements: 0 only if both widths are 38 and the first height is 17. _Exit leaves at once,
  // without running static destructors or exit handlers.
  EXPECT_EXIT(
      {
        winport_prepare_fonts();
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, font(-16));
        SIZE size{};
        GetTextExtentPoint32A(dc, "Hello", 5, &size);
        winport_prepare_fonts();  // again: the configuration is loaded once
        SIZE again{};
        GetTextExtentPoint32A(dc, "Hello", 5, &again);
        std::_Exit(size.cx == 38 && size.cy == 17 && again.cx == 38 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(GdiText, ExtentEqualsWhatIsDrawn) {
  // The samples mix wide and narrow letters and include two bytes above 0x7F, which are negative
  // where char is signed.
  for (const char *s : {"Hello, world", "WWWiii", "Tg\xe9\x80"}) {
    Canvas canvas(200, 40);
    HFONT f = font(-20);
    SelectObject(canvas.dc(), f);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SIZE size;
    const int n = static_cast<int>(std::strlen(s));
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), s, n, &size));
    int widths[256];
    GetCharWidth32A(canvas.dc(), 0, 255, widths);
    int sum = 0;
    // The cast keeps the index in 0 to 255; as a signed char, 0xE9 would index at -23. Equality
    // with the extent means that no kerning or rounding creeps in between the characters.
    for (int i = 0; i < n; ++i) sum += widths[static_cast<unsigned char>(s[i])];
    EXPECT_EQ(size.cx, sum) << s;
    TextOutA(canvas.dc(), 10, 5, s, n);
    const RECT ink = canvas.inkBox();
    // Ink may overhang the advance box slightly at either side, hence the two pixels of slack; the
    // three-quarter bound below catches text that is cut short or drawn too narrow.
    EXPECT_GE(ink.left, 10 - 2) << s;
    EXPECT_LE(ink.right, 10 + size.cx + 2) << s;
    EXPECT_GT(ink.right - ink.left, size.cx * 3 / 4) << s;
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + size.cy + 1);  // anti-aliased descenders may touch the next row
    // Opaque mode fills exactly the text cell.
    canvas.clear();
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    TextOutA(canvas.dc(), 10, 5, s, n);
    // The four strips surround the cell, and their right and bottom edges are exclusive: the strip
    // above it covers rows 0 to 4. The cell's first and last pixels are then checked, so the fill
    // can be neither larger nor smaller.
    EXPECT_EQ(canvas.count(RGB(0, 0, 255), RECT{0, 0, 200, 5}), 0);
    EXPECT_EQ(canvas.count(RGB(0, 0, 255), RECT{0, 5 + size.cy, 200, 40}), 0);
    EXPECT_EQ(canvas.count(RGB(0, 0, 255), RECT{0, 0, 10, 40}), 0);
    EXPECT_EQ(canvas.count(RGB(0, 0, 255), RECT{10 + size.cx, 0, 200, 40}), 0);
    EXPECT_EQ(canvas.at(10, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.at(10 + size.cx - 1, 5 + size.cy - 1), RGB(0, 0, 255));
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
  }
}

// Glyph edges follow the system's font smoothing unless the font's quality decides: with smoothing off a font of
// default or proof quality draws ink and background only; antialiased quality keeps its grey edges, and
// non-antialiased quality never has any.
TEST(GdiText, GlyphEdgesFollowFontSmoothingUnlessTheFontDecides) {
  // The current setting is kept so that it can be put back after the loop, because it applies
  // beyond this test's own canvases.
  BOOL before = TRUE;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETFONTSMOOTHING, 0, &before, 0));
  const struct {
    BOOL smoothing;
    BYTE quality;
    bool grey;
  } cases[] = {{TRUE, PROOF_QUALITY, true},
               {FALSE, PROOF_QUALITY, false},
               {FALSE, DEFAULT_QUALITY, false},
               {TRUE, NONANTIALIASED_QUALITY, false},
               {FALSE, ANTIALIASED_QUALITY, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "smoothing " << c.smoothing << ", quality " << int{c.quality});
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETFONTSMOOTHING, static_cast<UINT>(c.smoothing), nullptr, 0));
    Canvas canvas(200, 40);
    HFONT f = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0, c.quality, 0, "Arial");
    SelectObject(canvas.dc(), f);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    TextOutA(canvas.dc(), 10, 5, "Smooth ag", 9);
    const int ink = canvas.count(RGB(0, 0, 0));
    // Of the 8,000 pixels, those neither pure black nor pure white are edge shades.
    const int grey = 200 * 40 - ink - canvas.count(kWhite);
    // Solid ink must be present first, or a canvas without text would pass the cases that expect
    // no grey.
    EXPECT_GT(ink, 20);
    EXPECT_EQ(grey > 0, c.grey) << grey;
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
  }
  SystemParametersInfoA(SPI_SETFONTSMOOTHING, static_cast<UINT>(before), nullptr, 0);
}

// Text drawn on a 1-bit DIB section lands in its bits: the same ink as the same text drawn without smoothing on a
// 32-bit section, level and rotated.
TEST(GdiText, TextOnAOneBitSectionLandsInItsBits) {
  constexpr int kSide = 96;
  for (const int escapement : {0, 450}) {
    SCOPED_TRACE(escapement);
    // BITMAPINFO declares a single colour entry, but a 1-bit image needs two, so this struct lays
    // out the header with both behind it and is cast for the call. Index 0 is white and 1 is
    // black, so a set bit means ink. The negative height stores the top row first.
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[2];
    } mono{{sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 1, BI_RGB, 0, 0, 0, 0, 0}, {{255, 255, 255, 0}, {0, 0, 0, 0}}};
    BITMAPINFO colour{};
    colour.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *monoBits = nullptr, *colourBits = nullptr;
    HBITMAP sections[2] = {
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO *>(&mono), DIB_RGB_COLORS, &monoBits, nullptr, 0),
        CreateDIBSection(nullptr, &colour, DIB_RGB_COLORS, &colourBits, nullptr, 0)};
    ASSERT_NE(sections[0], nullptr);
    ASSERT_NE(sections[1], nullptr);
    HFONT f = CreateFontA(-28, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0,
                          NONANTIALIASED_QUALITY, 0, "Arial");
    // One font draws on both sections in turn. Each pass puts the old font and bitmap back before
    // deleting its device context, which leaves the font free for the next pass and the objects
    // free to be deleted at the end.
    for (HBITMAP section : sections) {
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ oldBitmap = SelectObject(dc, section);
      const RECT all{0, 0, kSide, kSide};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      HGDIOBJ oldFont = SelectObject(dc, f);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0, 0, 0));
      TextOutA(dc, 20, 60, "Wg", 2);
      SelectObject(dc, oldFont);
      SelectObject(dc, oldBitmap);
      DeleteDC(dc);
    }
    const auto *bits = static_cast<const uint8_t *>(monoBits);
    const auto *pixels = static_cast<const uint32_t *>(colourBits);
    // Rows of a DIB are padded to 32 bits: 96 pixels take (96 + 31) / 32 = 3 words, or 12 bytes.
    // The 32-bit section needs no padding, so it is indexed by kSide alone.
    const int stride = ((kSide + 31) / 32) * 4;
    int ink = 0, differ = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // The top byte of a 32-bit pixel is not colour, so it is masked off before the test for
        // black.
        const bool dark = (pixels[y * kSide + x] & 0xFFFFFF) == 0;
        ink += dark;
        // The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1, shifted right by
        // 5.
        differ += dark != (((bits[y * stride + x / 8] >> (7 - x % 8)) & 1) == 1);
      }
    // Two empty sections would also agree, so a minimum of ink is required.
    EXPECT_GT(ink, 100);
    EXPECT_EQ(differ, 0);
    DeleteObject(f);
    DeleteObject(sections[0]);
    DeleteObject(sections[1]);
  }
}

TEST(GdiText, AlignmentAndCurrentPositionAlongRotatedBaselines) {
  // The factors c and s are the cosine and sine of each angle.
  const struct {
    int escapement;
    double c, s;
  } cases[] = {{0, 1, 0}, {900, 0, 1}, {1800, -1, 0}, {450, std::sqrt(0.5), std::sqrt(0.5)}};
  for (const auto &c : cases) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT f = font(-16, c.escapement);
    SelectObject(dc, f);
    SIZE size;
    GetTextExtentPoint32A(dc, "ABC", 3, &size);
    // With TA_UPDATECP the text starts at the current position, the coordinates passed to TextOutA
    // are ignored, and the position then moves on by the advance along the baseline.
    SetTextAlign(dc, TA_BASELINE | TA_UPDATECP);
    MoveToEx(dc, 100, 100, nullptr);
    TextOutA(dc, 0, 0, "ABC", 3);
    POINT cp;
    GetCurrentPositionEx(dc, &cp);
    EXPECT_EQ(cp.x, 100 + std::lround(size.cx * c.c)) << c.escapement;
    // Device y grows downwards, so rising text subtracts. An extent of 40 at 45 degrees would move
    // the position from (100, 100) to (128, 72), as 40 * 0.7071 rounds to 28.
    EXPECT_EQ(cp.y, 100 - std::lround(size.cx * c.s)) << c.escapement;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteDC(dc);
  }
}

TEST(GdiText, RotatedTextLandsWhereTheMetricsSay) {
  // Text at 90 degrees with TA_LEFT | TA_TOP runs upwards from the reference point, its cell to the right.
  Canvas canvas(80, 120);
  HFONT f = font(-20, 900);
  SelectObject(canvas.dc(), f);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SIZE size;
  GetTextExtentPoint32A(canvas.dc(), "HHHH", 4, &size);
  TextOutA(canvas.dc(), 20, 100, "HHHH", 4);
  RECT ink = canvas.inkBox();
  EXPECT_GE(ink.left, 20);
  // Turned by 90 degrees, the cell height spans the horizontal direction and the extent the
  // vertical one.
  EXPECT_LE(ink.right, 20 + size.cy);
  EXPECT_LE(ink.bottom, 100 + 1);
  EXPECT_GE(ink.top, 100 - size.cx - 1);
  EXPECT_GT(ink.bottom - ink.top, size.cx * 3 / 4);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(f);

  // At 45 degrees the baseline runs up and right; the letters' tops lean up and left of it.
  canvas.clear();
  f = font(-20, 450);
  SelectObject(canvas.dc(), f);
  SetTextAlign(canvas.dc(), TA_BASELINE);
  GetTextExtentPoint32A(canvas.dc(), "HHHH", 4, &size);
  TextOutA(canvas.dc(), 10, 100, "HHHH", 4);
  ink = canvas.inkBox();
  // Both lengths are projected on the axes. The rise is 14 * 0.7071, about 9.9, so the first
  // letter's top corner lies near x = 0, just inside the canvas.
  const double reach = size.cx * std::sqrt(0.5), rise = 14 * std::sqrt(0.5);  // capital height about 14
  EXPECT_NEAR(ink.right, 10 + reach, 3);
  EXPECT_NEAR(ink.top, 100 - reach - rise, 3);
  EXPECT_NEAR(ink.left, 10 - rise, 3);
  EXPECT_LE(ink.bottom, 101);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, SymbolFontsAreAddressedByCharacterCode) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT symbol = font(-24, 0, "Symbol", SYMBOL_CHARSET), wing = font(-24, 0, "Wingdings", SYMBOL_CHARSET);
  HFONT text = font(-24);
  // Each call draws on a fresh canvas and returns its rows joined from top to bottom, so two
  // pictures compare as strings. The font is deselected again and stays with the caller.
  auto draw = [](HFONT f, const char *s) {
    Canvas canvas(60, 40);
    SelectObject(canvas.dc(), f);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOutA(canvas.dc(), 5, 5, s, static_cast<int>(std::strlen(s)));
    std::string picture;
    for (int y = 0; y < 40; ++y) picture += canvas.row(y, 0, 60);
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    return picture;
  };
  const std::string blank(60 * 40, '.');
  EXPECT_NE(draw(symbol, "a"), blank);            // alpha
  EXPECT_NE(draw(symbol, "a"), draw(text, "a"));  // not the Latin letter
  EXPECT_NE(draw(symbol, "\xd6"), blank);         // radical sign
  EXPECT_NE(draw(wing, "n"), blank);              // filled square
  EXPECT_NE(draw(wing, "n"), draw(text, "n"));
  SelectObject(dc, symbol);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
  // The symbol font is still selected here, so it is released before the loop deletes all three
  // fonts.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HFONT f : {symbol, wing, text}) DeleteObject(f);
  DeleteDC(dc);
}

TEST(GdiText, ExtTextOutOpaqueClippedAndSpacing) {
  Canvas canvas(100, 30);
  HFONT f = font(-16);
  SelectObject(canvas.dc(), f);
  RECT box{10, 5, 40, 25};
  SetBkColor(canvas.dc(), RGB(0, 255, 0));
  // Explicit advances put the letters at x = 12, 32 and 52. The third starts beyond the box's
  // right edge at 40, so it shows only if clipping fails.
  const INT dx[3] = {20, 20, 20};
  ASSERT_TRUE(ExtTextOutA(canvas.dc(), 12, 7, ETO_OPAQUE | ETO_CLIPPED, &box, "MMM", 3, dx));
  const RECT ink = canvas.inkBox();
  // The green fill counts as ink, so the ink box must equal the rectangle exactly: smaller means
  // an incomplete fill, larger means text that escaped the clip.
  EXPECT_EQ(ink.left, 10);
  EXPECT_EQ(ink.right, 40);
  EXPECT_EQ(ink.top, 5);
  EXPECT_EQ(ink.bottom, 25);
  int fit = 0, positions[4] = {};
  SIZE size;
  // Each position is the running width up to and including that character, so the last one equals
  // the full extent. The character at fit - 1 is the last within 20 pixels and the one at fit the
  // first beyond. Those two lookups need a fit of 1 to 3, so keep that in mind when changing the
  // string or the limit.
  GetTextExtentExPointA(canvas.dc(), "abcd", 4, 20, &fit, positions, &size);
  EXPECT_EQ(positions[3], size.cx);
  EXPECT_LE(positions[fit - 1], 20);
  EXPECT_GT(positions[fit], 20);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, TabbedExtents) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT f = font(-16);
  SelectObject(dc, f);
  SIZE b;
  GetTextExtentPoint32A(dc, "b", 1, &b);
  const INT tab = 40;
  // The result packs the width in the low word and the height in the high word. The tab moves on
  // to the stop at 40, so the width is 40 plus that of the second letter, whatever the first one
  // measures below 40.
  const DWORD packed = GetTabbedTextExtentA(dc, "a\tb", 3, 1, &tab);
  EXPECT_EQ(LOWORD(packed), 40 + b.cx);
  EXPECT_EQ(HIWORD(packed), static_cast<WORD>(b.cy));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
  DeleteDC(dc);
}

TEST(GdiText, DrawTextLaysOutLinesInItsRectangle) {
  Canvas canvas(200, 100);
  HFONT f = font(-16);
  SelectObject(canvas.dc(), f);
  TEXTMETRICA tm{};
  GetTextMetricsA(canvas.dc(), &tm);
  SIZE word, widest;
  GetTextExtentPoint32A(canvas.dc(), "alpha", 5, &word);
  GetTextExtentPoint32A(canvas.dc(), "gamma", 5, &widest);  // longer than the limit: a line of its own
  // Five pixels more than the first word leaves no room for a second, so the three words take
  // three lines.
  RECT calc{0, 0, word.cx + 5, 0};
  // DT_CALCRECT draws nothing; it writes the size of the layout back into the rectangle, and the
  // return value is the text height.
  EXPECT_EQ(DrawTextA(canvas.dc(), "alpha beta gamma", -1, &calc, DT_WORDBREAK | DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(calc.bottom, 3 * tm.tmHeight);
  EXPECT_EQ(calc.right, widest.cx);
  RECT one{0, 0, 0, 0};
  DrawTextA(canvas.dc(), "&Open", -1, &one, DT_CALCRECT | DT_SINGLELINE);
  SIZE open;
  GetTextExtentPoint32A(canvas.dc(), "Open", 4, &open);
  EXPECT_EQ(one.right, open.cx);  // the prefix character takes no room
  RECT box{20, 10, 180, 90};
  SetBkMode(canvas.dc(), TRANSPARENT);
  // DT_VCENTER takes effect only together with DT_SINGLELINE. The box is centred on (100, 50); the
  // vertical tolerance is wider because the cell is centred, not the ink within it.
  DrawTextA(canvas.dc(), "Centre", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const RECT ink = canvas.inkBox();
  EXPECT_NEAR((ink.left + ink.right) / 2, 100, 2);
  EXPECT_NEAR((ink.top + ink.bottom) / 2, 50, 4);
  // The centred word reaches past x = 30, so it has to go before the clipping check reads the ink
  // box.
  canvas.clear();
  RECT narrow{0, 0, 30, 40};
  DrawTextA(canvas.dc(), "a long line of text", -1, &narrow, DT_SINGLELINE);
  EXPECT_LE(canvas.inkBox().right, 30) << "clipped to the rectangle";
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(GdiText, FontEnumerationOffersTheMappedFaces) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTA all{};
  all.lfCharSet = DEFAULT_CHARSET;
  std::string names;
  // Each name is followed by a semicolon if the font is TrueType and by a question mark otherwise,
  // so finding a name with its semicolon proves the type as well. Returning 1 keeps the
  // enumeration going.
  EnumFontFamiliesExA(
      dc, &all,
      [](const LOGFONTA *lf, const TEXTMETRICA *, DWORD type, LPARAM p) -> int {
        *reinterpret_cast<std::string *>(p) += std::string(lf->lfFaceName) + (type == TRUETYPE_FONTTYPE ? ";" : "?");
        return 1;
      },
      reinterpret_cast<LPARAM>(&names), 0);
  for (const char *face : {"Arial;", "Times New Roman;", "Courier New;", "Symbol;", "Wingdings;"})
    EXPECT_NE(names.find(face), std::string::npos) << face;
  LOGFONTA one{};
  one.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(one.lfFaceName, "Arial");
  int styles = 0;
  // The callback counts its calls and returns 1 after the first and 0 after the second. A count of
  // 2 therefore needs at least two styles of the face and an enumeration that stops when told.
  EnumFontFamiliesExA(
      dc, &one,
      [](const LOGFONTA *, const TEXTMETRICA *, DWORD, LPARAM p) -> int { return ++*reinterpret_cast<int *>(p) < 2; },
      reinterpret_cast<LPARAM>(&styles), 0);
  EXPECT_EQ(styles, 2);  // the callback's 0 stops the enumeration
  DeleteDC(dc);
}

}  // namespace
