// A 3D surface of fixed size, heights of about -0.9 to 0.9 in seven colour bands: printed, recorded as an enhanced
// metafile and saved as a Windows metafile, it shows the same numbers (X, Y and Z labels, Z at 0.5 and -0.5, and the
// colour key's), read back word by word, and the key's labels carry the two places a step of a seventh of the range
// needs. Surfaces and bars of fixed size are one figure, of one size with the key at one place, on every output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <cmath>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_legend.h"
#include "figure_outputs.h"
#include "figure_pixels.h"

namespace {

constexpr FigureOutput kOutputs[] = {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile};

// Document 1 a shaded 3D surface of sin x cos y over its grid, seven bands of colour, fixed at the size.
void MakeSurface(double width, double height) {
  MakeKindFigure(1, FigureKind::kSurface3D);
  PlotDocument &doc = *g_DocTable[1];
  doc.ContourMethod = 1;
  doc.NumLevels = 7;
  for (int j = 0; j <= doc.GridNy; ++j)
    for (int i = 0; i <= doc.GridNx; ++i)
      doc.GridData[j * (doc.GridNx + 1) + i] = std::sin(6.0 * i / doc.GridNx) * std::cos(4.0 * j / doc.GridNy);
  doc.ScaleFactorZ = 1;
  SetFigureSize(1, width, height);
}

// The words that read as numbers, in the order of their texts.
std::vector<std::string> Numbers(const WordPage &page) {
  std::vector<std::string> numbers;
  double v = 0;
  for (const Word &w : page.words)
    if (LabelValue(w.text, v)) numbers.push_back(w.text);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string Joined(const std::vector<std::string> &texts) {
  std::string line;
  for (const std::string &t : texts) line += (line.empty() ? "" : " ") + t;
  return line;
}

class Fixed3DPageTest : public DocumentTest, public ::testing::WithParamInterface<double> {};

TEST_P(Fixed3DPageTest, ShowsTheSameNumbersOnEveryOutput) {
  const double width = GetParam();
  std::string printed;
  for (const FigureOutput output : kOutputs) {
    SCOPED_TRACE(OutputName(output));
    MakeSurface(width, width * 0.75);
    const WordPage page = FigureWords(output, 1, home_);
    ASSERT_FALSE(page.words.empty());
    const std::vector<std::string> numbers = Numbers(page);
    for (const char *z : {"0.5", "-0.5"})
      EXPECT_NE(std::find(numbers.begin(), numbers.end(), z), numbers.end()) << z << "\n" << Listed(page);
    for (const std::string &n : numbers) {
      const size_t point = n.find('.');
      EXPECT_TRUE(point == std::string::npos || n.size() - point - 1 <= 2) << n << ": more places than the step needs";
    }
    if (output == FigureOutput::kPrinted) {
      printed = Joined(numbers);
      continue;
    }
    EXPECT_EQ(Joined(numbers), printed) << "against the printed page\n" << Listed(page);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Fixed3DPageTest, ::testing::Values(2.0, 5.0));

}  // namespace

namespace {

// The surface and the key's bands: ink of a clear hue, not black, grey or white.
bool Shaded(uint32_t p) {
  const int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
  return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

// The reach of the ink across and down, in inches.
struct Reach {
  double across = 0, down = 0;
};
Reach ReachOf(const FigureImage &image, const InkTest &ink) {
  const InkBox box = InkBounds(image, ink);
  if (box.empty()) return {};
  return {(box.right - box.left + 1) / image.pixelsPerInch, (box.bottom - box.top + 1) / image.pixelsPerInch};
}

struct FixedPage {
  const char *name;
  FigureKind kind;
  double width, height;
};

void PrintTo(const FixedPage &page, std::ostream *os) { *os << page.name; }

class Fixed3DFigureTest : public DocumentTest, public ::testing::WithParamInterface<FixedPage> {};

// Against the printed page: the whole figure, and the shaded ink from the surface's left edge to the key's right
// edge, within a hundredth and two pixels of the coarser output.
TEST_P(Fixed3DFigureTest, HasOneSizeAndItsKeyOnePlaceOnEveryOutput) {
  const FixedPage &page = GetParam();
  constexpr PixelOutput kOthers[] = {PixelOutput::kWindow, PixelOutput::kExport300, PixelOutput::kEnhMetafile,
                                     PixelOutput::kMetafile};
  const auto picture = [&](PixelOutput output) {
    MakeKindFigure(1, page.kind);
    if (page.kind == FigureKind::kSurface3D) g_DocTable[1]->ContourMethod = 1;
    SetFigureSize(1, page.width, page.height);
    return FigurePixels(output, 1, home_, kShadedPrintedDotsPerInch);
  };
  const FigureImage printed = picture(PixelOutput::kPrinted);
  ASSERT_FALSE(printed.empty());
  const Reach figure = ReachOf(printed, AnyInk), shaded = ReachOf(printed, Shaded);
  ASSERT_GT(figure.across, page.width);
  ASSERT_GT(shaded.across, page.width * 0.75);
  for (const PixelOutput output : kOthers) {
    SCOPED_TRACE(PixelOutputName(output));
    const FigureImage image = picture(output);
    ASSERT_FALSE(image.empty());
    const double pixels = 2 / std::min(image.pixelsPerInch, printed.pixelsPerInch);
    const Reach f = ReachOf(image, AnyInk), s = ReachOf(image, Shaded);
    EXPECT_NEAR(f.across, figure.across, 0.01 * figure.across + pixels) << "figure width";
    EXPECT_NEAR(f.down, figure.down, 0.01 * figure.down + pixels) << "figure height";
    EXPECT_NEAR(s.across, shaded.across, 0.01 * shaded.across + pixels) << "surface to the key's right edge";
  }
}

// The title's share of the span of all the words, on the printed page and both metafiles: a title set at another size
// on one output than on the others takes another share (the figure's size on each is held above).
TEST_P(Fixed3DFigureTest, SetsItsTitleAtOneSizeOnEveryOutput) {
  const FixedPage &page = GetParam();
  double printed = 0;
  for (const FigureOutput output : kOutputs) {
    SCOPED_TRACE(OutputName(output));
    MakeKindFigure(1, page.kind);
    if (page.kind == FigureKind::kSurface3D) g_DocTable[1]->ContourMethod = 1;
    SetFigureSize(1, page.width, page.height);
    const WordPage words = FigureWords(output, 1, home_);
    ASSERT_FALSE(words.words.empty());
    double left = 1e300, right = -1e300, titleLeft = 1e300, titleRight = -1e300;
    for (const Word &w : words.words) {
      left = std::min(left, w.left), right = std::max(right, w.right);
      if (w.text == "Measured" || w.text == "response")
        titleLeft = std::min(titleLeft, w.left), titleRight = std::max(titleRight, w.right);
    }
    ASSERT_LT(titleLeft, titleRight) << "no title\n" << Listed(words);
    const double share = (titleRight - titleLeft) / (right - left);
    if (output == FigureOutput::kPrinted) printed = share;
    EXPECT_NEAR(share, printed, 0.01 * printed) << Listed(words);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, Fixed3DFigureTest,
                         ::testing::Values(FixedPage{"Surface2x15", FigureKind::kSurface3D, 2, 1.5},
                                           FixedPage{"Surface15x1", FigureKind::kSurface3D, 1.5, 1},
                                           FixedPage{"Bars2x15", FigureKind::kBars3D, 2, 1.5},
                                           FixedPage{"Bars15x1", FigureKind::kBars3D, 1.5, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
