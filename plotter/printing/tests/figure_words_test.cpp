// Figures read as a person reads them: every kind of document printed and recorded as an enhanced metafile, every
// word read back with its box, the tick labels checked against the values they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_outputs.h"

namespace {

constexpr FigureOutput kOutputs[] = {FigureOutput::kPrinted, FigureOutput::kMetafile};

std::string Lines(const std::vector<std::string> &faults) {
  std::string all;
  for (const std::string &f : faults) all += "  " + f + "\n";
  return all;
}

// 40 values from 10^a to 10^b, evenly spread on the logarithm.
std::vector<double> Decades(double a, double b) {
  std::vector<double> v;
  for (int i = 0; i < 40; ++i) v.push_back(std::pow(10.0, a + (b - a) * i / 39));
  return v;
}

std::vector<double> Evenly(double from, double to) {
  std::vector<double> v;
  for (int i = 0; i < 40; ++i) v.push_back(from + (to - from) * i / 39);
  return v;
}

std::vector<double> Falling(std::vector<double> v) { return std::vector<double>(v.rbegin(), v.rend()); }

// The sizes figures are drawn at: the output's own (no fixed size), and fixed sizes in inches.
struct FigureSize {
  const char *name;
  double width, height;
};
constexpr FigureSize kSizes[] = {
    {"window size", 0, 0}, {"6 x 4.5 in", 6, 4.5}, {"2 x 1.5 in", 2, 1.5}, {"1.5 x 1 in", 1.5, 1}};

// An axis the reader checks: its labels stand on the scale and cover the data from low to high.
struct AxisCheck {
  AxisScale scale;
  double low, high;
};

// A figure of the matrix: what it is, how to make it, and the axes below and left of its plot that it labels.
struct Figure {
  std::string name;
  FigureKind kind;
  int scale;  // XY figures
  std::vector<double> x, y;
  std::optional<AxisCheck> bottom, left;
  bool zTitle = true;          // 3D pages: without a Z title their Z labels stand outermost beside the box
  bool plants = false;         // a one-dimensional figure of MakePlantsFigure
  const char *note = nullptr;  // a note added as the note dialog adds one
};

std::optional<AxisCheck> Axis(AxisScale scale, const std::vector<double> &v) {
  return AxisCheck{scale, *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
}

bool ThreeD(FigureKind kind) {
  return kind == FigureKind::kSurface3D || kind == FigureKind::kMeshWireframe || kind == FigureKind::kScatter3D ||
         kind == FigureKind::kWaterfall || kind == FigureKind::kBars3D;
}

// The phrases to find. The X and Y titles of a 3D page run slanted along their axes: poppler gives slanted text
// letter by letter, so only the metafile's text records read them back.
std::vector<std::string> Phrases(const Figure &f, FigureOutput output) {
  std::vector<std::string> phrases = f.plants ? PlantsPhrases(f.kind) : FigurePhrases(f.kind, f.scale);
  if (f.note != nullptr) phrases.push_back(f.note);
  const FigureTexts t;
  if (output == FigureOutput::kPrinted && ThreeD(f.kind)) {
    std::erase(phrases, t.xTitle);
    std::erase(phrases, t.yTitle);
  }
  if (!f.zTitle) std::erase(phrases, t.zTitle);
  return phrases;
}

// Every fault the reader finds in the figure drawn at the size on the output, each line prefixed with where.
std::vector<std::string> ReadFigure(const Figure &f, const FigureSize &size, FigureOutput output,
                                    const std::string &home) {
  if (f.kind == FigureKind::kXY)
    MakeXYFigure(1, f.scale, f.x, f.y);
  else if (f.plants)
    MakePlantsFigure(1, f.kind);
  else
    MakeKindFigure(1, f.kind);
  if (!f.zTitle) DropZTitle(1);
  SetFigureSize(1, size.width, size.height);
  if (f.note != nullptr && !AddNewNote(1, f.note)) return {f.name + ", " + size.name + ": no note added"};
  const WordPage page = FigureWords(output, 1, home);
  const std::string where = f.name + ", " + size.name + ", " + OutputName(output) + ": ";
  if (page.words.empty()) return {where + "no words read"};
  std::vector<std::string> faults;
  const auto add = [&](const std::vector<std::string> &found) {
    for (const std::string &fault : found) faults.push_back(where + fault);
  };
  // A page without numbers below its plot (group names there) has no bottom row to set apart from the left column.
  const AxisLabels bottom = f.bottom ? BottomAxisLabels(page) : AxisLabels{}, left = LeftAxisLabels(page, bottom);
  for (const auto &[labels, check] : {std::pair{bottom, f.bottom}, std::pair{left, f.left}}) {
    if (!check) continue;
    add(PlacementFaults(labels, check->scale));
    add(CrowdingFaults(labels));
    add(CoverageFaults(labels, check->scale, check->low, check->high));
  }
  if (f.kind == FigureKind::kXY && f.scale == 8) {  // polar: the ring labels along their spoke, out to the data
    const AxisLabels rings = RingLabels(page);
    add(PlacementFaults(rings, AxisScale::kLinear));
    add(CrowdingFaults(rings));
    add(CoverageFaults(rings, AxisScale::kLinear, std::nullopt, *std::max_element(f.y.begin(), f.y.end())));
  }
  add(OffPageFaults(page, output == FigureOutput::kPrinted));
  add(OverlapFaults(page));
  add(PhraseFaults(page, Phrases(f, output)));
  // A dot graph's note on how it groups stacked points keeps to its plot: on its own line below the group axis title.
  if (f.kind == FigureKind::kDotGraph) add(LineBelowFaults(page, FigureTexts{}.xTitle, kDotGraphNote));
  return faults;
}

std::vector<Figure> XYFigures() {
  const std::vector<double> decades = Decades(-1, 3), falling = Falling(decades), percent = Evenly(2, 98),
                            linear = Evenly(0, 10), values = Falling(Evenly(20, 200));
  const AxisScale lin = AxisScale::kLinear, log = AxisScale::kLog, prob = AxisScale::kProbability;
  std::vector<Figure> figures = {
      {"linear", FigureKind::kXY, 1, linear, values, Axis(lin, linear), Axis(lin, values)},
      {"linear-log", FigureKind::kXY, 2, linear, decades, Axis(lin, linear), Axis(log, decades)},
      {"log-linear", FigureKind::kXY, 3, decades, values, Axis(log, decades), Axis(lin, values)},
      {"log-log", FigureKind::kXY, 4, decades, falling, Axis(log, decades), Axis(log, falling)},
      {"tripartite", FigureKind::kXY, 5, decades, falling, std::nullopt, std::nullopt},
      {"linear-probability", FigureKind::kXY, 6, linear, percent, Axis(lin, linear), Axis(prob, percent)},
      {"grain size", FigureKind::kXY, 7, Decades(-2, 1), Evenly(0, 100), Axis(log, Decades(-2, 1)),
       Axis(lin, Evenly(0, 100))},
      {"polar", FigureKind::kXY, 8, Evenly(0, 350), Evenly(1, 10), std::nullopt, std::nullopt},
      {"polar of radii 0.5 to 1.5", FigureKind::kXY, 8, Evenly(0, 350), Evenly(0.5, 1.5), std::nullopt, std::nullopt},
      {"bar chart",
       FigureKind::kXY,
       9,
       {1, 2, 3, 4, 5, 6, 7, 8},
       {20, 60, 90, 140, 200, 170, 110, 40},
       std::nullopt,
       AxisCheck{lin, 20, 200}},
      {"log-probability", FigureKind::kXY, 10, decades, percent, Axis(log, decades), Axis(prob, percent)},
      {"probability-linear", FigureKind::kXY, 11, percent, values, Axis(prob, percent), Axis(lin, values)},
      {"probability-log", FigureKind::kXY, 12, percent, decades, Axis(prob, percent), Axis(log, decades)},
      {"probability-probability", FigureKind::kXY, 13, percent, Falling(percent), Axis(prob, percent),
       Axis(prob, percent)},
      {"triangle", FigureKind::kXY, 14, Evenly(10, 70), Evenly(60, 10), std::nullopt, std::nullopt},
      {"N1.85", FigureKind::kXY, 15, Evenly(0, 1000), values, Axis(AxisScale::kPower185, Evenly(0, 1000)),
       Axis(lin, values)},
      {"Mercator", FigureKind::kXY, 16, Evenly(-60, 70), Evenly(-60, 70), Axis(lin, Evenly(-60, 70)),
       Axis(AxisScale::kMercator, Evenly(-60, 70))},
  };
  return figures;
}

std::vector<Figure> KindFigures() {
  const auto plain = [](const std::string &name, FigureKind kind, bool axes) {
    const FigureData d = KindFigureData(kind);
    Figure f{name, kind, 1, {}, {}, std::nullopt, std::nullopt};
    if (axes) f.bottom = AxisCheck{AxisScale::kLinear, d.xLow, d.xHigh};
    if (axes || kind == FigureKind::kBoxPlot || kind == FigureKind::kDotGraph)
      f.left = AxisCheck{AxisScale::kLinear, d.yLow, d.yHigh};
    return f;
  };
  // The pages without a colour key, once without a Z title: their Z labels stand at the page's side, where a page as
  // tall as the paper fits the box's width.
  Figure bareMesh = plain("mesh without Z title", FigureKind::kMeshWireframe, false),
         bareWaterfall = plain("waterfall without Z title", FigureKind::kWaterfall, false);
  bareMesh.zTitle = bareWaterfall.zTitle = false;
  return {plain("contour", FigureKind::kContour, true),
          plain("3D surface", FigureKind::kSurface3D, false),
          plain("mesh", FigureKind::kMeshWireframe, false),
          plain("triangulated contour", FigureKind::kMeshContour, true),
          plain("3D scatter", FigureKind::kScatter3D, false),
          plain("box plot", FigureKind::kBoxPlot, false),
          plain("dot graph", FigureKind::kDotGraph, false),
          plain("waterfall", FigureKind::kWaterfall, false),
          plain("3D bars", FigureKind::kBars3D, false),
          bareMesh,
          bareWaterfall};
}

// Faults the reader finds that are known: a figure, a size and an output (nullptr: any), and what is wrong.
struct KnownFault {
  const char *figure, *size, *output, *what;
};

// Small pages whose layout rules leave no room: texts of a fixed size set on spans narrower than they are. These
// overlaps are expected; every other check still runs on these pages.
constexpr KnownFault kNoRoom[] = {
    // Diagonal labels of neighbouring decade lines nearer than a label's length (and the legend over them).
    {"tripartite", "2 x 1.5 in", nullptr, "overlaps"},
    {"tripartite", "1.5 x 1 in", nullptr, "overlaps"},
    // A class name wider than its cell.
    {"grain size", "1.5 x 1 in", nullptr, "\"Silt\" overlaps \"Fine\""},
    // The Y title set along the right side is longer than the side and reaches the label at its top.
    {"triangle", "1.5 x 1 in", "printed", "\"Am\" overlaps \"100\""},
};

// Texts the layout rules set at the edge of a page as large as the paper: a one-dimensional plot's title block starts
// at the page's top; a 3D page's Z title takes the room kept beside the Z labels up to the page's side.
constexpr KnownFault kAtTheEdge[] = {
    {"box plot", "window size", "printed", "\"Measured\" at"},
    {"box plot", "window size", "printed", "\"response\" at"},
    {"dot graph", "window size", "printed", "\"Measured\" at"},
    {"dot graph", "window size", "printed", "\"response\" at"},
    {"box plot of plants", "window size", "printed", "\"Measured\" at"},
    {"box plot of plants", "window size", "printed", "\"response\" at"},
    {"dot graph of plants", "window size", "printed", "\"Measured\" at"},
    {"dot graph of plants", "window size", "printed", "\"response\" at"},
    {"mesh", "window size", "printed", "\"Height\" at"},
    {"mesh", "window size", "printed", "\"(m)\" at"},
};

bool Known(const std::string &fault) {
  const auto matches = [&](const KnownFault &k) {
    const std::string where = std::string(k.figure) + ", ";
    if (fault.rfind(where, 0) != 0) return false;
    if (k.size != nullptr && fault.compare(where.size(), std::strlen(k.size), k.size) != 0) return false;
    if (k.output != nullptr && fault.find(std::string(", ") + k.output + ": ") == std::string::npos) return false;
    return fault.find(k.what, fault.find(": ")) != std::string::npos;
  };
  return std::any_of(std::begin(kNoRoom), std::end(kNoRoom), matches) ||
         std::any_of(std::begin(kAtTheEdge), std::end(kAtTheEdge), matches);
}

void ExpectReadable(const std::vector<Figure> &figures, const std::string &home,
                    std::span<const FigureOutput> outputs = kOutputs, std::span<const FigureSize> sizes = kSizes) {
  std::vector<std::string> faults;
  for (const Figure &f : figures)
    for (const FigureSize &size : sizes)
      for (FigureOutput output : outputs)
        for (const std::string &fault : ReadFigure(f, size, output, home))
          if (!Known(fault)) faults.push_back(fault);
  EXPECT_EQ(Lines(faults), "");
}

class FigureWordsTest : public DocumentTest {};

// Data over 0.1 to 1,000 on a logarithmic axis of each scale type that has one: the axis reads 0.1, 1, 10, 100 and
// 1,000 on every output (the Windows metafile of Save As too), no label beyond the data's decades, each label where
// its logarithm belongs, neighbours
// apart. Fixed extents of 1 to 1,000 read 1, 10, 100 and 1,000.
TEST_F(FigureWordsTest, LogarithmicAxesReadTheDecadesOfTheirData) {
  struct Case {
    int scale;
    bool logX;  // the log axis: X (below the plot) or Y (left of it)
    std::vector<double> x, y;
    bool fixed;  // extents 1 to 1,000 on both axes
  };
  const std::vector<double> decades = Decades(-1, 3), percent = Evenly(2, 98);
  const Case cases[] = {
      {4, true, decades, Falling(decades), false}, {4, false, decades, Falling(decades), false},
      {3, true, decades, Evenly(20, 200), false},  {2, false, Evenly(0, 10), decades, false},
      {10, true, decades, percent, false},         {12, false, percent, decades, false},
      {4, true, decades, Falling(decades), true},  {4, false, decades, Falling(decades), true},
  };
  for (const Case &c : cases)
    for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile}) {
      SCOPED_TRACE(std::string(OutputName(output)) + " scale " + std::to_string(c.scale) + (c.logX ? " X" : " Y") +
                   (c.fixed ? " fixed" : ""));
      MakeXYFigure(1, c.scale, c.x, c.y);
      if (c.fixed) SetFigureExtents(1, 1, 1, 1000, 1000);
      const double low = c.fixed ? 1 : 0.1, high = 1000;
      const WordPage page = FigureWords(output, 1, home_);
      const AxisLabels bottom = BottomAxisLabels(page);
      const AxisLabels axis = c.logX ? bottom : LeftAxisLabels(page, bottom);
      std::vector<std::string> texts;
      for (const Word &w : axis.words) texts.push_back(w.text);
      for (const char *decade : {"0.1", "1", "10", "100", "1,000"}) {
        if (std::stod(decade) < low) continue;
        EXPECT_NE(std::find(texts.begin(), texts.end(), decade), texts.end()) << decade << "\n" << Listed(page);
      }
      for (double v : axis.values) {
        EXPECT_GE(v, low);
        EXPECT_LE(v, high);
      }
      EXPECT_EQ(Lines(PlacementFaults(axis, AxisScale::kLog)), "");
      EXPECT_EQ(Lines(CrowdingFaults(axis)), "");
      EXPECT_EQ(Lines(CoverageFaults(axis, AxisScale::kLog, low, high)), "");
    }
}

TEST_F(FigureWordsTest, XYFiguresOfEveryScaleTypeReadBack) { ExpectReadable(XYFigures(), home_); }

TEST_F(FigureWordsTest, FiguresOfEveryOtherKindReadBack) { ExpectReadable(KindFigures(), home_); }

// Box plots and dot graphs of four groups with names as people give them ("North plant", ...), a box plot's legend
// widened by its non-outlier limits, and an XY figure, each with a note added as the note dialog adds one: every
// word on the page, none over another, every name, legend row and the note read once, on every output that keeps
// words.
TEST_F(FigureWordsTest, GroupNamesLegendsAndNewNotesStandApart) {
  const FigureData plants = PlantsFigureData();
  const std::vector<double> x = Evenly(0, 10), y = Falling(Evenly(20, 200));
  std::vector<Figure> figures;
  for (const FigureKind kind : {FigureKind::kBoxPlot, FigureKind::kDotGraph}) {
    Figure f{kind == FigureKind::kBoxPlot ? "box plot of plants" : "dot graph of plants",
             kind,
             1,
             {},
             {},
             std::nullopt,
             AxisCheck{AxisScale::kLinear, plants.yLow, plants.yHigh}};
    f.plants = true;
    f.note = "Peak output";
    figures.push_back(f);
  }
  Figure xy{"linear with a note", FigureKind::kXY, 1, x, y, Axis(AxisScale::kLinear, x), Axis(AxisScale::kLinear, y)};
  xy.note = "Peak output";
  figures.push_back(xy);
  constexpr FigureOutput outputs[] = {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile};
  ExpectReadable(figures, home_, outputs);
}

// 3D bars, waterfall and surface pages at 1.5 x 1 in, printed and recorded as either metafile: every word on the
// paper, none over another, every phrase read once.
TEST_F(FigureWordsTest, SmallThreeDPagesReadBackOnEveryOutput) {
  std::vector<Figure> figures;
  for (const Figure &f : KindFigures())
    if (f.zTitle &&
        (f.kind == FigureKind::kBars3D || f.kind == FigureKind::kWaterfall || f.kind == FigureKind::kSurface3D))
      figures.push_back(f);
  ASSERT_EQ(figures.size(), 3u);
  constexpr FigureOutput outputs[] = {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile};
  ExpectReadable(figures, home_, outputs, std::span(kSizes).last(1));
}

// The height of the first word of the figure's title read back.
double TitleHeight(const WordPage &page) {
  const std::string first = FigureTexts{}.title.substr(0, FigureTexts{}.title.find(' '));
  for (const Word &w : page.words)
    if (w.text == first) return w.Thickness();
  return 0;
}

// A one-dimensional figure of fixed size wider than the paper prints its texts smaller than at a size the paper
// holds: the fonts shrink by the paper over what the plot and its surroundings take, less than the paper's width
// over the plot's. Every phrase is still read once on the paper, and no two words overlap that did not at the size
// that fits.
TEST_F(FigureWordsTest, OneDimensionalFiguresLargerThanThePaperPrintSmallerWords) {
  constexpr double kLargeWidth = 24, kLargeHeight = 18;
  for (FigureKind kind : {FigureKind::kBoxPlot, FigureKind::kDotGraph}) {
    SCOPED_TRACE(kind == FigureKind::kBoxPlot ? "box plot" : "dot graph");
    MakeKindFigure(1, kind);
    SetFigureSize(1, 6, 4.5);
    const WordPage fits = FigureWords(FigureOutput::kPrinted, 1, home_);
    SetFigureSize(1, kLargeWidth, kLargeHeight);
    const WordPage large = FigureWords(FigureOutput::kPrinted, 1, home_);
    const double own = TitleHeight(fits), shrunk = TitleHeight(large);
    ASSERT_GT(own, 0) << Listed(fits);
    ASSERT_GT(shrunk, 0) << Listed(large);
    EXPECT_LT(shrunk / own, large.width / (72 * kLargeWidth)) << own << " " << shrunk;
    EXPECT_EQ(Lines(PhraseFaults(large, FigurePhrases(kind, 1))), "");
    EXPECT_EQ(Lines(OffPageFaults(large, true)), "");
    const std::vector<std::string> before = OverlapFaults(fits);
    std::vector<std::string> more;
    for (const std::string &fault : OverlapFaults(large))
      if (std::find(before.begin(), before.end(), fault) == before.end()) more.push_back(fault);
    EXPECT_EQ(Lines(more), "") << Listed(large);
  }
}

// Two words overlapping by more than a tenth of the smaller one's letters each way.
bool Overlap(const Word &a, const Word &b) {
  const double least = 0.1 * std::min(a.Thickness(), b.Thickness());
  return std::min(a.right, b.right) - std::max(a.left, b.left) > least &&
         std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > least;
}

// Axis titles longer than their sides of a small plot, on every XY scale type with titles beside the plot (not polar
// and triangle pages), at 1.5 x 1 in under a short title and at 2 x 1.5 in under a long one: each word of the axis
// titles is read on the printed page and in both metafiles, inside the paper or the frame and over no other word
// (the main title's among them).
TEST_F(FigureWordsTest, LongAxisTitlesStandApartFromTheTitleAndInsideTheFrame) {
  const std::string yTitle = "Dissolved oxygen at the outlet (mg/L)", xTitle = "Distance below the weir (km)";
  const std::vector<std::string> titleWords = {"Dissolved", "oxygen", "outlet", "(mg/L)",
                                               "Distance",  "below",  "weir",   "(km)"};
  std::vector<std::string> faults;
  for (const Figure &f : XYFigures()) {
    if (f.scale == 8 || f.scale == 14) continue;
    const std::string longTitle = "Readings of eight stations, scale type " + std::to_string(f.scale);
    for (const auto &[size, title] : {std::pair{kSizes[3], std::string("Readings")}, std::pair{kSizes[2], longTitle}})
      for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile}) {
        MakeXYFigure(1, f.scale, f.x, f.y);
        PlotDocument &doc = *g_DocTable[1];
        std::snprintf(doc.Title1, sizeof doc.Title1, "%s", title.c_str());
        std::snprintf(doc.XAxis, sizeof doc.XAxis, "%s", xTitle.c_str());
        std::snprintf(doc.YAxis[1], sizeof doc.YAxis[1], "%s", yTitle.c_str());
        SetFigureSize(1, size.width, size.height);
        const WordPage page = FigureWords(output, 1, home_);
        const std::string where = f.name + ", " + size.name + ", " + OutputName(output) + ": ";
        for (const std::string &text : titleWords) {
          const auto w =
              std::find_if(page.words.begin(), page.words.end(), [&](const Word &x) { return x.text == text; });
          if (w == page.words.end()) {
            faults.push_back(where + "\"" + text + "\" not read");
            continue;
          }
          if (w->left < 0 || w->top < 0 || w->right > page.width || w->bottom > page.height)
            faults.push_back(where + "\"" + text + "\" off the page");
          for (const Word &other : page.words)
            if (&other != &*w && !other.slanted && Overlap(*w, other))
              faults.push_back(where + "\"" + text + "\" over \"" + other.text + "\"");
        }
      }
  }
  EXPECT_EQ(Lines(faults), "");
}

// Bubble and vector plots at 1.5 x 1 in, whose axis titles are longer than their sides: every word of the titles is
// read on the printed page and in both metafiles, inside the paper or the frame and over no other word (the main
// title's among them).
TEST_F(FigureWordsTest, FieldPlotAxisTitlesStandApartFromTheTitle) {
  const std::vector<std::string> titleWords = {"Measured", "response", "Distance", "east", "north", "(km)"};
  std::vector<std::string> faults;
  for (const bool vectors : {false, true})
    for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile}) {
      MakeFieldFigure(1, vectors);
      SetFigureSize(1, 1.5, 1);
      const WordPage page = FigureWords(output, 1, home_);
      const std::string where = std::string(vectors ? "vectors, " : "bubbles, ") + OutputName(output) + ": ";
      for (const std::string &text : titleWords) {
        bool read = false;
        for (const Word &w : page.words) {
          if (w.text != text) continue;
          read = true;
          if (w.left < 0 || w.top < 0 || w.right > page.width || w.bottom > page.height)
            faults.push_back(where + "\"" + text + "\" off the page");
          for (const Word &other : page.words)
            if (&other != &w && !other.slanted && Overlap(w, other))
              faults.push_back(where + "\"" + text + "\" over \"" + other.text + "\"");
        }
        if (!read) faults.push_back(where + "\"" + text + "\" not read");
      }
    }
  EXPECT_EQ(Lines(faults), "");
}

// Box plots and dot graphs of eight named groups at 2 x 1.5 and 1.5 x 1 in, printed: the names too wide for their
// slots are set no smaller than 6 points (their words' boxes at least that tall), thinned out where they would be,
// two at least read, and none over another word.
TEST_F(FigureWordsTest, EightGroupNamesStayReadable) {
  std::vector<std::string> nameWords;
  for (const char *name : kSiteNames)
    for (const std::string &word : {std::string(name).substr(0, std::string(name).find(' ')),
                                    std::string(name).substr(std::string(name).find(' ') + 1)})
      if (std::find(nameWords.begin(), nameWords.end(), word) == nameWords.end()) nameWords.push_back(word);
  std::vector<std::string> faults;
  for (const FigureKind kind : {FigureKind::kBoxPlot, FigureKind::kDotGraph})
    for (const FigureSize &size : {kSizes[2], kSizes[3]}) {
      MakeSitesFigure(1, kind, 8);
      SetFigureSize(1, size.width, size.height);
      const WordPage page = FigureWords(FigureOutput::kPrinted, 1, home_);
      const std::string where =
          std::string(kind == FigureKind::kBoxPlot ? "box plot, " : "dot graph, ") + size.name + ": ";
      int read = 0;
      for (const Word &w : page.words) {
        if (std::find(nameWords.begin(), nameWords.end(), w.text) == nameWords.end()) continue;
        read += w.text == "plant" || w.text == "weir" || w.text == "quarry" ? 1 : 0;
        if (w.Thickness() < 6) faults.push_back(where + "\"" + w.text + "\" " + std::to_string(w.Thickness()) + " pt");
        for (const Word &other : page.words)
          if (&other != &w && !other.slanted && Overlap(w, other))
            faults.push_back(where + "\"" + w.text + "\" over \"" + other.text + "\"");
      }
      if (read < 2) faults.push_back(where + std::to_string(read) + " names read\n" + Listed(page));
    }
  EXPECT_EQ(Lines(faults), "");
}

// A group name of one long word, wider than the whole plot even in the smallest readable font, is cut into lines
// that stay under the plot: every word on the paper and inside the metafiles' frames.
TEST_F(FigureWordsTest, AGroupNameWiderThanThePlotStaysOnThePage) {
  const std::string word(60, 'w');
  const struct {
    int groups;
    FigureSize size;
  } cases[] = {{1, kSizes[3]}, {1, kSizes[2]}, {2, kSizes[3]}, {3, kSizes[2]}};
  std::vector<std::string> faults;
  for (const FigureKind kind : {FigureKind::kBoxPlot, FigureKind::kDotGraph})
    for (const auto &c : cases)
      for (const FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
        MakeSitesFigure(1, kind, c.groups);
        std::snprintf(g_DocTable[1]->Legend[1], sizeof g_DocTable[1]->Legend[1], "%s", word.c_str());
        SetFigureSize(1, c.size.width, c.size.height);
        const WordPage page = FigureWords(output, 1, home_);
        const std::string where = std::string(kind == FigureKind::kBoxPlot ? "box plot, " : "dot graph, ") +
                                  std::to_string(c.groups) + " groups, " + c.size.name + ", " + OutputName(output);
        size_t letters = 0;
        for (const Word &w : page.words)
          if (w.text.find_first_not_of('w') == std::string::npos) letters += w.text.size();
        if (letters != word.size()) faults.push_back(where + ": " + std::to_string(letters) + " letters of the name");
        for (const std::string &f : OffPageFaults(page, output == FigureOutput::kPrinted))
          faults.push_back(where + ": " + f);
      }
  EXPECT_EQ(Lines(faults), "");
}

// A title wider than a page of the output's size (its window's six inches on the metafiles) is set smaller to stay on
// the page: the title read once, its every word inside the paper or the frame, on box plots, dot graphs and XY pages.
TEST_F(FigureWordsTest, ATitleWiderThanTheWindowSizedPageStaysOnIt) {
  const std::string title = "Dissolved oxygen below the weir at eight stations by the month";
  const FigureKind kinds[] = {FigureKind::kBoxPlot, FigureKind::kDotGraph, FigureKind::kXY};
  std::vector<std::string> faults;
  for (const FigureKind kind : kinds)
    for (const FigureOutput output :
         {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile}) {
      if (kind == FigureKind::kXY)
        MakeCurvesFigure(1, 1, 2);
      else
        MakeSitesFigure(1, kind, 4);
      std::snprintf(g_DocTable[1]->Title1, sizeof g_DocTable[1]->Title1, "%s", title.c_str());
      SetFigureSize(1, 0, 0);
      const WordPage page = FigureWords(output, 1, home_);
      const std::string where = std::string(kind == FigureKind::kBoxPlot    ? "box plot, "
                                            : kind == FigureKind::kDotGraph ? "dot graph, "
                                                                            : "XY, ") +
                                OutputName(output) + ": ";
      for (const std::string &f : PhraseFaults(page, {title})) faults.push_back(where + f);
      WordPage titleWords{page.width, page.height, {}};
      std::copy_if(page.words.begin(), page.words.end(), std::back_inserter(titleWords.words),
                   [&title](const Word &w) { return title.find(w.text) != std::string::npos; });
      for (const std::string &f : OffPageFaults(titleWords, output == FigureOutput::kPrinted))
        faults.push_back(where + f);
    }
  EXPECT_EQ(Lines(faults), "");
}

}  // namespace
