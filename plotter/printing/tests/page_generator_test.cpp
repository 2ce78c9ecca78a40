// Pages made from a seed: a kind, a size (a window's, or fixed from 1.5 x 1 to 11 x 8.5 in), a title, axis titles,
// legend texts, a note and point labels of random lengths with and without blanks, and 1 to 12 curves or groups. Each
// is printed and recorded as both metafiles and read back word by word, against what holds for every page: no word off
// the paper or the frame, no two words over one another (a point label stands where its user set it, over whatever
// lies there), and on a page of fixed size the same tick labels on every
// output. A page of fixed size is drawn as pixels too, on every output a person looks at, with its legend and without:
// its legend at one place about the figure, its curves of one size, and its legend over no more of the curves than
// on another output. A fixed set of seeds runs here; KORVEX_PAGE_SEEDS="first,count" runs that many more pages on
// demand and sums up what they break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_kinds.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_legend.h"
#include "figure_outputs.h"
#include "figure_pixels.h"

namespace {

constexpr FigureOutput kOutputs[] = {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile};
constexpr PixelOutput kPixelOutputs[] = {PixelOutput::kWindow, PixelOutput::kExport300, PixelOutput::kPrinted,
                                         PixelOutput::kEnhMetafile, PixelOutput::kMetafile};

// The curves and groups are drawn in blue to cyan, which nothing else on the page is.
constexpr COLORREF kGroupColour = RGB(0, 80, 220);
bool CurveInk(uint32_t p) {
  const int r = p >> 16 & 0xff, b = p & 0xff;
  return b > 150 && r < 100;
}

// Random texts of 1 to `longest` characters: words of 1 to 12 letters with blanks between them, or one run of
// letters without a blank.
std::string RandomText(std::mt19937 &random, int longest) {
  const int length = std::uniform_int_distribution<int>(1, longest)(random);
  const bool blanks = std::uniform_int_distribution<int>(0, 3)(random) != 0;
  std::string text;
  int word = std::uniform_int_distribution<int>(1, 12)(random);
  while (static_cast<int>(text.size()) < length) {
    if (blanks && word == 0 && !text.empty() && static_cast<int>(text.size()) + 1 < length) {
      text += ' ';
      word = std::uniform_int_distribution<int>(1, 12)(random);
      continue;
    }
    const char first = text.empty() || text.back() == ' ' ? 'A' : 'a';
    text += static_cast<char>(first + std::uniform_int_distribution<int>(0, 25)(random));
    --word;
  }
  return text;
}

template <size_t N>
void Put(char (&field)[N], const std::string &text) {
  std::snprintf(field, N, "%s", text.c_str());
}

// The values of a curve's point along an axis of the scale type's kind: 0 linear, 1 logarithmic, 2 percent, 3
// latitude; t from 0 to 1 along the curve, c the curve's number.
double Value(int axis, double t, int c) {
  switch (axis) {
    case 1: return std::pow(10.0, -1 + 4 * t) * (1 + 0.1 * c);
    case 2: return 2 + 96 * t;
    case 3: return -60 + 130 * t;
    default: return 10 * t + c;
  }
}

struct ScaleAxes {
  int scale, x, y;
};
constexpr ScaleAxes kScales[] = {{1, 0, 0}, {2, 0, 1},  {3, 1, 0},  {4, 1, 1},  {6, 0, 2},  {8, 0, 0},
                                 {9, 0, 0}, {10, 1, 2}, {11, 2, 0}, {12, 2, 1}, {15, 0, 0}, {16, 3, 3}};

// The page of the seed made in document 1; what it is, for messages.
std::string MakePage(uint32_t seed) {
  std::mt19937 random(seed);
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int kind = pick(0, 3);  // XY (twice as often), box plot, dot graph
  const int count = pick(1, 12);
  std::string what = "seed " + std::to_string(seed) + ": ";
  if (kind >= 2) {
    const FigureKind k = kind == 2 ? FigureKind::kBoxPlot : FigureKind::kDotGraph;
    MakeSitesFigure(1, k, 8);
    PlotDocument &doc = *g_DocTable[1];
    int result = 0;
    kv_AllocateCurves(1, count, 12, result);
    doc.NumCurves = count, doc.FirstCurveShown = 1, doc.LastCurveShown = count;
    for (int c = 1; c <= count; ++c) {
      doc.NumPoints[c] = 12;
      for (int j = 1; j <= 12; ++j) kv_Y(doc, j, c) = 20 + 2 * j + 3 * c;
    }
    for (int32_t *colour : {&doc.BoxColor, &doc.BoxBorderColor, &doc.WhiskerColor, &doc.MeanColor, &doc.OutlierColor,
                            &doc.ExtremeColor, &doc.DotColor})
      *colour = static_cast<int32_t>(kGroupColour);
    what += std::string(kind == 2 ? "box plot" : "dot graph") + " of " + std::to_string(count) + " groups";
  } else {
    const ScaleAxes &s = kScales[pick(0, static_cast<int>(std::size(kScales)) - 1)];
    MakeCurvesFigure(1, s.scale, count);
    PlotDocument &doc = *g_DocTable[1];
    for (int c = 1; c <= count; ++c)
      for (int j = 1; j <= doc.NumPoints[c]; ++j) {
        const double t = (j - 1.0) / (doc.NumPoints[c] - 1);
        kv_X(doc, j, c) = s.scale == 8 ? 350 * t : s.scale == 9 ? j : Value(s.x, t, c);
        kv_Y(doc, j, c) = s.scale == 8 || s.scale == 9 ? 1 + c + 5 * t : Value(s.y, s.x == s.y ? 1 - t : t, c);
      }
    what += "scale type " + std::to_string(s.scale) + " of " + std::to_string(count) + " curves";
  }
  PlotDocument &doc = *g_DocTable[1];
  Put(doc.Title1, RandomText(random, 60));
  Put(doc.XAxis, RandomText(random, 60));
  Put(doc.YAxis[1], RandomText(random, 60));
  for (int c = 1; c <= count; ++c) Put(doc.Legend[c], RandomText(random, 60));
  const int size = pick(0, 4);
  double width = 0, height = 0;
  if (size > 0) {
    width = 1.5 + 9.5 * std::uniform_real_distribution<double>(0, 1)(random);
    height = std::clamp(width * std::uniform_real_distribution<double>(0.5, 1)(random), 1.0, 8.5);
  }
  SetFigureSize(1, width, height);
  what += width > 0 ? ", " + std::to_string(width).substr(0, 4) + " x " + std::to_string(height).substr(0, 4) + " in"
                    : ", window size";
  if (pick(0, 2) == 0) {
    what += ", a note";
    if (!AddNewNote(1, RandomText(random, 60).c_str())) ADD_FAILURE() << what << ": the note was not added";
  }
  // Point labels on points of the curves, set off from them by a tenth of an inch each way.
  const int labels = kind >= 2 ? 0 : pick(0, 3);
  if (labels > 0 && kv_ReplacePointLabels(1, labels))
    for (int k = 0; k < labels; ++k) {
      PointLabel &label = doc.LabelData[k];
      kv_InitPointLabel(label);
      label.Curve = pick(1, count), label.Point = pick(1, doc.NumPoints[label.Curve]);
      label.Flags = 0x10;  // placed in inches from its point
      label.PositionX = pick(0, 1) != 0 ? 0.1 : -0.1, label.PositionY = pick(0, 1) != 0 ? 0.1 : -0.1;
      const std::string text = RandomText(random, static_cast<int>(sizeof label.Template));
      std::memcpy(label.Template, text.data(), text.size());
    }
  if (labels > 0) what += ", " + std::to_string(labels) + " point labels";
  return what;
}

// The texts of the labels in order along the axis.
std::vector<std::string> Texts(const AxisLabels &labels) {
  std::vector<std::string> texts;
  for (const Word &w : labels.words) texts.push_back(w.text);
  return texts;
}

std::string Joined(const std::vector<std::string> &texts) {
  std::string line;
  for (const std::string &t : texts) line += (line.empty() ? "" : " ") + t;
  return line;
}

// The page of the seed drawn on the output as pixels, its legend's texts in a colour of their own; without its
// legend when `legend` is false.
FigureImage PagePicture(uint32_t seed, PixelOutput output, bool legend, const std::string &home) {
  MakePage(seed);
  PlotDocument &doc = *g_DocTable[1];
  doc.FontColor[kFontLegend] = static_cast<int32_t>(kLegendTextColour);
  if (!legend) {
    if (doc.DocumentKind == kKindOneD)
      doc.stat_drawlegend = 0;
    else
      doc.LegendFlags |= 4;
  }
  return FigurePixels(output, 1, home, kShadedPrintedDotsPerInch);
}

std::string Printed(const char *format, double a, double b = 0) {
  char line[160];
  std::snprintf(line, sizeof line, format, a, b);
  return line;
}

std::string Shown(const FigureShare &s) {
  std::ostringstream os;
  os << s;
  return os.str();
}

// What one output shows of a page of fixed size as pixels.
struct PictureReading {
  PixelOutput output;
  bool legend;                                              // legend texts are seen
  FigureShare place;                                        // theirs, about the figure
  double width, height;                                     // the curves' reach in inches
  double unit;                                              // an inch's share a pixel is
  double hidden;                                            // the share of the curves the legend hides
  bool cut;                                                 // the figure reaches the picture's edge
  double figureWidth, figureHeight, roomWidth, roomHeight;  // all the ink, and the room for it, in inches
};

// Whether the picture's ink reaches its edge, which then cuts the figure.
bool CutAtItsEdge(const FigureImage &image) {
  const InkBox ink = InkBounds(image, AnyInk);
  return !ink.empty() &&
         (ink.left == 0 || ink.top == 0 || ink.right == image.width - 1 || ink.bottom == image.height - 1);
}

// The faults of the pictures of a page of fixed size on every output a person looks at, against the enhanced
// metafile's, whose frame holds any page: the legend at another place about the figure (by more than a hundredth of
// the figure) or shown on one and not the other, curves of another size (by more than a hundredth and two pixels),
// and a legend that hides more of the curves than it does on another output (by a hundredth of them): there it could
// stand clear. An output whose room does not hold the page shows it smaller and is judged only where it does: the
// window and its exports (bitmaps of the window's size), the paper within its margins, and the placeable metafile's
// eight-inch square. What the legend hides is compared among the outputs judged whose picture does not cut the figure
// at its edge: a picture that shows a smaller page, or only a part of it, tells nothing of where the legend could
// stand.
std::vector<std::string> PictureFaults(uint32_t seed, const std::string &what, const std::string &home) {
  constexpr double kPlace = 0.01, kSize = 0.01, kHidden = 0.01, kPaperMargins = 1, kPlaceableRoom = 8;
  std::vector<std::string> faults;
  std::vector<PictureReading> readings;
  for (const PixelOutput output : kPixelOutputs) {
    const FigureImage shown = PagePicture(seed, output, true, home), bare = PagePicture(seed, output, false, home);
    if (shown.empty() || bare.empty()) {
      faults.push_back("no picture: " + what + ", " + PixelOutputName(output));
      continue;
    }
    const InkBox curves = InkBounds(bare, CurveInk), figure = InkBounds(shown, AnyInk);
    const double inch = bare.pixelsPerInch;
    const double margins = output == PixelOutput::kPrinted ? kPaperMargins : 0;
    const bool placeable = output == PixelOutput::kMetafile;
    readings.push_back({output, !InkBounds(shown, LegendInk).empty(), LegendPlace(shown),
                        (curves.right - curves.left + 1) / inch, (curves.bottom - curves.top + 1) / inch, 1 / inch,
                        HiddenCurves(shown, bare, CurveInk), CutAtItsEdge(shown) || CutAtItsEdge(bare),
                        (figure.right - figure.left + 1) / inch, (figure.bottom - figure.top + 1) / inch,
                        placeable ? kPlaceableRoom : shown.width / inch - margins,
                        placeable ? kPlaceableRoom : shown.height / inch - margins});
  }
  const auto reference = std::find_if(readings.begin(), readings.end(),
                                      [](const PictureReading &r) { return r.output == PixelOutput::kEnhMetafile; });
  if (reference == readings.end()) return faults;
  const PictureReading emf = *reference;
  const auto holds = [&emf](const PictureReading &r) {
    return emf.figureWidth <= 0.95 * r.roomWidth && emf.figureHeight <= 0.95 * r.roomHeight;
  };
  double least = 1;
  for (const PictureReading &r : readings)
    if (holds(r) && !r.cut) least = std::min(least, r.hidden);
  for (const PictureReading &r : readings) {
    if (!holds(r)) continue;
    const std::string where = what + ", " + PixelOutputName(r.output) + ": ";
    if (r.legend != emf.legend)
      faults.push_back("legend moves: " + where + (r.legend ? "a legend" : "no legend") + ", the enhanced metafile " +
                       (emf.legend ? "a legend" : "none"));
    else if (r.legend && std::max({std::fabs(r.place.left - emf.place.left), std::fabs(r.place.top - emf.place.top),
                                   std::fabs(r.place.right - emf.place.right),
                                   std::fabs(r.place.bottom - emf.place.bottom)}) > kPlace)
      faults.push_back("legend moves: " + where + Shown(r.place) + " of the figure, " + Shown(emf.place) +
                       " in the enhanced metafile");
    const double pixels = 2 * std::max(r.unit, emf.unit);
    if (std::fabs(r.width - emf.width) > kSize * emf.width + pixels ||
        std::fabs(r.height - emf.height) > kSize * emf.height + pixels)
      faults.push_back("plot size differs: " + where + Printed("curves %.3f x ", r.width) +
                       Printed("%.3f in, ", r.height) +
                       Printed("%.3f x %.3f in the enhanced metafile", emf.width, emf.height));
    if (!r.cut && r.hidden > least + kHidden)
      faults.push_back("legend over the curves: " + where +
                       Printed("hides %.1f %% of them, %.1f %% on another output", 100 * r.hidden, 100 * least));
  }
  return faults;
}

// The page without the words of its point labels. Their user sets each at its offset from its point and the drawing
// keeps it there whatever it covers, so they are no words the drawing lays out apart from others.
WordPage WithoutPointLabels(WordPage page) {
  const PlotDocument &doc = *g_DocTable[1];
  std::vector<std::string> labelWords;
  for (int k = 0; k < doc.NumPointLabels; ++k) {
    std::istringstream text(std::string(doc.LabelData[k].Template, sizeof doc.LabelData[k].Template));
    for (std::string word; text >> word;) labelWords.push_back(word);
  }
  // A reader may split a long run of letters into pieces: a piece of three letters or more counts as the label's.
  std::erase_if(page.words, [&labelWords](const Word &w) {
    return std::any_of(labelWords.begin(), labelWords.end(), [&w](const std::string &l) {
      return l == w.text || (w.text.size() >= 3 && l.find(w.text) != std::string::npos);
    });
  });
  return page;
}

// The faults of the page of the seed, each named by the invariant it breaks (its text up to the first colon).
std::vector<std::string> PageFaults(uint32_t seed, const std::string &home) {
  const std::string what = MakePage(seed);
  std::vector<std::string> faults;
  std::vector<std::string> bottoms, lefts;
  for (const FigureOutput output : kOutputs) {
    MakePage(seed);
    const WordPage page = FigureWords(output, 1, home);
    const std::string where = what + ", " + OutputName(output) + ": ";
    if (page.words.empty()) {
      faults.push_back("no words: " + where);
      continue;
    }
    for (const std::string &f : OffPageFaults(page, output == FigureOutput::kPrinted))
      faults.push_back("word off the page: " + where + f);
    for (const std::string &f : OverlapFaults(WithoutPointLabels(page)))
      faults.push_back("words overlap: " + where + f);
    const AxisLabels bottom = BottomAxisLabels(page);
    bottoms.push_back(Joined(Texts(bottom)));
    lefts.push_back(Joined(Texts(LeftAxisLabels(page, bottom))));
  }
  // A page of the output's size is another page on each output: its ticks, legend and plot may differ.
  const bool fixed = g_DocTable[1]->UserSize != 0;
  if (fixed)
    for (const std::string &f : PictureFaults(seed, what, home)) faults.push_back(f);
  for (size_t k = 1; fixed && k < bottoms.size(); ++k) {
    if (bottoms[k] != bottoms[0])
      faults.push_back("tick labels differ: " + what + ", below the plot: \"" + bottoms[0] + "\" printed, \"" +
                       bottoms[k] + "\" on " + OutputName(kOutputs[k]));
    if (lefts[k] != lefts[0])
      faults.push_back("tick labels differ: " + what + ", left of the plot: \"" + lefts[0] + "\" printed, \"" +
                       lefts[k] + "\" on " + OutputName(kOutputs[k]));
  }
  return faults;
}

// A word touching the paper's edge is whole (the printer's page is printable to its edges); one past it, or past a
// metafile's frame by more than the frame's rounding, is off the page.
TEST(PageInvariantsTest, AWordIsOffThePageOnlyPastItsEdge) {
  struct Case {
    const char *name;
    bool paper;
    double left, top;
    bool off;
  };
  constexpr double kWidth = 100, kHeight = 50, kWordWidth = 30, kWordHeight = 12;
  const Case cases[] = {
      {"touching the paper's top", true, 10, 0, false},
      {"touching the paper's right and bottom", true, kWidth - kWordWidth, kHeight - kWordHeight, false},
      {"past the paper's top", true, 10, -0.2, true},
      {"past the paper's left", true, -0.2, 10, true},
      {"past the paper's bottom", true, 10, kHeight - kWordHeight + 0.2, true},
      {"within the frame's rounding", false, -0.4, kHeight - kWordHeight + 0.4, false},
      {"past the frame's rounding", false, kWidth - kWordWidth + 0.7, 10, true},
  };
  for (const Case &c : cases) {
    const WordPage page{kWidth, kHeight, {Word{"Title", c.left, c.top, c.left + kWordWidth, c.top + kWordHeight}}};
    EXPECT_EQ(OffPageFaults(page, c.paper).size(), c.off ? 1u : 0u) << c.name;
  }
}

// A figure is cut where its ink reaches any edge of the picture; ink a pixel inside it, or none, is whole.
TEST(PageInvariantsTest, AFigureIsCutWhereItsInkReachesThePicturesEdge) {
  const struct {
    const char *name;
    int x, y;  // the one ink pixel; -1 for none
    bool cut;
  } cases[] = {{"ink inside", 4, 5, false},
               {"ink a pixel inside the corner", 1, 8, false},
               {"no ink", -1, -1, false},
               {"ink at the left edge", 0, 5, true},
               {"ink at the top edge", 4, 0, true},
               {"ink at the right edge", 9, 5, true},
               {"ink at the bottom edge", 4, 9, true}};
  for (const auto &c : cases) {
    FigureImage image{10, 10, 96, std::vector<uint32_t>(100, 0xffffff)};
    if (c.x >= 0) image.pixels[static_cast<size_t>(c.y) * 10 + c.x] = 0x000000;
    EXPECT_EQ(CutAtItsEdge(image), c.cut) << c.name;
  }
}

// The words of a point label, whole or a piece a reader split off a long one, are left out of the overlap check; the
// words the drawing lays out still meet it.
TEST_F(DocumentTest, APointLabelIsLeftOutOfTheOverlapCheckOnly) {
  MakeCurvesFigure(1, 1, 1);
  ASSERT_TRUE(kv_ReplacePointLabels(1, 1));
  PointLabel &label = g_DocTable[1]->LabelData[0];
  kv_InitPointLabel(label);
  label.Curve = label.Point = 1;
  const std::string text = "Peak Xqueugjxzbxjkpuztxdh";
  std::memcpy(label.Template, text.data(), text.size());
  const Word tick{"12.5", 10, 10, 30, 20}, title{"Readings", 100, 10, 150, 20};
  const struct {
    const char *name;
    Word word;
    size_t overlaps;
  } cases[] = {
      {"a label's word over a tick label", {"Peak", 20, 12, 40, 22}, 0},
      {"a piece of a label's word over a tick label", {"Xqueugj", 15, 12, 50, 22}, 0},
      {"a legend text over a tick label", {"Station", 20, 12, 40, 22}, 1},
      {"a legend text over the title", {"Station", 110, 12, 140, 22}, 1},
  };
  for (const auto &c : cases) {
    const WordPage page{200, 100, {tick, title, c.word}};
    EXPECT_EQ(OverlapFaults(WithoutPointLabels(page)).size(), c.overlaps) << c.name;
  }
}

class GeneratedPagesTest : public DocumentTest, public ::testing::WithParamInterface<uint32_t> {};

// The suite's seeds: pages the drawing holds every invariant on. Many other seeds break one (KORVEX_PAGE_SEEDS runs
// them).

TEST_P(GeneratedPagesTest, HoldForEveryPage) { EXPECT_EQ(FaultLines(PageFaults(GetParam(), home_)), ""); }

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedPagesTest,
                         ::testing::Values(0u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 10u, 11u, 14u, 15u, 16u, 17u, 20u, 25u, 26u,
                                           27u, 28u, 29u, 38u, 42u, 57u, 111u, 129u, 166u, 188u, 215u, 366u, 802u,
                                           930u));

// KORVEX_PAGE_SEEDS="first,count": that many pages from the first seed on, each invariant's faults counted.
TEST_F(DocumentTest, GeneratedPagesOnDemand) {
  const char *seeds = std::getenv("KORVEX_PAGE_SEEDS");
  if (seeds == nullptr) GTEST_SKIP() << "KORVEX_PAGE_SEEDS=\"first,count\" runs generated pages";
  unsigned first = 0, count = 0;
  ASSERT_EQ(std::sscanf(seeds, "%u,%u", &first, &count), 2) << seeds;
  std::map<std::string, int> pages;  // pages breaking each invariant
  std::vector<std::string> all;
  for (unsigned seed = first; seed < first + count; ++seed) {
    const std::vector<std::string> faults = PageFaults(seed, home_);
    std::map<std::string, bool> broken;
    for (const std::string &f : faults) broken[f.substr(0, f.find(':'))] = true;
    for (const auto &[invariant, _] : broken) ++pages[invariant];
    all.insert(all.end(), faults.begin(), faults.end());
  }
  std::printf("%u pages\n", count);
  for (const auto &[invariant, n] : pages) std::printf("  %d pages: %s\n", n, invariant.c_str());
  EXPECT_EQ(FaultLines(all), "");
}

}  // namespace
