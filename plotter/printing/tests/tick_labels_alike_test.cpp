// A page of fixed size is one figure: printed, recorded as an enhanced metafile and saved as a Windows metafile, it
// shows the same tick labels below, left of and above its plot, read back word by word, on a table of scale types,
// tick runs, second X scales and sizes: pages larger than the paper or the metafile's frame among them, which those
// outputs show smaller.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_outputs.h"

namespace {

constexpr FigureOutput kOutputs[] = {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile};

// 40 values from 10^a to 10^b, evenly spread on the logarithm.
std::vector<double> Decades(double a, double b) {
  std::vector<double> v;
  for (int i = 0; i < 40; ++i) v.push_back(std::pow(10.0, a + (b - a) * i / 39));
  return v;
}

struct AlikeCase {
  const char *name;
  int scale;
  std::vector<double> x, y;
  double width, height;
  std::function<void(PlotDocument &)> setup = nullptr;  // what the case sets beyond the scale and the data
  bool top = false;                                     // labels above the plot too
};

// A tick every `step` along X.
std::function<void(PlotDocument &)> XTicksEvery(double step) {
  return [step](PlotDocument &doc) {
    doc.TickMethod = 2;
    doc.Settled.TickInterval[1] = step;
  };
}

// A second X scale X2 = offset + factor X1 along the top, on the grid's ticks (grid type 1) or its own (2, a box).
std::function<void(PlotDocument &)> SecondX(double offset, double factor, int grid) {
  return [=](PlotDocument &doc) {
    doc.XAxisMode = 1, doc.X2Offset = offset, doc.X2Factor = factor;
    doc.GridType = grid, doc.IndependentTicks = 0;
  };
}

void PrintTo(const AlikeCase &c, std::ostream *os) { *os << c.name; }

std::vector<AlikeCase> Cases() {
  const std::vector<double> decades = Decades(-1, 3), percent = EvenlySpread(2, 98), values = EvenlySpread(20, 200),
                            linear = EvenlySpread(0, 10), thousand = EvenlySpread(0, 1000);
  return {
      {"probability-log, 5 x 4 in", 12, percent, decades, 5, 4},
      {"N1.85, 5 x 4 in", 15, thousand, values, 5, 4},
      {"log-log, 2 x 1.5 in", 4, decades, decades, 2, 1.5},
      {"log-probability, 5 x 4 in", 10, decades, percent, 5, 4},
      {"linear-probability, 1.5 x 1 in", 6, linear, percent, 1.5, 1},
      {"probability-linear, 11 x 8.5 in", 11, percent, values, 11, 8.5},
      {"linear, 1.5 x 1 in", 1, linear, values, 1.5, 1},
      {"Mercator, 2 x 1.5 in", 16, EvenlySpread(-60, 70), EvenlySpread(-60, 70), 2, 1.5},
      {"N1.85, 2 x 1.5 in", 15, thousand, values, 2, 1.5},
      {"probability-log, 2 x 1.5 in", 12, percent, decades, 2, 1.5},
      {"log X, 1.5 x 1 in", 3, Decades(0, 5), values, 1.5, 1},
      {"log X to 10^8, 2 x 1.5 in", 3, Decades(0, 8), values, 2, 1.5},
      {"log Y, 7 x 5 in", 2, linear, Decades(1, 4), 7, 5},
      {"dense linear, 2 x 1.5 in", 1, thousand, values, 2, 1.5, XTicksEvery(25)},
      {"top X, 5 x 4 in", 1, thousand, values, 5, 4, SecondX(1000, 3.2808, 1), true},
      {"top log X, 2 x 1.5 in", 4, decades, decades, 2, 1.5, SecondX(0, 3.2808, 2), true},
      {"top X on its own ticks, 2 x 1.5 in", 1, thousand, values, 2, 1.5, SecondX(0, 3.2808, 2), true},
      {"log-log, 9.2 x 6.8 in", 4, decades, decades, 9.2, 6.8},
      {"probability-log, 9.6 x 5.4 in", 12, percent, decades, 9.6, 5.4},
      {"Mercator, 6 x 4 in", 16, EvenlySpread(-60, 70), EvenlySpread(-60, 70), 6, 4},
      {"log X, 7.4 x 5.33 in", 3, Decades(-1, 3.35), values, 7.4, 5.33},
  };
}

std::string Joined(const AxisLabels &labels) {
  std::string line;
  for (const Word &w : labels.words) line += (line.empty() ? "" : " ") + w.text;
  return line;
}

class TickLabelsAlikeTest : public DocumentTest, public ::testing::WithParamInterface<AlikeCase> {
 public:
  static std::string Name(const ::testing::TestParamInfo<AlikeCase> &info) { return CaseName(info.param.name); }
};

// The labels below, left of and (with a second X scale) above the plot read the same, in the same order, on the
// paper and in both metafiles.
TEST_P(TickLabelsAlikeTest, OnEveryOutput) {
  const AlikeCase &c = GetParam();
  std::string printedBottom, printedLeft, printedTop;
  for (const FigureOutput output : kOutputs) {
    SCOPED_TRACE(OutputName(output));
    MakeXYFigure(1, c.scale, c.x, c.y);
    SetFigureSize(1, c.width, c.height);
    if (c.setup) c.setup(*g_DocTable[1]);
    const WordPage whole = FigureWords(output, 1, home_);
    ASSERT_FALSE(whole.words.empty());
    const AxisLabels above = c.top ? TopAxisLabels(whole) : AxisLabels{};
    if (c.top) { ASSERT_GE(above.words.size(), 2u) << "labels above the plot\n" << Listed(whole); }
    const WordPage page = WithoutLabels(whole, above);
    const AxisLabels bottom = BottomAxisLabels(page), left = LeftAxisLabels(page, bottom);
    ASSERT_GE(bottom.words.size(), 2u) << Listed(page);
    ASSERT_GE(left.words.size(), 2u) << Listed(page);
    const std::string top = Joined(above);
    EXPECT_EQ(FaultLines(CrowdingFaults(above)), "") << "above the plot\n" << Listed(whole);
    if (output == FigureOutput::kPrinted) {
      printedBottom = Joined(bottom), printedLeft = Joined(left), printedTop = top;
      continue;
    }
    EXPECT_EQ(Joined(bottom), printedBottom) << "below the plot, against the printed page";
    EXPECT_EQ(Joined(left), printedLeft) << "left of the plot, against the printed page";
    EXPECT_EQ(top, printedTop) << "above the plot, against the printed page";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, TickLabelsAlikeTest, ::testing::ValuesIn(Cases()), TickLabelsAlikeTest::Name);

class RingLabelsAlikeTest : public DocumentTest {};

// A polar page's ring labels along their spoke read the same on the paper and in both metafiles, and stand apart, on
// square pages from 1.5 to 4 in with rings every half and every quarter, where they crowd and are thinned.
TEST_F(RingLabelsAlikeTest, OnEveryOutput) {
  std::vector<std::string> faults;
  for (const double step : {0.25, 0.5})
    for (double side = 1.5; side <= 4; side += 0.25) {
      std::string printed;
      for (const FigureOutput output : kOutputs) {
        MakeCurvesFigure(1, 8, 9);
        SetFigureSize(1, side, side);
        g_DocTable[1]->TickMethod = 2, g_DocTable[1]->Settled.TickInterval[2] = step;
        const WordPage page = FigureWords(output, 1, home_);
        const AxisLabels rings = RingLabels(page);
        const std::string where = std::to_string(side).substr(0, 4) + " in, rings every " +
                                  std::to_string(step).substr(0, 4) + ", " + OutputName(output) + ": ";
        if (rings.words.size() < 2) faults.push_back(where + "fewer than two ring labels");
        for (const std::string &f : CrowdingFaults(rings)) faults.push_back(where + f);
        if (output == FigureOutput::kPrinted)
          printed = Joined(rings);
        else if (Joined(rings) != printed)
          faults.push_back(where + "\"" + Joined(rings) + "\", printed \"" + printed + "\"");
      }
    }
  EXPECT_EQ(FaultLines(faults), "");
}

// On a page wider than its circle the ring labels along the level spoke read the same on the paper and in both
// metafiles: one curve of radii 2 to 7, ringed every 1.5.
TEST_F(RingLabelsAlikeTest, OnAPageWiderThanItsCircle) {
  std::string printed;
  for (const FigureOutput output : kOutputs) {
    SCOPED_TRACE(OutputName(output));
    MakeCurvesFigure(1, 8, 1);
    PlotDocument &doc = *g_DocTable[1];
    for (int j = 1; j <= doc.NumPoints[1]; ++j) {
      const double t = (j - 1.0) / (doc.NumPoints[1] - 1);
      kv_X(doc, j, 1) = 350 * t, kv_Y(doc, j, 1) = 2 + 5 * t;
    }
    SetFigureSize(1, 3.14, 2.54);
    const AxisLabels rings = RingLabels(FigureWords(output, 1, home_));
    ASSERT_GE(rings.words.size(), 2u);
    EXPECT_EQ(FaultLines(CrowdingFaults(rings)), "");
    if (output == FigureOutput::kPrinted)
      printed = Joined(rings);
    else
      EXPECT_EQ(Joined(rings), printed) << "against the printed page";
  }
}

}  // namespace
