// Figures of every kind drawn to every output a person looks at and read back as pixels: lengths in inches that
// the figure gives its lines and keys hold on each output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "figure_documents.h"
#include "figure_pixels.h"
#include "painter/plot_kinds.h"

// How a test's parameter shows in its listing.
void PrintTo(PixelOutput output, std::ostream *os) { *os << PixelOutputName(output); }

namespace {

constexpr PixelOutput kPixelOutputs[] = {PixelOutput::kWindow,  PixelOutput::kExport101,   PixelOutput::kExport300,
                                         PixelOutput::kPrinted, PixelOutput::kEnhMetafile, PixelOutput::kMetafile};

std::vector<double> Evenly(double from, double to) {
  std::vector<double> v;
  for (int i = 0; i < 40; ++i) v.push_back(from + (to - from) * i / 39);
  return v;
}

// Coloured ink: the curves and contour lines, not the black texts and axes or the grey grid.
bool Coloured(uint32_t p) {
  const int r = static_cast<int>(p >> 16 & 0xff), g = static_cast<int>(p >> 8 & 0xff), b = static_cast<int>(p & 0xff);
  return std::max({r, g, b}) - std::min({r, g, b}) > 96;
}

bool Dark(uint32_t p) { return (p >> 16 & 0xff) < 96 && (p >> 8 & 0xff) < 96 && (p & 0xff) < 96; }

// Any ink: a pixel plainly off the white of the page.
bool Inked(uint32_t p) { return (p >> 16 & 0xff) < 192 || (p >> 8 & 0xff) < 192 || (p & 0xff) < 192; }

// A rectangle of the image, right and bottom included; empty when left > right.
struct Box {
  int left = 1, top = 0, right = 0, bottom = 0;
  bool empty() const { return left > right; }
};

bool ColumnHas(const FigureImage &image, int x, int top, int bottom, bool (*ink)(uint32_t)) {
  for (int y = top; y <= bottom; ++y)
    if (ink(image.at(x, y))) return true;
  return false;
}

// The colour key beside a 3D page: the run of columns holding coloured ink that ends at the rightmost one, its rows
// those of the coloured ink in that column.
Box ColourKey(const FigureImage &image) {
  Box key;
  for (int x = image.width - 1; x >= 0 && key.empty(); --x)
    if (ColumnHas(image, x, 0, image.height - 1, Coloured)) key.left = key.right = x;
  if (key.empty()) return key;
  key.top = image.height, key.bottom = -1;
  for (int y = 0; y < image.height; ++y)
    if (Coloured(image.at(key.right, y))) key.top = std::min(key.top, y), key.bottom = std::max(key.bottom, y);
  while (key.left > 0 && ColumnHas(image, key.left - 1, key.top, key.bottom, Coloured)) --key.left;
  return key;
}

// The rightmost column of dark ink (labels) in the rows of the box, right of it; -1 when none.
int LabelsEnd(const FigureImage &image, const Box &box) {
  for (int x = image.width - 1; x > box.right; --x)
    if (ColumnHas(image, x, box.top, box.bottom, Dark)) return x;
  return -1;
}

// The boxes of the separate blots of the ink, eight neighbours joining.
std::vector<Box> Blots(const FigureImage &image, bool (*ink)(uint32_t)) {
  std::vector<uint8_t> seen(image.pixels.size(), 0);
  std::vector<Box> blots;
  std::vector<std::pair<int, int>> stack;
  for (int y0 = 0; y0 < image.height; ++y0)
    for (int x0 = 0; x0 < image.width; ++x0) {
      const size_t at = static_cast<size_t>(y0) * image.width + x0;
      if (seen[at] != 0 || !ink(image.pixels[at])) continue;
      Box blot{x0, y0, x0, y0};
      seen[at] = 1;
      stack.assign(1, {x0, y0});
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        blot = Box{std::min(blot.left, x), std::min(blot.top, y), std::max(blot.right, x), std::max(blot.bottom, y)};
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
            const size_t next = static_cast<size_t>(ny) * image.width + nx;
            if (seen[next] != 0 || !ink(image.pixels[next])) continue;
            seen[next] = 1;
            stack.emplace_back(nx, ny);
          }
      }
      blots.push_back(blot);
    }
  return blots;
}

class FigureLinesTest : public DocumentTest {
 protected:
  // The lines of the ink in the figure that `make` makes of document 1, on each output, as wide as on the first
  // (the window's bitmap) within a quarter.
  void ExpectWidthsAsOnTheWindow(const std::function<void()> &make, std::span<const PixelOutput> outputs,
                                 const InkTest &ink) {
    double window = 0;
    for (const PixelOutput output : outputs) {
      SCOPED_TRACE(PixelOutputName(output));
      make();
      const FigureImage image = FigurePixels(output, 1, home_);
      ASSERT_FALSE(image.empty());
      const double width = LineWidthInches(image, ink);
      ASSERT_GT(width, 0);
      if (window == 0) window = width;
      EXPECT_NEAR(width / window, 1.0, 0.25) << width * 1000 << " mils against " << window * 1000 << " mils";
    }
  }
};

// A test name's part from a case's or an output's name: letters and digits, the rest '_'.
std::string NamePart(std::string text) {
  for (char &c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}

// A case of a table drawn on one output: one test each, named after both, so no test draws every output.
template <class Case>
class FigureOutputTest : public DocumentTest, public ::testing::WithParamInterface<std::tuple<Case, PixelOutput>> {
 public:
  static std::string Name(const ::testing::TestParamInfo<std::tuple<Case, PixelOutput>> &info) {
    return NamePart(std::string(std::get<0>(info.param).name) + ", " + PixelOutputName(std::get<1>(info.param)));
  }
};

// One test per output, named after it.
class FigureOnOutputTest : public DocumentTest, public ::testing::WithParamInterface<PixelOutput> {
 public:
  static std::string Name(const ::testing::TestParamInfo<PixelOutput> &info) {
    return NamePart(PixelOutputName(info.param));
  }
};

// A figure whose lines are measured, made in document 1.
struct LinesCase {
  const char *name;
  void (*make)();
  double width = 0, height = 0;  // the fixed size in inches; 0 x 0 the output's size
};

void MakeContourOfWidth(FigureKind kind, int width) {
  MakeKindFigure(1, kind);
  g_DocTable[1]->LineWidth[1] = g_DocTable[1]->LineWidth[2] = width;
}

// The polar curve and the contour lines are of the least width (0: a new document takes the widths an earlier
// drawing left); the XY curve of 30 mils is the measure's own check.
const LinesCase kLinesCases[] = {
    {"XY curve of 30 mils",
     [] {
       MakeXYFigure(1, 1, Evenly(0, 10), Evenly(200, 20));
       g_DocTable[1]->LineWidth[1] = 30;
     }},
    {"polar curve",
     [] {
       MakeXYFigure(1, 8, Evenly(0, 350), Evenly(1, 10));
       g_DocTable[1]->LineWidth[1] = 0;
     }},
    {"contour lines", [] { MakeContourOfWidth(FigureKind::kContour, 0); }},
    {"triangulated contour lines", [] { MakeContourOfWidth(FigureKind::kMeshContour, 0); }},
    {"contour lines of 30 mils, 2 x 1.5 in", [] { MakeContourOfWidth(FigureKind::kContour, 30); }, 2, 1.5},
    {"contour lines of 30 mils, 1.5 x 1 in", [] { MakeContourOfWidth(FigureKind::kContour, 30); }, 1.5, 1},
    {"triangulated contour lines of 30 mils, 1.5 x 1 in", [] { MakeContourOfWidth(FigureKind::kMeshContour, 30); }, 1.5,
     1},
};

void PrintTo(const LinesCase &c, std::ostream *os) { *os << c.name; }

using LinesKeepTheirInchesOnEveryOutput = FigureOutputTest<LinesCase>;

// The width in inches of the coloured lines of the case's figure drawn on the output; 0 when there are none.
double CaseLineWidth(const LinesCase &c, PixelOutput output, const std::string &folder) {
  c.make();
  SetFigureSize(1, c.width, c.height);
  const FigureImage image = FigurePixels(output, 1, folder);
  return image.empty() ? 0 : LineWidthInches(image, Coloured);
}

// The lines of a figure keep their inches on every output: the coloured lines of each kind as wide, within a
// quarter, as on the window's bitmap, on a page of the output's size and on pages of fixed size (which a magnified
// bitmap magnifies like any other).
TEST_P(LinesKeepTheirInchesOnEveryOutput, AsWideAsOnTheWindowBitmap) {
  const auto &[c, output] = GetParam();
  const double window = CaseLineWidth(c, PixelOutput::kWindow, home_);
  ASSERT_GT(window, 0) << "no coloured lines on the window's bitmap";
  const double width = output == PixelOutput::kWindow ? window : CaseLineWidth(c, output, home_);
  ASSERT_GT(width, 0) << "no coloured lines";
  EXPECT_NEAR(width / window, 1.0, 0.25) << width * 1000 << " mils against " << window * 1000 << " mils";
}

INSTANTIATE_TEST_SUITE_P(Figures, LinesKeepTheirInchesOnEveryOutput,
                         ::testing::Combine(::testing::ValuesIn(kLinesCases), ::testing::ValuesIn(kPixelOutputs)),
                         LinesKeepTheirInchesOnEveryOutput::Name);

}  // namespace

namespace {

// The colour key of a 3D page stands where the window's bitmap shows it on the magnified exports too: whole inside
// the picture, its labels before the picture's right edge, and no text over its bands.
TEST_F(FigureLinesTest, ColourKeysStayInsideMagnifiedPictures) {
  struct Case {
    const char *name;
    FigureKind kind;
    int method;  // ContourMethod; -1 the kind's own
  };
  const Case cases[] = {{"3D surface", FigureKind::kSurface3D, 1},
                        {"3D bars", FigureKind::kSurface3D, 4},
                        {"3D scatter", FigureKind::kScatter3D, -1}};
  for (const Case &c : cases) {
    double windowRight = 0;
    for (PixelOutput output : {PixelOutput::kWindow, PixelOutput::kExport101, PixelOutput::kExport300}) {
      SCOPED_TRACE(std::string(c.name) + ", " + PixelOutputName(output));
      MakeKindFigure(1, c.kind);
      if (c.method >= 0) g_DocTable[1]->ContourMethod = c.method;
      const FigureImage image = FigurePixels(output, 1, home_);
      ASSERT_FALSE(image.empty());
      const Box key = ColourKey(image);
      ASSERT_FALSE(key.empty());
      const double right = static_cast<double>(key.right) / image.width;
      if (output == PixelOutput::kWindow) windowRight = right;
      EXPECT_NEAR(right, windowRight, 0.03) << "key from " << key.left << " to " << key.right << " of " << image.width;
      int over = 0;
      for (int y = key.top; y <= key.bottom; ++y)
        for (int x = key.left; x <= key.right; ++x) over += Dark(image.at(x, y)) ? 1 : 0;
      EXPECT_EQ(over, 0) << "dark pixels over the key's bands";
      const int labels = LabelsEnd(image, key);
      EXPECT_GT(labels, key.right);
      EXPECT_LT(labels, image.width - 2) << "the key's labels run to the picture's edge";
    }
  }
}

}  // namespace

namespace {

// A curve of filled squares of the automatic size without a line: the legend's sample squares are the curve's own
// size on every output, the printed page included (specks of smoothing left out).
using LegendSymbolsAreTheCurvesSize = FigureOnOutputTest;

TEST_P(LegendSymbolsAreTheCurvesSize, OnTheOutput) {
  MakeXYFigure(1, 1, {1, 2, 3, 4, 5, 6, 7, 8}, {20, 80, 40, 90, 30, 70, 10, 60});
  SetFigureExtents(1, 0, 0, 9, 100);
  PlotDocument &doc = *g_DocTable[1];
  doc.LineType[1] = 0;
  doc.SymbolType[1] = 261;  // a filled square
  doc.SymbolSize[1] = 0;    // automatic
  doc.NumLegendSymbols = 1;
  const FigureImage image = FigurePixels(GetParam(), 1, home_);
  ASSERT_FALSE(image.empty());
  std::vector<Box> squares = Blots(image, Coloured);
  std::erase_if(squares, [](const Box &b) { return b.right - b.left < 2 || b.bottom - b.top < 2; });
  ASSERT_GE(squares.size(), 9u);  // eight points and at least one sample
  int least = image.height, most = 0;
  for (const Box &b : squares)
    least = std::min(least, b.bottom - b.top + 1), most = std::max(most, b.bottom - b.top + 1);
  EXPECT_LE(most, least * 1.25 + 1) << squares.size() << " squares from " << least << " to " << most << " pixels high";
}

INSTANTIATE_TEST_SUITE_P(Outputs, LegendSymbolsAreTheCurvesSize, ::testing::ValuesIn(kPixelOutputs),
                         LegendSymbolsAreTheCurvesSize::Name);

}  // namespace

namespace {

using ColourKeyLabelsTakeTheLegendColour = FigureOnOutputTest;

// The labels of a 3D page's colour key take the Legend font's colour, magenta here, on every output (a shaded page
// has no Windows metafile).
TEST_P(ColourKeyLabelsTakeTheLegendColour, OnTheOutput) {
  MakeKindFigure(1, FigureKind::kSurface3D);
  g_DocTable[1]->ContourMethod = 1;
  g_DocTable[1]->FontColor[kFontLegend] = static_cast<int32_t>(RGB(255, 0, 255));
  const FigureImage image = FigurePixels(GetParam(), 1, home_, kShadedPrintedDotsPerInch);
  ASSERT_FALSE(image.empty());
  const auto magenta = [](uint32_t p) { return (p >> 16 & 0xff) > 180 && (p >> 8 & 0xff) < 80 && (p & 0xff) > 180; };
  EXPECT_GT(std::count_if(image.pixels.begin(), image.pixels.end(), magenta), 20);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ColourKeyLabelsTakeTheLegendColour,
                         ::testing::Values(PixelOutput::kWindow, PixelOutput::kExport101, PixelOutput::kExport300,
                                           PixelOutput::kPrinted, PixelOutput::kEnhMetafile),
                         ColourKeyLabelsTakeTheLegendColour::Name);

}  // namespace

namespace {

// The titles below a contour page keep off the picture's bottom edge: no dark ink in the last rows of the window's
// bitmap, the exports or the played metafiles.
TEST_F(FigureLinesTest, ContourTitlesKeepOffTheBottomEdge) {
  for (PixelOutput output : kPixelOutputs) {
    if (output == PixelOutput::kPrinted) continue;  // the paper's edge lies far below
    SCOPED_TRACE(PixelOutputName(output));
    MakeKindFigure(1, FigureKind::kContour);
    const FigureImage image = FigurePixels(output, 1, home_);
    ASSERT_FALSE(image.empty());
    const int rows = std::max(2, static_cast<int>(image.pixelsPerInch / 48));  // a fiftieth of an inch or so
    int dark = 0;
    for (int y = image.height - rows; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) dark += Dark(image.at(x, y)) ? 1 : 0;
    EXPECT_EQ(dark, 0) << "in the last " << rows << " rows";
  }
}

}  // namespace

namespace {

// The box of the largest blot of any ink: a plot with its axes and ticks, without the separate letters around it.
Box LargestBlot(const FigureImage &image) {
  Box largest;
  long most = 0;
  for (const Box &b : Blots(image, Inked)) {
    const long area = static_cast<long>(b.right - b.left + 1) * (b.bottom - b.top + 1);
    if (area > most) most = area, largest = b;
  }
  return largest;
}

bool RowHas(const FigureImage &image, int y, bool (*ink)(uint32_t)) {
  for (int x = 0; x < image.width; ++x)
    if (ink(image.at(x, y))) return true;
  return false;
}

// The first rows of dark ink from the top of the picture, the title: from its leftmost to its rightmost dark pixel.
Box TopTextLine(const FigureImage &image) {
  Box line{image.width, 0, -1, -1};
  int y = 0;
  while (y < image.height && !RowHas(image, y, Dark)) ++y;
  line.top = y;
  for (; y < image.height && RowHas(image, y, Dark); ++y)
    for (int x = 0; x < image.width; ++x)
      if (Dark(image.at(x, y))) line.left = std::min(line.left, x), line.right = std::max(line.right, x);
  line.bottom = y - 1;
  return line;
}

double WidthInches(const FigureImage &image, const Box &box) {
  return (box.right - box.left + 1) / image.pixelsPerInch;
}

// A page of fixed size, measured by its plot or by its title.
struct PageCase {
  const char *name;
  FigureKind kind;
  int method;  // ContourMethod
  double width, height;
  bool title;  // the title is measured; else the plot
};

const PageCase kPageCases[] = {
    {"contour bands", FigureKind::kContour, 0, 2, 1.5, false},
    {"3D surface", FigureKind::kSurface3D, 1, 2, 1.5, false},
    {"shaded 3D surface", FigureKind::kSurface3D, 0, 2, 1.5, false},
    {"3D bars", FigureKind::kSurface3D, 4, 2, 1.5, false},
    {"shaded 3D surface, 1.5 x 1 in", FigureKind::kSurface3D, 0, 1.5, 1, false},
    {"3D bars, 1.5 x 1 in", FigureKind::kSurface3D, 4, 1.5, 1, false},
    {"contour bands' title", FigureKind::kContour, 0, 1.5, 1, true},
    {"3D surface's title", FigureKind::kSurface3D, 1, 1.5, 1, true},
    {"3D bars' title", FigureKind::kSurface3D, 4, 1.5, 1, true},
};

void PrintTo(const PageCase &c, std::ostream *os) { *os << c.name; }

void MakePage(const PageCase &c) {
  MakeKindFigure(1, c.kind);
  g_DocTable[1]->ContourMethod = c.method;
  SetFigureSize(1, c.width, c.height);
}

// The width in inches of what the case measures on the output; 0 when the output shows nothing of it.
double PageWidth(const PageCase &c, PixelOutput output, const std::string &folder) {
  MakePage(c);
  const FigureImage image = FigurePixels(output, 1, folder, kShadedPrintedDotsPerInch);
  if (image.empty()) return 0;
  const Box box = c.title ? TopTextLine(image) : LargestBlot(image);
  return box.empty() ? 0 : WidthInches(image, box);
}

using FixedSizePagesKeepTheirSizeOnEveryOutput = FigureOutputTest<PageCase>;

// A page of fixed size keeps its size on every output: its plot (the largest blot of any ink, axes included) as wide
// as on the window's bitmap within 2 %, its title within 3 %, on the magnified exports, the printed page and the
// metafiles that the page makes (shaded bands make none).
TEST_P(FixedSizePagesKeepTheirSizeOnEveryOutput, AsWideAsOnTheWindowBitmap) {
  const auto &[c, output] = GetParam();
  MakePage(c);
  if ((output == PixelOutput::kMetafile && !kv_WritesWindowsMetafile(*g_DocTable[1])) ||
      (output == PixelOutput::kEnhMetafile && !kv_MakesVectorPicture(*g_DocTable[1])))
    GTEST_SKIP() << "the page makes no such metafile";
  const double window = PageWidth(c, PixelOutput::kWindow, home_);
  ASSERT_GT(window, 0) << "nothing measured on the window's bitmap";
  const double width = output == PixelOutput::kWindow ? window : PageWidth(c, output, home_);
  ASSERT_GT(width, 0) << "nothing measured";
  EXPECT_NEAR(width / window, 1.0, c.title ? 0.03 : 0.02) << width << " in against " << window << " in";
}

INSTANTIATE_TEST_SUITE_P(Pages, FixedSizePagesKeepTheirSizeOnEveryOutput,
                         ::testing::Combine(::testing::ValuesIn(kPageCases), ::testing::ValuesIn(kPixelOutputs)),
                         FixedSizePagesKeepTheirSizeOnEveryOutput::Name);

}  // namespace

namespace {

// The longest run of dark ink along a row of the picture, in inches: the plot's top or bottom edge.
double LongestDarkRowInches(const FigureImage &image) {
  int longest = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0, run = 0; x < image.width; ++x) {
      run = Dark(image.at(x, y)) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  return longest / image.pixelsPerInch;
}

// A Windows metafile of a fixed-size page, read as readers of placeable files read it, shows the page at its own
// inches: the plot of a 2 x 1.5 in page measures 2 in at the playback's resolution.
TEST_F(FigureLinesTest, FixedSizeWindowsMetafilesKeepTheirInches) {
  MakeXYFigure(1, 1, Evenly(0, 10), Evenly(200, 20));
  SetFigureSize(1, 2, 1.5);
  const FigureImage image = FigurePixels(PixelOutput::kMetafile, 1, home_);
  ASSERT_FALSE(image.empty());
  EXPECT_NEAR(LongestDarkRowInches(image), 2.0, 0.04);
}

}  // namespace

namespace {

// Whether the point lies inside the convex outline (corners in order, either way round), edges included.
bool InsideConvex(const std::vector<std::pair<double, double>> &outline, double x, double y) {
  int sign = 0;
  for (size_t k = 0; k < outline.size(); ++k) {
    const auto [ax, ay] = outline[k];
    const auto [bx, by] = outline[(k + 1) % outline.size()];
    const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    if (cross == 0) continue;
    if (sign == 0) sign = cross > 0 ? 1 : -1;
    if ((cross > 0 ? 1 : -1) != sign) return false;
  }
  return true;
}

// The convex hull of the pixels the ink covers left of column `right`, corners in order.
std::vector<std::pair<double, double>> InkHull(const FigureImage &image, bool (*ink)(uint32_t), int right) {
  std::vector<std::pair<double, double>> points, hull;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < std::min(right, image.width); ++x)
      if (ink(image.at(x, y))) points.emplace_back(x, y);
  std::sort(points.begin(), points.end());
  const auto turn = [](const auto &o, const auto &a, const auto &b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  for (int pass = 0; pass < 2 && !points.empty(); ++pass) {
    const size_t start = hull.size();
    for (const auto &p : points) {
      while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(points.begin(), points.end());
  }
  return hull;
}

bool Red(uint32_t p) { return (p >> 16 & 0xff) > 160 && (p >> 8 & 0xff) < 100 && (p & 0xff) < 100; }

// A 3D scatter page of 2 x 1.5 in drawn into a 200 x 150 bitmap has no free corner (the title above, the key on the
// right, the labels below): its legend (filled cream) still keeps off the projected box (red walls, left of the key)
// and stays whole inside the picture.
TEST_F(FigureLinesTest, ScatterLegendKeepsOffTheBoxInASmallBitmap) {
  MakeKindFigure(1, FigureKind::kScatter3D);
  SetFigureSize(1, 2, 1.5);
  PlotDocument &doc = *g_DocTable[1];
  constexpr COLORREF kCream = RGB(250, 240, 200);
  doc.AxisColor = static_cast<int32_t>(RGB(255, 0, 0));
  doc.Legend_bkColor = static_cast<int32_t>(kCream);
  doc.LegendFlags = 3;  // framed and filled
  const FigureImage image = FigureBitmap(1, 200, 150);
  ASSERT_FALSE(image.empty());
  const Box key = ColourKey(image);
  ASSERT_FALSE(key.empty()) << "no colour key";
  const uint32_t cream = GetRValue(kCream) << 16 | GetGValue(kCream) << 8 | GetBValue(kCream);
  Box legend{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) == cream)
        legend = Box{std::min(legend.left, x), std::min(legend.top, y), std::max(legend.right, x),
                     std::max(legend.bottom, y)};
  ASSERT_FALSE(legend.empty()) << "no legend";
  const std::vector<std::pair<double, double>> box = InkHull(image, Red, key.left);
  ASSERT_GE(box.size(), 3u) << "no box";
  int over = 0;
  for (int y = legend.top; y <= legend.bottom; ++y)
    for (int x = legend.left; x <= legend.right; ++x) over += InsideConvex(box, x, y) ? 1 : 0;
  EXPECT_EQ(over, 0) << "legend from (" << legend.left << ", " << legend.top << ") to (" << legend.right << ", "
                     << legend.bottom << ")";
  // Its frame below the fill: the legend is not cut at the picture's bottom edge.
  EXPECT_LT(legend.bottom, image.height - 1);
  EXPECT_TRUE(Inked(image.at((legend.left + legend.right) / 2, legend.bottom + 1)));
}

}  // namespace

namespace {

// The pixels of the image that differ from the other's, by index; all when the sizes differ.
std::vector<size_t> Changed(const FigureImage &image, const FigureImage &other) {
  std::vector<size_t> changed;
  const bool same = image.width == other.width && image.height == other.height;
  for (size_t i = 0; i < image.pixels.size(); ++i)
    if (!same || image.pixels[i] != other.pixels[i]) changed.push_back(i);
  return changed;
}

// The X and Y titles of a 3D page of 1.5 x 1 in longer than the edges they stand by ("Distance north (km)") keep
// apart and on the paper, on the printed page (3D bars: the printed pages of the kinds are drawn alike, and slow to
// read back at its resolution) and the metafiles: each title's ink (the pixels a page with the title
// drawn black differs in from one with it drawn white, the page's own colour) shares no pixel with the other's, and
// none lies in the picture's outermost rows or columns.
TEST_F(FigureLinesTest, SmallThreeDPagesKeepTheirFloorTitlesApartAndOnThePaper) {
  constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
  const std::pair<FigureKind, PixelOutput> cases[] = {
      {FigureKind::kBars3D, PixelOutput::kPrinted},     {FigureKind::kBars3D, PixelOutput::kEnhMetafile},
      {FigureKind::kBars3D, PixelOutput::kMetafile},    {FigureKind::kWaterfall, PixelOutput::kEnhMetafile},
      {FigureKind::kWaterfall, PixelOutput::kMetafile}, {FigureKind::kSurface3D, PixelOutput::kEnhMetafile},
      {FigureKind::kSurface3D, PixelOutput::kMetafile},
  };
  for (const auto &[kind, output] : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " on the " + PixelOutputName(output));
    MakeKindFigure(1, kind);
    PlotDocument &doc = *g_DocTable[1];
    std::snprintf(doc.XAxis, sizeof doc.XAxis, "Distance east (km)");
    std::snprintf(doc.YAxis[1], sizeof doc.YAxis[1], "Distance north (km)");
    SetFigureSize(1, 1.5, 1);
    const auto drawn = [&](COLORREF x, COLORREF y) {
      doc.FontColor[kFontXAxis] = static_cast<int32_t>(x), doc.FontColor[kFontYAxis] = static_cast<int32_t>(y);
      return FigurePixels(output, 1, home_);
    };
    const FigureImage bare = drawn(kWhite, kWhite);
    ASSERT_FALSE(bare.empty());
    const std::vector<size_t> east = Changed(drawn(kBlack, kWhite), bare), north = Changed(drawn(kWhite, kBlack), bare);
    ASSERT_FALSE(east.empty()) << "no X title";
    ASSERT_FALSE(north.empty()) << "no Y title";
    std::vector<size_t> both;
    std::set_intersection(east.begin(), east.end(), north.begin(), north.end(), std::back_inserter(both));
    EXPECT_EQ(both.size(), 0u) << "pixels of both titles";
    for (const std::vector<size_t> *title : {&east, &north}) {
      const auto atEdge = std::count_if(title->begin(), title->end(), [&](size_t i) {
        const int x = static_cast<int>(i % bare.width), y = static_cast<int>(i / bare.width);
        return x == 0 || y == 0 || x == bare.width - 1 || y == bare.height - 1;
      });
      EXPECT_EQ(atEdge, 0) << (title == &east ? "X" : "Y") << " title at the picture's edge";
    }
  }
}

}  // namespace

namespace {

// The grid lines over a shaded 3D surface, of the least pen (a screen pixel, 1/96 in), keep their inches on the
// bitmaps and the enhanced metafile: as wide as on the window's bitmap within a quarter (the surface's bands are of
// other colours). The printed page is left out (a shaded page prints as one bitmap of the printer's resolution, slow
// to read back), and so is the Windows metafile, which a shaded page does not make.
TEST_F(FigureLinesTest, GridLinesOverA3DSurfaceKeepTheirInches) {
  constexpr COLORREF kMagenta = RGB(255, 0, 255);
  const auto grid = [](uint32_t p) { return (p >> 16 & 0xff) > 160 && (p >> 8 & 0xff) < 100 && (p & 0xff) > 160; };
  constexpr PixelOutput outputs[] = {PixelOutput::kWindow, PixelOutput::kExport101, PixelOutput::kExport300,
                                     PixelOutput::kEnhMetafile};
  ExpectWidthsAsOnTheWindow(
      [] {
        MakeKindFigure(1, FigureKind::kSurface3D);
        g_DocTable[1]->ContourMethod = 1;
        g_DocTable[1]->GridColor = static_cast<int32_t>(kMagenta);
      },
      outputs, grid);
}

// The grid lines over a mesh wireframe of a new document's line width (0, the device's thinnest line) are drawn in
// the grid colour at the least pen, a screen pixel (1/96 in), on every output: most of their pixels are of that
// colour itself, not blended lighter, and the lines are at least that wide.
using MeshGridLinesShowInTheirColourAtTheLeastPen = FigureOnOutputTest;

TEST_P(MeshGridLinesShowInTheirColourAtTheLeastPen, OnTheOutput) {
  constexpr COLORREF kMagenta = RGB(255, 0, 255);
  MakeKindFigure(1, FigureKind::kMeshWireframe);
  g_DocTable[1]->GridColor = static_cast<int32_t>(kMagenta);
  const FigureImage image = FigurePixels(GetParam(), 1, home_, 300);
  ASSERT_FALSE(image.empty());
  const InkTest line = [](uint32_t p) {  // a share of magenta over white or the black walls
    const int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
    return r - g > 60 && b - g > 60;
  };
  const auto own = [](uint32_t p) { return (p >> 16 & 0xff) > 235 && (p >> 8 & 0xff) < 20 && (p & 0xff) > 235; };
  int inked = 0, full = 0;
  for (const uint32_t p : image.pixels) inked += line(p) ? 1 : 0, full += own(p) ? 1 : 0;
  ASSERT_GT(inked, 0) << "no grid lines";
  EXPECT_GT(2 * full, inked) << full << " of " << inked << " pixels of the lines in the grid colour";
  EXPECT_GE(LineWidthInches(image, line), 0.9 / 96);
}

INSTANTIATE_TEST_SUITE_P(FigureLines, MeshGridLinesShowInTheirColourAtTheLeastPen, ::testing::ValuesIn(kPixelOutputs),
                         FigureOnOutputTest::Name);

}  // namespace

namespace {

// The labels of the ink: its blots joined where they stand side by side on a line, less than a tenth of an inch
// apart, as the glyphs of one label do.
int Labels(const FigureImage &image, bool (*ink)(uint32_t)) {
  const std::vector<Box> blots = Blots(image, ink);
  std::vector<size_t> label(blots.size());
  for (size_t i = 0; i < label.size(); ++i) label[i] = i;
  const auto root = [&label](size_t i) {
    while (label[i] != i) i = label[i] = label[label[i]];
    return i;
  };
  const int gap = static_cast<int>(image.pixelsPerInch / 10);
  for (size_t i = 0; i < blots.size(); ++i)
    for (size_t j = i + 1; j < blots.size(); ++j) {
      const Box &a = blots[i], &b = blots[j];
      if (std::min(a.bottom, b.bottom) >= std::max(a.top, b.top) &&
          std::max(a.left, b.left) - std::min(a.right, b.right) <= gap)
        label[root(i)] = root(j);
    }
  int labels = 0;
  for (size_t i = 0; i < label.size(); ++i) labels += root(i) == i ? 1 : 0;
  return labels;
}

// A 3D page of 2 x 1.5 in, its surface shaded (printed as one bitmap) or its bars, small enough that its Z labels
// crowd (the shaded surface's window shows its first and last only), shows the same tick labels on the exports and
// the printed page as on the window's bitmap: as many labels of the numbers font (the pixels in which the page with
// that font drawn black differs from the one with it drawn white, the page's own colour) on each output.
using ShadedPagesKeepTheWindowsTickLabels = FigureOutputTest<PageCase>;

TEST_P(ShadedPagesKeepTheWindowsTickLabels, OnTheOutput) {
  const auto &[c, output] = GetParam();
  const auto labels = [&c](PixelOutput on, const std::string &folder) {
    const auto drawn = [&](COLORREF numbers) {
      MakePage(c);
      g_DocTable[1]->FontColor[kFontNumbers] = static_cast<int32_t>(numbers);
      return FigurePixels(on, 1, folder, kShadedPrintedDotsPerInch);
    };
    // A new document takes settings that the drawing before it left: both pictures compared follow a drawing.
    drawn(RGB(255, 255, 255));
    FigureImage ink = drawn(RGB(0, 0, 0));
    const FigureImage bare = drawn(RGB(255, 255, 255));
    if (ink.empty() || bare.empty()) return 0;
    std::vector<uint32_t> mask(ink.pixels.size(), 0xffffff);
    for (size_t i : Changed(ink, bare)) mask[i] = 0;
    ink.pixels = std::move(mask);
    return Labels(ink, Dark);
  };
  const int window = labels(PixelOutput::kWindow, home_);
  ASSERT_GE(window, 6) << "two labels on each axis";
  EXPECT_EQ(labels(output, home_), window);
}

const PageCase kShadedPages[] = {
    {"shaded 3D surface", FigureKind::kSurface3D, 0, 2, 1.5, false},
    {"3D bars", FigureKind::kSurface3D, 4, 2, 1.5, false},
};

INSTANTIATE_TEST_SUITE_P(Pages, ShadedPagesKeepTheWindowsTickLabels,
                         ::testing::Combine(::testing::ValuesIn(kShadedPages),
                                            ::testing::Values(PixelOutput::kExport101, PixelOutput::kExport300,
                                                              PixelOutput::kPrinted)),
                         ShadedPagesKeepTheWindowsTickLabels::Name);

}  // namespace

namespace {

// A shaded page drawn in a document made after another document's drawing gives the same window bitmap the first
// time as every later time, and the same as in a document made with nothing drawn before it: no level, range or key
// of the earlier drawing carries over.
TEST_F(FigureLinesTest, ShadedPagesDrawAlikeWhateverWasDrawnBefore) {
  struct Page {
    const char *name;
    FigureKind kind;
    int method;  // ContourMethod
  };
  const Page pages[] = {{"shaded 3D surface", FigureKind::kSurface3D, 1},
                        {"contour bands", FigureKind::kContour, 0},
                        {"triangulated contour bands", FigureKind::kMeshContour, 0}};
  const Page before[] = {{"XY curve", FigureKind::kXY, 1},
                         {"contour lines", FigureKind::kContour, 1},
                         {"3D bars", FigureKind::kBars3D, 4},
                         {"3D scatter", FigureKind::kScatter3D, 1},
                         {"box plot", FigureKind::kBoxPlot, 1}};
  const auto draw = [this](const Page &page, int n) {
    MakeKindFigure(n, page.kind);
    g_DocTable[n]->ContourMethod = page.method;
    return FigurePixels(PixelOutput::kWindow, n, home_);
  };
  for (const Page &page : pages) {
    CloseAll();
    kv_OpenDocumentSlot(kSlotResetTable, 0);
    std::memset(g_DocTable[1], 0, sizeof(PlotDocument));
    const FigureImage alone = draw(page, 1);
    ASSERT_FALSE(alone.empty());
    for (const Page &other : before) {
      SCOPED_TRACE(std::string(page.name) + " after " + other.name);
      draw(other, 1);
      const int n = kv_OpenDocumentSlot(kSlotFree, 0);
      ASSERT_GE(n, 1);
      const FigureImage first = draw(page, n), again = FigurePixels(PixelOutput::kWindow, n, home_);
      EXPECT_TRUE(first.pixels == again.pixels) << "the first drawing differs from the next";
      EXPECT_TRUE(first.pixels == alone.pixels) << "the drawing differs from one with nothing drawn before";
      if (n != 1) kv_OpenDocumentSlot(kSlotCloseAlways, n);
    }
  }
}

}  // namespace
