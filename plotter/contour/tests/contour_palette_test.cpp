// The colours of every scheme, and the logical palette made of them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "contour/contour_palette.h"

namespace {

// One expected colour of a result. A case lists just the entries it wants compared, so a ramp of
// 256 can be sampled at a few telling places.
struct Entry {
  int index;  // 1-based
  COLORREF color;
};

// n is the number of entries asked for and also the exact size the result must have. The size of
// user becomes NumUserColors, so the ramp and grey cases leave it empty.
struct Case {
  const char *name;
  int scheme, n;
  std::vector<COLORREF> user;
  std::vector<Entry> want;
};

TEST(ContourPaletteColors, Table) {
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  const COLORREF green = RGB(0, 255, 0), yellow = RGB(255, 255, 0), cyan = RGB(0, 255, 255);
  const COLORREF magenta = RGB(255, 0, 255);
  // The six key colours bound five equal stretches. With 256 entries there are 255 steps, 51 to a
  // stretch, so blue is entry 52 and entry 51 still has red at 255 - 50 * 5 = 5. With 11 entries a
  // stretch has two steps and its middle entry shows the rounding: a rising channel gives 127, a
  // falling one 128. Grey stops at 224 and not at white, so the middle of three is 112.
  const Case cases[] = {
      {"ramp of 1", 0, 1, {}, {{1, red}}},
      {"ramp of 2", 0, 2, {}, {{1, blue}, {2, red}}},
      {"ramp of 3", 0, 3, {}, {{1, blue}, {2, green}, {3, red}}},
      {"ramp of 4", 0, 4, {}, {{1, blue}, {2, green}, {3, yellow}, {4, red}}},
      {"ramp of 5", 0, 5, {}, {{1, blue}, {2, cyan}, {3, green}, {4, yellow}, {5, red}}},
      {"ramp of 6: the key colours", 0, 6, {}, {{1, magenta}, {2, blue}, {3, cyan}, {4, green}, {5, yellow}, {6, red}}},
      {"ramp of 11",
       0,
       11,
       {},
       {{2, RGB(128, 0, 255)},
        {3, blue},
        {4, RGB(0, 127, 255)},
        {6, RGB(0, 255, 128)},
        {8, RGB(127, 255, 0)},
        {10, RGB(255, 128, 0)},
        {11, red}}},
      {"ramp of 256",
       0,
       256,
       {},
       {{1, magenta}, {51, RGB(5, 0, 255)}, {52, blue}, {103, cyan}, {205, yellow}, {256, red}}},
      {"grey of 3", 1, 3, {}, {{1, black}, {2, RGB(112, 112, 112)}, {3, RGB(224, 224, 224)}}},
      {"grey of 1", 1, 1, {}, {{1, black}}},
      {"an unknown scheme is grey", 7, 2, {}, {{1, black}, {2, RGB(224, 224, 224)}}},
      {"custom black to white over 3", 2, 3, {black, white}, {{1, black}, {2, RGB(128, 127, 127)}, {3, white}}},
      {"one custom colour fills all", 2, 4, {cyan}, {{1, cyan}, {2, cyan}, {3, cyan}, {4, cyan}}},
      {"as many entries as custom colours", 2, 3, {red, green, blue}, {{1, red}, {2, green}, {3, blue}}},
      {"a stray high byte of a custom colour is dropped", 2, 1, {0x05123456}, {{1, 0x00123456}}},
  };
  // A fresh document for each case keeps custom colours from leaking into the next one.
  for (const Case &c : cases) {
    auto doc = std::make_unique<PlotDocument>();
    doc->ContourColorScheme = c.scheme;
    doc->NumUserColors = static_cast<int>(c.user.size());
    for (size_t k = 0; k < c.user.size(); ++k) doc->CustomColors[k] = static_cast<int32_t>(c.user[k]);
    const std::vector<COLORREF> colors = kv_ContourPaletteColors(*doc, c.n);
    // This must stop the test on a mismatch, since the loop below indexes colors without a bound
    // check.
    ASSERT_EQ(colors.size(), static_cast<size_t>(c.n)) << c.name;
    for (const Entry &e : c.want) EXPECT_EQ(colors[e.index - 1], e.color) << c.name << " entry " << e.index;
  }
}

// Starts at 6 because shorter ramps skip key colours: from blue straight to red two channels
// change at once. From 6 entries on, neighbours lie on one stretch between key colours, where a
// single channel moves. No scheme is set, so the test relies on the one a new document has.
TEST(ContourPaletteColors, RampChannelsMoveOneStepAtATime) {
  auto doc = std::make_unique<PlotDocument>();
  for (int n = 6; n <= 256; ++n) {
    const std::vector<COLORREF> c = kv_ContourPaletteColors(*doc, n);
    for (int k = 1; k < n; ++k) {
      int changed = 0;
      // A COLORREF keeps red in bits 0 to 7, green in 8 to 15 and blue in 16 to 23.
      for (int shift : {0, 8, 16}) changed += ((c[k] >> shift) & 0xFF) != ((c[k - 1] >> shift) & 0xFF);
      EXPECT_EQ(changed, 1) << "n " << n << " entry " << k + 1;
    }
  }
}

TEST(ContourPalette, HoldsTheColoursAndRefusesAnEmptyCount) {
  auto doc = std::make_unique<PlotDocument>();
  doc->ContourColorScheme = 0;
  HPALETTE palette = kv_ContourPalette(*doc, 11);
  ASSERT_NE(palette, nullptr);
  WORD count = 0;
  // For a palette, GetObject stores the number of entries as a WORD and returns the bytes stored.
  EXPECT_EQ(GetObjectA(palette, sizeof count, &count), static_cast<int>(sizeof count));
  EXPECT_EQ(count, 11);
  PALETTEENTRY entries[11] = {};
  EXPECT_EQ(GetPaletteEntries(palette, 0, 11, entries), 11u);
  const std::vector<COLORREF> colors = kv_ContourPaletteColors(*doc, 11);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(RGB(entries[k].peRed, entries[k].peGreen, entries[k].peBlue), colors[k]) << k;
    EXPECT_EQ(entries[k].peFlags, 0) << k;
  }
  // The caller owns the returned palette and has to delete it.
  DeleteObject(palette);
  EXPECT_EQ(kv_ContourPalette(*doc, 0), nullptr);
  EXPECT_TRUE(kv_ContourPaletteColors(*doc, -1).empty());
}

}  // namespace
