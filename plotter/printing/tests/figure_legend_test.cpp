// The legend of a page of fixed size drawn on every output a person looks at and read back as pixels: one figure,
// whose legend stands at one place about the plot on each output and hides no more of the curves than on the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "figure_documents.h"
#include "figure_pixels.h"

namespace {

constexpr PixelOutput kOutputs[] = {PixelOutput::kWindow, PixelOutput::kExport300, PixelOutput::kPrinted,
                                    PixelOutput::kEnhMetafile, PixelOutput::kMetafile};

// The legend's texts are of this colour, which nothing else on the page has.
constexpr COLORREF kLegendText = RGB(120, 90, 60);

// How far the legend's edges may stand from the window's, in fractions of the figure: its left, top and right edge,
// and its bottom, which a screen font's whole-pixel lines set apart by up to a pixel a row.
constexpr double kSlack = 0.025, kRowsSlack = 0.08;

// Near the legend's colour and as far from grey as it is: the soft edges of black lines over coloured symbols come
// near it in each channel, but grey.
bool LegendInk(uint32_t p) {
  const int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
  return std::abs(r - GetRValue(kLegendText)) < 30 && std::abs(g - GetGValue(kLegendText)) < 30 &&
         std::abs(b - GetBValue(kLegendText)) < 30 && r - b > (GetRValue(kLegendText) - GetBValue(kLegendText)) / 2;
}

// Ink of the curves: blue to cyan, red and green apart (not black, grey, white or the legend's brown).
bool CurveInk(uint32_t p) {
  const int r = p >> 16 & 0xff, b = p & 0xff;
  return b > 150 && r < 100;
}

bool AnyInk(uint32_t p) { return (p >> 16 & 0xff) < 200 || (p >> 8 & 0xff) < 200 || (p & 0xff) < 200; }

struct Bounds {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < left; }
};

Bounds InkBounds(const FigureImage &image, bool (*ink)(uint32_t)) {
  Bounds b;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (ink(image.at(x, y)))
        b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y),
        b.bottom = std::max(b.bottom, y);
  return b;
}

// The legend's texts as fractions of the figure (all the ink of the page): left, top, right and bottom.
struct Place {
  double left, top, right, bottom;
};

// Within the left `share` of the figure: a 3D page's colour key, right of the plot, is labelled in the Legend font's
// colour too.
Place LegendPlace(const FigureImage &image, double share) {
  const Bounds figure = InkBounds(image, AnyInk);
  Bounds legend;
  const int end = figure.left + static_cast<int>(share * (figure.right - figure.left + 1));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < std::min(end, image.width); ++x)
      if (LegendInk(image.at(x, y)))
        legend.left = std::min(legend.left, x), legend.right = std::max(legend.right, x),
        legend.top = std::min(legend.top, y), legend.bottom = std::max(legend.bottom, y);
  const double w = figure.right - figure.left + 1, h = figure.bottom - figure.top + 1;
  return Place{(legend.left - figure.left) / w, (legend.top - figure.top) / h, (legend.right + 1 - figure.left) / w,
               (legend.bottom + 1 - figure.top) / h};
}

std::ostream &operator<<(std::ostream &os, const Place &p) {
  return os << "(" << p.left << ", " << p.top << ") - (" << p.right << ", " << p.bottom << ")";
}

// The share of the legend's texts that lies within the bounds of the curves.
double OverCurves(const FigureImage &image) {
  const Bounds legend = InkBounds(image, LegendInk), curves = InkBounds(image, CurveInk);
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
    doc.FontColor[kFontLegend] = static_cast<int32_t>(kLegendText);
    doc.LegendLineLength = 0;
    for (int k = 1; c.curves && k <= doc.NumCurves; ++k)
      std::snprintf(doc.Legend[k], sizeof doc.Legend[k], "Station %d, daily mean of readings", k);
    return FigurePixels(output, 1, home_, kShadedPrintedDotsPerInch);
  }
};

// Every output shows the legend at the window's place about the figure, within the fonts' share. A legend over the
// curves lies over them no more than on the window.
TEST_P(FixedPageLegendTest, StandsAtOnePlaceOnEveryOutput) {
  Place window{};
  double windowHidden = 0;
  for (const PixelOutput output : kOutputs) {
    SCOPED_TRACE(PixelOutputName(output));
    const FigureImage image = Draw(output);
    ASSERT_FALSE(image.empty());
    ASSERT_FALSE(InkBounds(image, LegendInk).empty()) << "no legend";
    const Place place = LegendPlace(image, GetParam().share);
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

}  // namespace
