// The legend of a page of fixed size drawn on every output a person looks at and read back as pixels: one figure,
// whose legend stands at one place about the plot on each output and hides no more of the curves than on the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "figure_documents.h"
#include "figure_legend.h"
#include "figure_pixels.h"

namespace {

constexpr PixelOutput kOutputs[] = {PixelOutput::kWindow, PixelOutput::kExport300, PixelOutput::kPrinted,
                                    PixelOutput::kEnhMetafile, PixelOutput::kMetafile};

// How far the legend's edges may stand from the window's, in fractions of the figure: its left, top and right edge,
// and its bottom, which a screen font's whole-pixel lines set apart by up to a pixel a row.
constexpr double kSlack = 0.025, kRowsSlack = 0.08;

// Ink of the curves: blue to cyan, red and green apart (not black, grey, white or the legend's brown).
bool CurveInk(uint32_t p) {
  const int r = p >> 16 & 0xff, b = p & 0xff;
  return b > 150 && r < 100;
}

// The share of the legend's texts that lies within the bounds of the curves.
double OverCurves(const FigureImage &image) {
  const InkBox legend = InkBounds(image, LegendInk), curves = InkBounds(image, CurveInk);
  const int w = std::min(legend.right, curves.right) - std::max(legend.left, curves.left) + 1;
  const int h = std::min(legend.bottom, curves.bottom) - std::max(legend.top, curves.top) + 1;
  if (w <= 0 || h <= 0) return 0;
  return static_cast<double>(w) * h / ((legend.right - legend.left + 1.0) * (legend.bottom - legend.top + 1.0));
}

struct LegendCase {
  const char *name;
  void (*make)();
  double width, height;  // the page's fixed size in inches
  bool curves;           // the figure's curves are drawn in blue to cyan: what the legend hides of them is measured
  double share = 1;      // the share of the figure, from its left, that holds the legend
};

void PrintTo(const LegendCase &c, std::ostream *os) { *os << c.name; }

const LegendCase kCases[] = {
    {"polar, 8 curves, 2 x 1.5 in", [] { MakeCurvesFigure(1, 8, 8); }, 2, 1.5, true},
    {"polar, 8 curves, 5 x 4 in", [] { MakeCurvesFigure(1, 8, 8); }, 5, 4, true},
    {"triangle, 2 x 1.5 in", [] { MakeCurvesFigure(1, 14, 3); }, 2, 1.5, true},
    {"triangle, 5 x 4 in", [] { MakeCurvesFigure(1, 14, 3); }, 5, 4, true},
    {"box plot of four groups, 5 x 4 in", [] { MakePlantsFigure(1, FigureKind::kBoxPlot); }, 5, 4, false},
    {"dot graph of four groups, 5 x 4 in", [] { MakePlantsFigure(1, FigureKind::kDotGraph); }, 5, 4, false},
    // A first name much wider than its slot is set in lines under it, within the plot: no output keeps room for its
    // whole length left of the plot, and the window shows the page at its size.
    {"box plot of six groups, a long first name, 5 x 2.9 in",
     [] {
       MakeSitesFigure(1, FigureKind::kBoxPlot, 6);
       std::snprintf(g_DocTable[1]->Legend[1], sizeof g_DocTable[1]->Legend[1], "%s",
                     "Ahykdvxdyjnywpdsyfqigdieyfidpyasifscfbzbarahamqg");
     },
     5, 2.9, false},
    {"3D scatter, 2 x 1.5 in", [] { MakeKindFigure(1, FigureKind::kScatter3D); }, 2, 1.5, false, 0.6},
    {"4D scatter, 2 x 1.5 in", [] { MakeKindFigure(1, FigureKind::kScatter4D); }, 2, 1.5, false, 0.6},
};

class FixedPageLegendTest : public DocumentTest, public ::testing::WithParamInterface<LegendCase> {
 public:
  static std::string Name(const ::testing::TestParamInfo<LegendCase> &info) { return CaseName(info.param.name); }

 protected:
  // The case's page on the output; its legend's lines are drawn without samples, so that the curve ink is the
  // curves' alone.
  FigureImage Draw(PixelOutput output) {
    const LegendCase &c = GetParam();
    c.make();
    SetFigureSize(1, c.width, c.height);
    PlotDocument &doc = *g_DocTable[1];
    doc.FontColor[kFontLegend] = static_cast<int32_t>(kLegendTextColour);
    doc.LegendLineLength = 0;
    for (int k = 1; c.curves && k <= doc.NumCurves; ++k)
      std::snprintf(doc.Legend[k], sizeof doc.Legend[k], "Station %d, daily mean of readings", k);
    return FigurePixels(output, 1, home_, kShadedPrintedDotsPerInch);
  }
};

// Every output shows the legend at the window's place about the figure, within the fonts' share. A legend over the
// curves lies over them no more than on the window.
TEST_P(FixedPageLegendTest, StandsAtOnePlaceOnEveryOutput) {
  FigureShare window{};
  double windowHidden = 0;
  for (const PixelOutput output : kOutputs) {
    SCOPED_TRACE(PixelOutputName(output));
    const FigureImage image = Draw(output);
    ASSERT_FALSE(image.empty());
    ASSERT_FALSE(InkBounds(image, LegendInk).empty()) << "no legend";
    const FigureShare place = LegendPlace(image, GetParam().share);
    const double hidden = GetParam().curves ? OverCurves(image) : 0;
    if (output == PixelOutput::kWindow) {
      window = place, windowHidden = hidden;
      continue;
    }
    EXPECT_NEAR(place.left, window.left, kSlack) << place << " against the window's " << window;
    EXPECT_NEAR(place.top, window.top, kSlack) << place << " against the window's " << window;
    EXPECT_NEAR(place.right, window.right, kSlack) << place << " against the window's " << window;
    EXPECT_NEAR(place.bottom, window.bottom, kRowsSlack) << place << " against the window's " << window;
    EXPECT_LE(hidden, windowHidden + 0.01)
        << "of the legend over the curves, against " << windowHidden << " on the window";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, FixedPageLegendTest, ::testing::ValuesIn(kCases), FixedPageLegendTest::Name);

// The tops of the rows of legend ink, in inches from the image's top; ink apart by less than a gap between lines
// (a few hundredths of an inch) is one row.
std::vector<double> LegendRowTops(const FigureImage &image) {
  constexpr double kLineGap = 0.03;
  std::vector<double> tops;
  double last = -1;
  for (int y = 0; y < image.height; ++y) {
    bool ink = false;
    for (int x = 0; x < image.width && !ink; ++x) ink = LegendInk(image.at(x, y));
    if (!ink) continue;
    const double at = y / image.pixelsPerInch;
    if (last < 0 || at - last > kLineGap) tops.push_back(at);
    last = at;
  }
  return tops;
}

// A legend's rows stand the same inches apart on every output: a screen's whole-pixel font lines add up to no
// shorter legend on the window bitmap and its exports than on the printed page. Pages the window holds at their size.
TEST_F(DocumentTest, LegendRowsStandOneDistanceApartOnEveryOutput) {
  constexpr int kCurves = 8;
  constexpr double kShare = 0.01;
  const struct {
    const char *name;
    void (*make)();
    size_t rows;
  } cases[] = {
      {"XY legend of eight curves", [] { MakeCurvesFigure(1, 1, kCurves); }, kCurves},
      // Maximum and minimum, the quartiles, the median, outliers and extremes.
      {"box plot legend", [] { MakePlantsFigure(1, FigureKind::kBoxPlot); }, 7},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const auto draw = [this, &c](PixelOutput output) {
      c.make();
      SetFigureSize(1, 3.5, 2.5);
      PlotDocument &doc = *g_DocTable[1];
      doc.FontColor[kFontLegend] = static_cast<int32_t>(kLegendTextColour);
      for (int k = 1; k <= doc.NumCurves; ++k) doc.SymbolType[k] = 0;  // rows of the font's height, not a symbol's
      return FigurePixels(output, 1, home_, kShadedPrintedDotsPerInch);
    };
    const std::vector<double> printed = LegendRowTops(draw(PixelOutput::kPrinted));
    ASSERT_EQ(printed.size(), c.rows);
    const double pitch = (printed.back() - printed.front()) / static_cast<double>(c.rows - 1);
    for (const PixelOutput output : {PixelOutput::kWindow, PixelOutput::kExport300, PixelOutput::kEnhMetafile}) {
      SCOPED_TRACE(PixelOutputName(output));
      const std::vector<double> rows = LegendRowTops(draw(output));
      ASSERT_EQ(rows.size(), c.rows);
      EXPECT_NEAR((rows.back() - rows.front()) / static_cast<double>(c.rows - 1), pitch, kShare * pitch);
    }
  }
}

// A page of fixed size whose legend, at the plot's top left, runs far past the plot's right side is one figure on the
// 300 % export, whose bitmap holds fewer inches than the window's, as on paper: the legend is whole, as wide and high
// as on paper, and stands where the paper has it about the curves, within a hundredth of the figure.
TEST_F(DocumentTest, AnExportHoldsALegendPastItsPlotWhereThePaperHasIt) {
  const auto draw = [this](PixelOutput output) {
    MakeCurvesFigure(1, 1, 10);
    SetFigureSize(1, 2.2, 2);
    PlotDocument &doc = *g_DocTable[1];
    doc.FontColor[kFontLegend] = static_cast<int32_t>(kLegendTextColour);
    doc.LegendLineLength = 0;  // no samples: the curve ink is the curves' alone
    for (int k = 1; k <= doc.NumCurves; ++k)
      std::snprintf(doc.Legend[k], sizeof doc.Legend[k],
                    "Station %d, daily mean of readings below the weir of the old quarry", k);
    return FigurePixels(output, 1, home_, kShadedPrintedDotsPerInch);
  };
  const FigureImage paper = draw(PixelOutput::kPrinted), exported = draw(PixelOutput::kExport300);
  ASSERT_FALSE(paper.empty());
  ASSERT_FALSE(exported.empty());
  struct Reading {
    double left, top, width, height, figure;  // the legend about the curves' top left, and the figure's width, inches
  };
  const auto read = [](const FigureImage &image) {
    const InkBox legend = InkBounds(image, LegendInk), curves = InkBounds(image, CurveInk),
                 figure = InkBounds(image, AnyInk);
    const double inch = image.pixelsPerInch;
    return Reading{(legend.left - curves.left) / inch, (legend.top - curves.top) / inch,
                   (legend.right - legend.left + 1) / inch, (legend.bottom - legend.top + 1) / inch,
                   (figure.right - figure.left + 1) / inch};
  };
  const InkBox legend = InkBounds(exported, LegendInk);
  ASSERT_FALSE(legend.empty());
  ASSERT_FALSE(InkBounds(exported, CurveInk).empty());
  EXPECT_LT(legend.right, exported.width - 1) << "the legend reaches the export's right edge";
  const Reading expected = read(paper), got = read(exported);
  const double slack = 0.01 * expected.figure + 2 / exported.pixelsPerInch;
  EXPECT_NEAR(got.width, expected.width, slack);
  EXPECT_NEAR(got.height, expected.height, slack);
  EXPECT_NEAR(got.left, expected.left, slack);
  EXPECT_NEAR(got.top, expected.top, slack);
}

}  // namespace
