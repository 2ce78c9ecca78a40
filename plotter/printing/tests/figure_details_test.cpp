// Small parts of figures read back as pixels and words on the outputs a person looks at: each drawn whole, clear
// of the rest of its page and as the rest of the page shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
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

// Ink of a band's colour: its red, green and blue far apart (not the black texts, the grey lines or the paper).
bool Coloured(uint32_t p) {
  const int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
  return std::max({r, g, b}) - std::min({r, g, b}) > 100;
}

// The ink of the texts: dark in each of red, green and blue.
bool Dark(uint32_t p) { return (p >> 16 & 0xff) < 128 && (p >> 8 & 0xff) < 128 && (p & 0xff) < 128; }

class FigureDetailsTest : public DocumentTest {};

// A candlestick chart coloured by close against open draws no line in the open curve's own colour: its legend's
// sample is in the up colour, as the rising candles are. Its falling candles (days 6 and 12, filled) are equally
// wide: the last, at the data's right end, is not cut at the plot's edge.
TEST_F(FigureDetailsTest, CandlesShowWholeAndTheirLegendInTheirColour) {
  constexpr COLORREF kCurve = RGB(255, 0, 0), kUp = RGB(0, 160, 0), kDown = RGB(0, 0, 255);
  for (const PixelOutput output : kOutputs) {
    SCOPED_TRACE(PixelOutputName(output));
    MakeOhlcFigure(1, kCurve, kUp, kDown, true);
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

// The longest run of the ink along a row: its row, first and last column; a row of -1 when there is no ink.
struct InkRun {
  int y = -1, left = 0, right = -1;
};
InkRun LongestRow(const FigureImage &image, const InkTest &ink) {
  InkRun best;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (!ink(image.at(x, y))) continue;
      const int left = x;
      while (x + 1 < image.width && ink(image.at(x + 1, y))) ++x;
      if (x - left > best.right - best.left) best = InkRun{y, left, x};
    }
  return best;
}

// How far the ink runs up (or down) the column from the row, without a gap.
int Reach(const FigureImage &image, const InkTest &ink, int x, int y, int step) {
  int n = 0;
  while (y + (n + 1) * step >= 0 && y + (n + 1) * step < image.height && ink(image.at(x, y + (n + 1) * step))) ++n;
  return n;
}

// The legend sample of an open-high-low-close chart of bars, the longest line of its up colour on the page, carries
// the open tick rising at a third of its length and the close tick falling at two thirds, each of half a line's
// height (more than a few pixels of the line's own width). Curves of line type 0, the bars' own record, which draws
// them solid, show the same sample, a third of an inch long at least (the legend's lines are half an inch).
TEST_F(FigureDetailsTest, AnOhlcBarsLegendSampleShowsItsTicks) {
  constexpr COLORREF kUp = RGB(0, 160, 0);
  for (const int lineType : {1, 0})
    for (const PixelOutput output : kOutputs) {
      SCOPED_TRACE(std::string(PixelOutputName(output)) + ", line type " + std::to_string(lineType));
      MakeOhlcFigure(1, RGB(255, 0, 0), kUp, RGB(0, 0, 255), false);
      for (int c = 1; c <= 4; ++c) g_DocTable[1]->LineType[c] = lineType;
      const FigureImage image = FigurePixels(output, 1, home_);
      ASSERT_FALSE(image.empty());
      const InkTest up = Ink(kUp);
      const InkRun line = LongestRow(image, up);
      ASSERT_GE(line.y, 0);
      const int length = line.right - line.left, least = static_cast<int>(image.pixelsPerInch / 24);
      EXPECT_GE(length, image.pixelsPerInch / 3) << "the sample's line";
      int rising = 0, falling = 0;
      for (int dx = -2; dx <= 2; ++dx) {
        rising = std::max(rising, Reach(image, up, line.left + length / 3 + dx, line.y, -1));
        falling = std::max(falling, Reach(image, up, line.right - length / 3 + dx, line.y, 1));
      }
      EXPECT_GE(rising, least) << "the open tick";
      EXPECT_GE(falling, least) << "the close tick";
    }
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

// Grain-size pages of 2 x 1.5 and 1.5 x 1 in, printed and in the metafile: the sieve series heading and the
// hydrometer heading each keep to their span, apart (no two of their words overlapping).
TEST_F(FigureDetailsTest, SmallGrainSizeHeadingsStandApart) {
  const std::vector<std::string> heading = {"U.S.",       "Standard", "Sieve", "Sizes",
                                            "Hydrometer", "Analysis", "Hyd.",  "Anal."};
  const auto isHeading = [&](const Word &w) {
    return std::find(heading.begin(), heading.end(), w.text) != heading.end();
  };
  std::vector<double> sizes;
  for (int i = 0; i < 40; ++i) sizes.push_back(0.001 * std::pow(20000.0, i / 39.0));
  for (const auto &[width, height] : {std::pair{2.0, 1.5}, {1.5, 1.0}})
    for (const FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
      SCOPED_TRACE(std::string(OutputName(output)) + ", " + std::to_string(width) + " in wide");
      MakeXYFigure(1, 7, sizes, EvenlySpread(0, 100));
      SetFigureSize(1, width, height);
      const WordPage page = FigureWords(output, 1, home_);
      int read = 0;
      for (const Word &a : page.words) {
        if (!isHeading(a)) continue;
        ++read;
        for (const Word &b : page.words) {
          if (&a == &b || !isHeading(b)) continue;
          const double least = 0.1 * std::min(a.Thickness(), b.Thickness());
          EXPECT_FALSE(std::min(a.right, b.right) - std::max(a.left, b.left) > least &&
                       std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > least)
              << "\"" << a.text << "\" over \"" << b.text << "\"\n"
              << Listed(page);
        }
      }
      EXPECT_GE(read, 2) << Listed(page);
    }
}

// The leftmost and rightmost columns holding a dark vertical run an inch long: a plot's frame.
std::pair<int, int> FrameColumns(const FigureImage &image) {
  int left = -1, right = -1;
  const int inch = static_cast<int>(image.pixelsPerInch);
  for (int x = 0; x < image.width; ++x) {
    int run = 0, longest = 0;
    for (int y = 0; y < image.height; ++y) {
      run = Dark(image.at(x, y)) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest < inch) continue;
    if (left < 0) left = x;
    right = x;
  }
  return {left, right};
}

// A dot graph of eight groups at 5 x 4 in, their values piling six dots high: every dot, confidence bar and mean of
// every group stands inside the plot's frame on the output, none beside it.
class EightDotGroupsTest : public DocumentTest, public ::testing::WithParamInterface<PixelOutput> {};

TEST_P(EightDotGroupsTest, StayInsideTheirFrame) {
  constexpr COLORREF kDots = RGB(230, 0, 0), kMeans = RGB(0, 0, 230), kBars = RGB(0, 170, 0);
  MakeSitesFigure(1, FigureKind::kDotGraph, 8);
  SetFigureSize(1, 5, 4);
  PlotDocument &doc = *g_DocTable[1];
  doc.DotColor = static_cast<int32_t>(kDots), doc.MeanColor = static_cast<int32_t>(kMeans);
  doc.CLColor = static_cast<int32_t>(kBars);
  doc.stat_drawlegend = 0;
  for (int c = 1; c <= 8; ++c)  // two values each, piles of six dots
    for (int j = 1; j <= doc.NumPoints[c]; ++j) kv_Y(doc, j, c) = 30 + 10 * (j % 2) + 3 * c;
  const FigureImage image = FigurePixels(GetParam(), 1, home_, kShadedPrintedDotsPerInch);
  ASSERT_FALSE(image.empty());
  const auto [left, right] = FrameColumns(image);
  ASSERT_LT(left, right);
  const auto columns =
      InkedColumns(image, [&](uint32_t p) { return Ink(kDots)(p) || Ink(kMeans)(p) || Ink(kBars)(p); });
  ASSERT_FALSE(columns.empty());
  EXPECT_GT(columns.front().first, left) << "ink at or left of the frame's left side";
  EXPECT_LT(columns.back().second, right) << "ink at or right of the frame's right side";
}

// A box plot of eight groups at 1.5 x 1.2 in, whose boxes are wider than their groups' slots: the first and last
// groups' boxes, whisker caps and median lines end at the plot's frame on the output, none beside it.
class SmallBoxPlotTest : public DocumentTest, public ::testing::WithParamInterface<PixelOutput> {};

TEST_P(SmallBoxPlotTest, BoxesWiderThanTheirSlotsEndAtTheFrame) {
  constexpr COLORREF kBoxes = RGB(0, 80, 220);
  MakeSitesFigure(1, FigureKind::kBoxPlot, 8);
  SetFigureSize(1, 1.5, 1.2);
  PlotDocument &doc = *g_DocTable[1];
  for (int32_t *colour : {&doc.BoxColor, &doc.BoxBorderColor, &doc.WhiskerColor, &doc.MeanColor})
    *colour = static_cast<int32_t>(kBoxes);
  doc.MeanAsLine = 1;
  doc.stat_drawlegend = 0;
  const FigureImage image = FigurePixels(GetParam(), 1, home_, kShadedPrintedDotsPerInch);
  ASSERT_FALSE(image.empty());
  const auto [left, right] = FrameColumns(image);
  ASSERT_LT(left, right);
  const auto columns = InkedColumns(image, Ink(kBoxes));
  ASSERT_FALSE(columns.empty());
  EXPECT_GE(columns.front().first, left) << "ink left of the frame";
  EXPECT_LE(columns.back().second, right) << "ink right of the frame";
}

const auto kPixelOutputs = ::testing::Values(PixelOutput::kWindow, PixelOutput::kExport300, PixelOutput::kPrinted,
                                             PixelOutput::kEnhMetafile, PixelOutput::kMetafile);

std::string OutputCaseName(const ::testing::TestParamInfo<PixelOutput> &info) {
  std::string name = PixelOutputName(info.param);
  for (char &c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Outputs, EightDotGroupsTest, kPixelOutputs, OutputCaseName);
INSTANTIATE_TEST_SUITE_P(Outputs, SmallBoxPlotTest, kPixelOutputs, OutputCaseName);

// 3D bars at 1.5 x 1 in, printed: the Z title ("Height (m)", turned) beside the colour key stands clear of the key's
// bars and of the plotted bars: within its words' boxes the printed page holds the title's dark ink and no colour.
TEST_F(FigureDetailsTest, ASmallThreeDBarsPageKeepsItsKeyOffTheZTitle) {
  constexpr double kDotsPerInch = 300;
  MakeKindFigure(1, FigureKind::kBars3D);
  SetFigureSize(1, 1.5, 1);
  const WordPage page = FigureWords(FigureOutput::kPrinted, 1, home_);
  const FigureImage image = FigurePixels(PixelOutput::kPrinted, 1, home_, kDotsPerInch);
  ASSERT_FALSE(image.empty());
  const double dots = kDotsPerInch / 72;  // a PDF point in dots
  for (const char *text : {"Height", "(m)"}) {
    SCOPED_TRACE(text);
    const std::vector<Word> title = WordsOf(page, text);
    ASSERT_EQ(title.size(), 1u) << Listed(page);
    int dark = 0, colour = 0;
    for (int y = static_cast<int>(title[0].top * dots); y <= static_cast<int>(title[0].bottom * dots); ++y)
      for (int x = static_cast<int>(title[0].left * dots); x <= static_cast<int>(title[0].right * dots); ++x) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        const uint32_t p = image.at(x, y);
        dark += Dark(p) ? 1 : 0;
        colour += Coloured(p) ? 1 : 0;
      }
    EXPECT_GT(dark, 0) << "the title's own ink";
    EXPECT_EQ(colour, 0) << "coloured pixels over the title";
  }
}

// The runs of neighbouring rows that hold the ink within columns left to right - 1, top to bottom: first and last
// row of each, runs fewer than `gap` rows apart joined (as the underline below a label's baseline is to the label).
std::vector<std::pair<int, int>> InkedRows(const FigureImage &image, const InkTest &ink, int left, int right, int gap) {
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < image.height; ++y) {
    bool inked = false;
    for (int x = std::max(left, 0); x < std::min(right, image.width) && !inked; ++x) inked = ink(image.at(x, y));
    if (!inked) continue;
    if (!runs.empty() && y - runs.back().second <= gap)
      runs.back().second = y;
    else
      runs.emplace_back(y, y);
  }
  return runs;
}

// The lowest label of a contour page's key, "≤ -0.9" (the data reach below the lowest level), stands whole in the
// picture: its underline below the baseline makes it taller than the label above it, and it ends before the
// picture's bottom edge. The key's boxes are the rightmost colours of the page; its last column's labels stand right
// of them.
void ExpectLastKeyLabelWhole(const FigureImage &image) {
  ASSERT_FALSE(image.empty());
  const auto columns = InkedColumns(image, Coloured);
  ASSERT_FALSE(columns.empty());
  const int dot = std::max(1, static_cast<int>(image.pixelsPerInch / 96));
  const auto labels = InkedRows(image, Dark, columns.back().second + 1, image.width, 4 * dot);
  ASSERT_GE(labels.size(), 2u);
  const auto &last = labels.back(), &above = labels[labels.size() - 2];
  EXPECT_LT(last.second, image.height - 1) << "the lowest label reaches the picture's bottom edge";
  EXPECT_GE(last.second - last.first, above.second - above.first + dot) << "the lowest label without its underline";
}

// A page of contour bands whose key is taller than the page (36 bands, each boundary labelled, in two columns) keeps
// its last label whole on the window's bitmap and on exports at 300 % of windows of several sizes, and printed.
TEST_F(FigureDetailsTest, AContourKeyTallerThanItsPageShowsItsLastLabelWhole) {
  MakeBandsFigure(1, 36);
  for (const auto &[width, height] : {std::pair{600, 450}, {640, 480}, {800, 600}, {1024, 768}})
    for (const int percentage : {0, 300}) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(percentage) + " %");
      ExpectLastKeyLabelWhole(FigureBitmap(1, width, height, percentage));
    }
  SCOPED_TRACE("printed");
  ExpectLastKeyLabelWhole(FigurePixels(PixelOutput::kPrinted, 1, home_, kShadedPrintedDotsPerInch));
}

// A box plot's extreme value (95, a star) at the top of its value axis (96) shows its whole star, as tall as it is
// wide, on every output and at a size where the value lies nearer the plot's top than the star's half height: a
// symbol centred in the plot is not cut at the plot's frame. The star is the topmost ink of its colour (the legend's
// sample lies lower).
TEST_F(FigureDetailsTest, AnExtremeValueAtTheAxisEndShowsItsWholeSymbol) {
  for (const auto &[width, height] : {std::pair{0.0, 0.0}, {2.0, 1.5}})
    for (const PixelOutput output : kOutputs) {
      SCOPED_TRACE(std::string(PixelOutputName(output)) + (width > 0 ? ", 2 x 1.5 in" : ", window size"));
      MakePlantsFigure(1, FigureKind::kBoxPlot);
      SetFigureSize(1, width, height);
      const FigureImage image = FigurePixels(output, 1, home_);
      ASSERT_FALSE(image.empty());
      const InkTest star = Ink(static_cast<COLORREF>(g_DocTable[1]->ExtremeColor));
      const auto rows = InkedRows(image, star, 0, image.width, 0);
      ASSERT_FALSE(rows.empty());
      const auto [top, bottom] = rows[0];
      int left = image.width, right = -1;
      for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width; ++x)
          if (star(image.at(x, y))) left = std::min(left, x), right = std::max(right, x);
      const int across = right - left + 1, tall = bottom - top + 1;
      EXPECT_NEAR(tall, across, 1 + image.pixelsPerInch / 96) << "the star's height against its width";
    }
}

}  // namespace
