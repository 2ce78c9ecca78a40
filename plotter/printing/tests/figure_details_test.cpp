// Small parts of figures read back as pixels and words on the outputs a person looks at: each drawn whole, clear
// of the rest of its page and as the rest of the page shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "document_fixture.h"
#include "figure_documents.h"
#include "figure_outputs.h"
#include "figure_pixels.h"

namespace {

constexpr PixelOutput kOutputs[] = {PixelOutput::kWindow, PixelOutput::kExport300, PixelOutput::kEnhMetafile,
                                    PixelOutput::kMetafile};

// The runs of neighbouring columns that hold ink, left to right: first and last column of each.
std::vector<std::pair<int, int>> InkedColumns(const FigureImage &image, const InkTest &ink) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.width; ++x) {
    bool inked = false;
    for (int y = 0; y < image.height && !inked; ++y) inked = ink(image.at(x, y));
    if (!inked) continue;
    if (!runs.empty() && runs.back().second == x - 1)
      runs.back().second = x;
    else
      runs.emplace_back(x, x);
  }
  return runs;
}

// Ink of the colour itself: each of its red, green and blue within 80 of the colour's (black text and grey grid lines
// are no red, green or blue ink).
InkTest Ink(COLORREF colour) {
  return [colour](uint32_t p) {
    return std::abs(static_cast<int>(p >> 16 & 0xff) - GetRValue(colour)) <= 80 &&
           std::abs(static_cast<int>(p >> 8 & 0xff) - GetGValue(colour)) <= 80 &&
           std::abs(static_cast<int>(p & 0xff) - GetBValue(colour)) <= 80;
  };
}

class FigureDetailsTest : public DocumentTest {};

// A candlestick chart coloured by close against open draws no line in the open curve's own colour: its legend's
// sample is in the up colour, as the rising candles are. Its falling candles (days 6 and 12, filled) are equally
// wide: the last, at the data's right end, is not cut at the plot's edge.
TEST_F(FigureDetailsTest, CandlesShowWholeAndTheirLegendInTheirColour) {
  constexpr COLORREF kCurve = RGB(255, 0, 0), kUp = RGB(0, 160, 0), kDown = RGB(0, 0, 255);
  for (const PixelOutput output : kOutputs) {
    SCOPED_TRACE(PixelOutputName(output));
    MakeCandlesFigure(1, kCurve, kUp, kDown);
    const FigureImage image = FigurePixels(output, 1, home_);
    ASSERT_FALSE(image.empty());
    const InkTest curve = Ink(kCurve), up = Ink(kUp);
    int curveInk = 0, upInk = 0;
    for (const uint32_t p : image.pixels) curveInk += curve(p) ? 1 : 0, upInk += up(p) ? 1 : 0;
    EXPECT_EQ(curveInk, 0) << "pixels in the open curve's own colour";
    EXPECT_GT(upInk, 0);
    const auto falling = InkedColumns(image, Ink(kDown));
    ASSERT_EQ(falling.size(), 2u);
    const int middle = falling[0].second - falling[0].first + 1, last = falling[1].second - falling[1].first + 1;
    EXPECT_NEAR(last, middle, 1 + image.pixelsPerInch / 96) << "the last candle's width against the sixth's";
  }
}

// The words of the page that read as the text.
std::vector<Word> WordsOf(const WordPage &page, const std::string &text) {
  std::vector<Word> found;
  for (const Word &w : page.words)
    if (w.text == text) found.push_back(w);
  return found;
}

// A polar plot's title stands clear above its "90" spoke label, which stands above the circle under it: the title's
// words end above the label's top on the printed page and in the metafile.
TEST_F(FigureDetailsTest, APolarTitleStandsClearOfItsTopSpokeLabel) {
  for (const FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
    SCOPED_TRACE(OutputName(output));
    MakeXYFigure(1, 8, EvenlySpread(0, 350), EvenlySpread(1, 10));
    const WordPage page = FigureWords(output, 1, home_);
    const std::vector<Word> ninety = WordsOf(page, "90"), title = WordsOf(page, "response");
    ASSERT_EQ(ninety.size(), 1u) << Listed(page);
    ASSERT_EQ(title.size(), 1u) << Listed(page);
    EXPECT_LE(title[0].bottom, ninety[0].top) << Listed(page);
  }
}

// A grain-size page whose data stop at 20 mm: the coarse gravel column (19.05 to 20 mm) is narrower than a letter
// and keeps no name; the names of the class band's lower row start at the fine gravel's "Fine".
TEST_F(FigureDetailsTest, AGrainSizeColumnTooNarrowForALetterIsLeftUnnamed) {
  std::vector<double> sizes;
  for (int i = 0; i < 40; ++i) sizes.push_back(0.01 * std::pow(2000.0, i / 39.0));
  for (const FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
    SCOPED_TRACE(OutputName(output));
    MakeXYFigure(1, 7, sizes, EvenlySpread(0, 100));
    const WordPage page = FigureWords(output, 1, home_);
    const std::vector<Word> fine = WordsOf(page, "Fine");
    ASSERT_EQ(fine.size(), 2u) << Listed(page);
    const Word &first = fine[0].left < fine[1].left ? fine[0] : fine[1];
    for (const Word &w : page.words)
      EXPECT_FALSE(w.upright && w.right <= first.left &&
                   std::abs(w.CentreY() - first.CentreY()) < first.Thickness() / 2)
          << "\"" << w.text << "\" left of the first \"Fine\" in its row";
  }
}

}  // namespace
