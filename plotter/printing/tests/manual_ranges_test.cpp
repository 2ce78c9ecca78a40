// Fixed extents as a person sets them, reversed (the greater first) or cut inside the data, on every axis of every
// scale type with an X and a Y axis: printed and recorded as an enhanced metafile, the tick labels read back in the
// order of the extents, each where its value belongs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_outputs.h"
#include "figure_pixels.h"

namespace {

std::vector<double> Decades(double a, double b) {
  std::vector<double> v;
  for (double e : EvenlySpread(a, b)) v.push_back(std::pow(10.0, e));
  return v;
}

// One axis of a scale type: how it places values, its data, a range over the data and a range cut inside it.
struct AxisData {
  AxisScale scale;
  std::vector<double> data;
  double low, high;        // the range set over the data
  double cutLow, cutHigh;  // a range inside the data
};

struct ScaleCase {
  const char *name;
  int scale;
  AxisData x, y;
};

// The extents a person sets: each axis over its range or cut inside it, either way round.
struct Extents {
  const char *name;
  bool cut, xReversed, yReversed;
};
constexpr Extents kExtents[] = {{"X reversed", false, true, false},
                                {"Y reversed", false, false, true},
                                {"both reversed", false, true, true},
                                {"both cut", true, false, false},
                                {"both cut and reversed", true, true, true}};

void ExpectAxisReads(const AxisLabels &labels, const AxisData &axis, bool cut, bool reversed) {
  const double low = cut ? axis.cutLow : axis.low, high = cut ? axis.cutHigh : axis.high;
  EXPECT_EQ(FaultLines(DirectionFaults(labels, reversed)), "");
  EXPECT_EQ(FaultLines(PlacementFaults(labels, axis.scale)), "");
  EXPECT_EQ(FaultLines(CrowdingFaults(labels)), "");
  EXPECT_EQ(FaultLines(CoverageFaults(labels, axis.scale, low, high)), "");
  for (double v : labels.values) {
    EXPECT_GE(v, low - 1e-9 * std::fabs(high - low)) << "a label beyond the extents";
    EXPECT_LE(v, high + 1e-9 * std::fabs(high - low)) << "a label beyond the extents";
  }
}

void PrintTo(const ScaleCase &c, std::ostream *out) { *out << c.name; }

class ManualRangesTest : public DocumentTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ManualRangesTest, LabelsReadInTheOrderOfTheExtents) {
  const ScaleCase &c = GetParam();
  for (const Extents &e : kExtents)
    for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
      SCOPED_TRACE(std::string(c.name) + ", " + e.name + ", " + OutputName(output));
      MakeXYFigure(1, c.scale, c.x.data, c.y.data);
      SetFigureSize(1, 6, 4.5);
      const double x0 = e.cut ? c.x.cutLow : c.x.low, x1 = e.cut ? c.x.cutHigh : c.x.high;
      const double y0 = e.cut ? c.y.cutLow : c.y.low, y1 = e.cut ? c.y.cutHigh : c.y.high;
      SetFigureExtents(1, e.xReversed ? x1 : x0, e.yReversed ? y1 : y0, e.xReversed ? x0 : x1, e.yReversed ? y0 : y1);
      const WordPage page = FigureWords(output, 1, home_);
      const AxisLabels bottom = BottomAxisLabels(page), left = LeftAxisLabels(page, bottom);
      {
        SCOPED_TRACE("X axis");
        ExpectAxisReads(bottom, c.x, e.cut, e.xReversed);
      }
      {
        SCOPED_TRACE("Y axis");
        ExpectAxisReads(left, c.y, e.cut, e.yReversed);
      }
      if (HasFailure()) return;  // the first figure that fails tells enough
    }
}

// The lines of grey or darker ink that run down as far as the longest such line, within a tenth: the frame's sides
// and the vertical grid lines between them.
int VerticalLines(const FigureImage &image) {
  const InkTest ink = NearColour(RGB(192, 192, 192));
  std::vector<int> longest(image.width);
  for (int x = 0; x < image.width; ++x)
    for (int y = 0, run = 0; y < image.height; ++y) {
      run = ink(image.at(x, y)) ? run + 1 : 0;
      longest[x] = std::max(longest[x], run);
    }
  const int frame = longest.empty() ? 0 : *std::max_element(longest.begin(), longest.end());
  int lines = 0;
  for (int x = 0; x < image.width; ++x)
    if (frame > 0 && longest[x] >= 0.9 * frame && (x == 0 || longest[x - 1] < 0.9 * frame)) ++lines;
  return lines;
}

// The linear X axes of every scale type draw a grid line at each tick of a reversed range, as they do when it runs
// the other way: x from -4 to 12 by 1, 15 inner lines and the two sides.
class ManualGridTest : public DocumentTest {};

TEST_F(ManualGridTest, ReversedLinearXAxesDrawTheirGridLines) {
  for (int scale : {1, 2, 6, 16})
    for (PixelOutput output : {PixelOutput::kEnhMetafile, PixelOutput::kMetafile}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", " + PixelOutputName(output));
      int lines[2] = {};
      for (bool reversed : {false, true}) {
        MakeXYFigure(1, scale, EvenlySpread(-3.7, 12.2), EvenlySpread(20, 80));
        SetFigureSize(1, 6, 4.5);
        SetFigureExtents(1, reversed ? 12 : -4, 20, reversed ? -4 : 12, 80);
        lines[reversed] = VerticalLines(FigurePixels(output, 1, home_));
      }
      EXPECT_EQ(lines[0], 17);
      EXPECT_EQ(lines[1], lines[0]);
    }
}

const AxisScale kLin = AxisScale::kLinear, kLog = AxisScale::kLog, kProb = AxisScale::kProbability;

const AxisData kLinearX{kLin, EvenlySpread(-3.7, 12.2), -4, 12, 0, 8};
const AxisData kLinearY{kLin, EvenlySpread(-0.0048, 0.0039), -0.005, 0.004, -0.002, 0.002};
const AxisData kLogX{kLog, Decades(-1, 3), 0.1, 1000, 1, 100};
const AxisData kLogY{kLog, Decades(3, -1), 0.1, 1000, 1, 100};
const AxisData kPercent{kProb, EvenlySpread(2, 98), 2, 98, 10, 90};

INSTANTIATE_TEST_SUITE_P(
    ScaleTypes, ManualRangesTest,
    ::testing::Values(
        ScaleCase{"linear", 1, kLinearX, kLinearY}, ScaleCase{"linear-log", 2, kLinearX, kLogY},
        ScaleCase{"log-linear", 3, kLogX, kLinearY}, ScaleCase{"log-log", 4, kLogX, kLogY},
        ScaleCase{"linear-probability", 6, kLinearX, kPercent}, ScaleCase{"log-probability", 10, kLogX, kPercent},
        ScaleCase{"probability-linear", 11, kPercent, kLinearY}, ScaleCase{"probability-log", 12, kPercent, kLogY},
        ScaleCase{"probability-probability", 13, kPercent, kPercent},
        ScaleCase{"N1.85", 15, AxisData{AxisScale::kPower185, EvenlySpread(0, 2500), 0, 2500, 500, 2000}, kLinearY},
        ScaleCase{"Mercator", 16, AxisData{kLin, EvenlySpread(-60, 70), -60, 70, -30, 40},
                  AxisData{AxisScale::kMercator, EvenlySpread(-60, 70), -60, 70, -30, 40}}),
    [](const ::testing::TestParamInfo<ScaleCase> &info) { return CaseName(info.param.name); });

}  // namespace
