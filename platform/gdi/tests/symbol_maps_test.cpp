/*
 * These tests check that character codes in two symbol faces, drawn through the GDI text calls,
 * produce the right glyphs. Each drawing is reduced to a string of dark and light pixels. The
 * first test compares such a mask with one that Cairo draws directly from the expected Unicode
 * character, allowing a small difference. The second sweeps the codes of each face and compares
 * them with the face's own missing glyph. The last asks the font mapper and the enumeration about
 * the same faces.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"

using gdi_test::Canvas;

namespace {

// Both renderers share this canvas size, em height and baseline origin, so their masks line up
// pixel by pixel; changing one for a single renderer would shift its glyph and break the
// comparison.
constexpr int kSide = 64, kEm = 40, kX = 12, kY = 48;

// Encodes one code point by its range. For 0x2612 the three-byte branch gives E2 98 92: the top
// four bits go into the lead byte, then two groups of six bits follow.
std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6)), s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12)), s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Characters beyond 0xFFFF need four bytes: 0x1F58A becomes F0 9F 96 8A.
    s += static_cast<char>(0xF0 | (c >> 18)), s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Ink mask ('#' dark, '.' light) of one character code drawn in the face through the platform.
std::string drawnCode(const char *face, unsigned char code) {
  Canvas canvas(kSide, kSide);
  // A negative height asks for an em of 40 pixels rather than a cell of 40, which matches the size
  // given to Cairo.
  HFONT f = CreateFontA(-kEm, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, face);
  SelectObject(canvas.dc(), f);
  SetBkMode(canvas.dc(), TRANSPARENT);
  // Baseline alignment makes kY the baseline, as it is for Cairo's current point; the GDI default
  // would take it as the top of the cell.
  SetTextAlign(canvas.dc(), TA_BASELINE | TA_LEFT);
  const char c = static_cast<char>(code);
  TextOutA(canvas.dc(), kX, kY, &c, 1);
  // The font has to leave the device context before it can be deleted.
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
  std::string mask;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) mask += GetGValue(canvas.at(x, y)) < 128 ? '#' : '.';
  return mask;
}

// Ink mask of a Unicode character drawn straight through Cairo in the family that holds it.
std::string drawnCharacter(char32_t ch) {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
  cairo_t *cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "Symbola", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kEm);
  cairo_font_options_t *options = cairo_font_options_create();
  // Hinting is off for outlines and metrics, so the reference glyph keeps its unfitted shape.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_move_to(cr, kX, kY);
  cairo_show_text(cr, utf8(ch).c_str());
  cairo_surface_flush(surface);
  std::string mask;
  const unsigned char *data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Rows are addressed by Cairo's stride, with four bytes per pixel. The drawing is black on
  // white, so one colour byte is enough to tell dark from light.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) mask += data[y * stride + x * 4 + 1] < 128 ? '#' : '.';
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return mask;
}

int ink(const std::string &mask) { return static_cast<int>(std::count(mask.begin(), mask.end(), '#')); }

// Walks the length of the first mask, so the second must be at least as long; both drawing
// functions return 64 * 64 = 4096 characters.
int differences(const std::string &a, const std::string &b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(GdiSymbolMaps, CodesDrawTheGlyphOfTheirUnicodeCharacter) {
  const struct {
    const char *face;
    unsigned char code;
    char32_t expected;
  } cases[] = {
      {"Wingdings 2", 0x21, 0x1F58A},  // pen
      {"Wingdings 2", 0x4F, 0x1F5F4},  // ballot script x
      {"Wingdings 2", 0x50, 0x1F5F8},  // light check mark
      {"Wingdings 2", 0x54, 0x2612},   // ballot box with x
      {"Wingdings 2", 0x6A, 0x2460},   // circled digit one
      {"Wingdings 2", 0x75, 0x2776},   // negative circled digit one
      {"Wingdings 2", 0x98, 0x25CF},   // black circle
      {"Wingdings 2", 0xA2, 0x25A0},   // black square
      {"Wingdings 2", 0xA3, 0x25A1},   // white square
      {"Wingdings 2", 0xB8, 0x25CA},   // lozenge
      {"Wingdings 2", 0xBA, 0x25D6},   // left half black circle
      {"Wingdings 2", 0xEB, 0x2736},   // six pointed black star
      {"Wingdings 2", 0xF8, 0x203B},   // reference mark
      {"Wingdings 3", 0x21, 0x2B60},   // leftwards triangle-headed arrow
      {"Wingdings 3", 0x3A, 0x2BA2},   // three-d top-lighted arrow
      {"Wingdings 3", 0x52, 0x238B},   // broken circle with northwest arrow
      {"Wingdings 3", 0x5A, 0x1F8A0},  // left arrow with lower shadow
      {"Wingdings 3", 0x70, 0x25B2},   // black up-pointing triangle
      {"Wingdings 3", 0x71, 0x25BC},   // black down-pointing triangle
      {"Wingdings 3", 0x75, 0x25B6},   // black right-pointing triangle
      {"Wingdings 3", 0x79, 0x25E2},   // black lower right triangle
      {"Wingdings 3", 0x81, 0x2BC5},   // black medium up-pointing triangle centred
      {"Wingdings 3", 0xA5, 0x1F820},  // left arrow with small triangle
      {"Wingdings 3", 0xF0, 0x1F897},  // downwards black arrow
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.face) + " code " + std::to_string(c.code));
    const std::string drawn = drawnCode(c.face, c.code), expected = drawnCharacter(c.expected);
    // A nearly blank reference would let a blank drawing pass, so the reference must hold real ink
    // first.
    ASSERT_GT(ink(expected), 20);
    // The tolerance is a twentieth of the reference ink plus 4 pixels: with 200 dark pixels, up to
    // 14 may differ.
    EXPECT_LE(differences(drawn, expected), ink(expected) / 20 + 4);
  }
}

TEST(GdiSymbolMaps, EveryCodeWithAGlyphDrawsItAndTheOthersDrawTheMissingGlyph) {
  const struct {
    const char *face;
    unsigned last;  // the highest code with a glyph
  } faces[] = {{"Wingdings 2", 0xF9}, {"Wingdings 3", 0xF0}};
  for (const auto &f : faces) {
    // Code 0x7F serves as the sample of the missing glyph for this face.
    const std::string missing = drawnCode(f.face, 0x7F);
    ASSERT_GT(ink(missing), 0);
    // The counter is wider than a byte because an unsigned char could never exceed 0xFF and the
    // loop would not end.
    for (unsigned code = 0x21; code <= 0xFF; ++code) {
      SCOPED_TRACE(std::string(f.face) + " code " + std::to_string(code));
      const std::string drawn = drawnCode(f.face, static_cast<unsigned char>(code));
      EXPECT_GT(ink(drawn), 0);
      // In Wingdings 3, for instance, 0xF0 must differ from the missing glyph while 0xF1 to 0xFF
      // must equal it.
      if (code != 0x7F && code <= f.last)
        EXPECT_NE(drawn, missing);
      else
        EXPECT_EQ(drawn, missing);
    }
    EXPECT_NE(drawnCode(f.face, 0x41), drawnCode("Wingdings", 0x41));  // not the first face's glyph
  }
}

TEST(GdiSymbolMaps, MappedFacesAreSymbolFontsTheEnumerationOffers) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (const char *face : {"Wingdings 2", "Wingdings 3"}) {
    HFONT f = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, face);
    SelectObject(dc, f);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
    char name[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, name);
    EXPECT_STREQ(name, face);
    LOGFONTA want{};
    std::snprintf(want.lfFaceName, LF_FACESIZE, "%s", face);
    want.lfCharSet = DEFAULT_CHARSET;
    bool found = false;
    // The lambda captures nothing so that it converts to a plain callback, and the flag travels
    // through the LPARAM. Returning 0 stops at the first match; with no match the flag stays
    // false.
    EnumFontFamiliesExA(
        dc, &want,
        [](const LOGFONTA *, const TEXTMETRICA *, DWORD, LPARAM p) -> int {
          *reinterpret_cast<bool *>(p) = true;
          return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    EXPECT_TRUE(found);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
  }
  DeleteDC(dc);
}

}  // namespace
