// Ranges narrower than the values are large, date axes kept as set, logarithmic axes set to a narrow range and
// curves narrower than a pixel: drawn to the window's bitmap, printed and recorded as an enhanced metafile, the curve
// is there and the tick labels read back where their values belong, within the extents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/scale_type_names.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_labels.h"
#include "figure_outputs.h"
#include "figure_pixels.h"

namespace {

const COLORREF kCurve = RGB(0, 0, 192);  // the figure's curve
constexpr double kPrintedDots = 100;     // enough to see a curve on the printed page

// A narrow range on one axis: the data run from low to high (a flat run at low with one point at high), the other
// axis over 20 .. 80; with `manual` the extents are set to the data's.
struct NarrowCase {
  const char *name;
  bool onY;
  double low, high;
  bool manual;
  bool flat = false;
};

void PrintTo(const NarrowCase &c, std::ostream *out) { *out << c.name; }

std::vector<double> NarrowData(const NarrowCase &c) {
  if (!c.flat) return EvenlySpread(c.low, c.high);
  std::vector<double> v(40, c.low);
  v[20] = c.high;
  return v;
}

class NarrowRangesTest : public DocumentTest, public ::testing::WithParamInterface<NarrowCase> {
 protected:
  void MakeFigure() {
    const NarrowCase &c = GetParam();
    const std::vector<double> narrow = NarrowData(c), other = EvenlySpread(20, 80);
    MakeXYFigure(1, 1, c.onY ? EvenlySpread(0, 10) : narrow, c.onY ? narrow : other);
    SetFigureSize(1, 6, 4.5);
    g_DocTable[1]->HideLegendEntry[1] = 1;  // the curve's colour then shows the curve alone
    if (c.manual && c.onY) SetFigureExtents(1, 0, c.low, 10, c.high);
    if (c.manual && !c.onY) SetFigureExtents(1, c.low, 20, c.high, 80);
  }
};

TEST_P(NarrowRangesTest, DrawTheCurveOnEveryOutput) {
  EXPECT_EQ(OutputsWithoutCurve([this] { MakeFigure(); }, 1, kCurve, 0.5, home_, kPrintedDots),
            std::vector<std::string>{});
}

TEST_P(NarrowRangesTest, LabelTheAxisAtTheValues) {
  const NarrowCase &c = GetParam();
  for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
    SCOPED_TRACE(OutputName(output));
    MakeFigure();
    const WordPage page = FigureWords(output, 1, home_);
    const AxisLabels bottom = BottomAxisLabels(page);
    const AxisLabels labels = c.onY ? LeftAxisLabels(page, bottom) : bottom;
    EXPECT_EQ(FaultLines(DirectionFaults(labels, false)), "");
    EXPECT_EQ(FaultLines(RepeatFaults(labels)), "");
    EXPECT_EQ(FaultLines(PlacementFaults(labels, AxisScale::kLinear)), "");
    EXPECT_EQ(FaultLines(CrowdingFaults(labels)), "");
    EXPECT_EQ(FaultLines(CoverageFaults(labels, AxisScale::kLinear, c.low, c.high)), "");
    EXPECT_EQ(FaultLines(OverlapFaults(page)), "");
    if (c.manual) { EXPECT_EQ(FaultLines(BeyondFaults(labels, c.low, c.high)), ""); }
    if (HasFailure()) {
      ADD_FAILURE() << "The words read:\n" << Listed(page);
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, NarrowRangesTest,
    ::testing::Values(NarrowCase{"Julian days over a quarter of an hour", false, 2460000.0, 2460000.01, false},
                      NarrowCase{"Julian days over a quarter of an hour set", false, 2460000.0, 2460000.01, true},
                      NarrowCase{"10 Hz at 10 GHz", false, 1e10, 1e10 + 10, false},
                      NarrowCase{"10 Hz at 10 GHz set", false, 1e10, 1e10 + 10, true},
                      NarrowCase{"a flat 0.3 with one 0.1 plus 0.2", true, 0.3, 0.1 + 0.2, false, true},
                      NarrowCase{"1 to 1 plus 1e-15", false, 1, 1 + 1e-15, false},
                      NarrowCase{"1 to 1 plus 1e-13", false, 1, 1 + 1e-13, false},
                      NarrowCase{"1 to 1 plus 1e-10", false, 1, 1 + 1e-10, false}),
    [](const ::testing::TestParamInfo<NarrowCase> &info) { return CaseName(info.param.name); });

// A date axis as set or of a few hours' data: its labels read within its extents, each where its value belongs.
struct DateCase {
  const char *name;
  int format;
  double low, high;  // the data
  bool manual;       // the extents set to the data's
  bool reversed;     // set from high to low
  double reach;      // how far automatic extents may reach beyond the data: their step
};

void PrintTo(const DateCase &c, std::ostream *out) { *out << c.name; }

class DateExtentsTest : public DocumentTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateExtentsTest, LabelsStayWithinTheExtents) {
  const DateCase &c = GetParam();
  for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
    SCOPED_TRACE(OutputName(output));
    MakeXYFigure(1, 1, EvenlySpread(c.low, c.high), EvenlySpread(20, 200));
    SetFigureSize(1, 6, 4.5);
    SetFigureFormats(1, c.format, 0);
    if (c.manual) SetFigureExtents(1, c.reversed ? c.high : c.low, 20, c.reversed ? c.low : c.high, 200);
    const WordPage page = FigureWords(output, 1, home_);
    const AxisLabels labels = BottomAxisLabels(page, SerialDay);
    EXPECT_EQ(FaultLines(DirectionFaults(labels, c.reversed)), "");
    EXPECT_EQ(FaultLines(PlacementFaults(labels, AxisScale::kLinear)), "");
    EXPECT_EQ(FaultLines(CrowdingFaults(labels)), "");
    EXPECT_EQ(FaultLines(BeyondFaults(labels, c.low - c.reach, c.high + c.reach)), "");
    if (HasFailure()) {
      ADD_FAILURE() << "The words read:\n" << Listed(page);
      return;
    }
  }
}

// 45000 is 15 March 2023; 45000.2 is 4:48 AM.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateExtentsTest,
    ::testing::Values(DateCase{"dates and times set", 13, 45000.2, 45003.7, true, false, 0},
                      DateCase{"dates and times set reversed", 13, 45000.2, 45003.7, true, true, 0},
                      DateCase{"calendar dates set", 6, 45000.2, 45003.7, true, false, 0},
                      DateCase{"calendar dates set reversed", 6, 45000.2, 45003.7, true, true, 0},
                      DateCase{"calendar dates of six hours", 6, 45000.25, 45000.5, false, false, 1.0 / 96},
                      DateCase{"calendar dates of 0.25 to 0.8 day", 6, 45000.25, 45000.8, false, false, 1.0 / 24}),
    [](const ::testing::TestParamInfo<DateCase> &info) { return CaseName(info.param.name); });

// A logarithmic X set to a narrow range, either way round: its ends are rounded outward to hundredths of their
// decade, so the curve stays inside and the end labels reach the data.
struct LogSetCase {
  const char *name;
  double from, to;  // the extents set, and the data's ends
};

void PrintTo(const LogSetCase &c, std::ostream *out) { *out << c.name; }

class LogSetExtentsTest : public DocumentTest, public ::testing::WithParamInterface<LogSetCase> {
 protected:
  void MakeFigure() {
    const LogSetCase &c = GetParam();
    MakeXYFigure(1, 3, EvenlySpread(c.from, c.to), EvenlySpread(20, 80));
    SetFigureSize(1, 6, 4.5);
    g_DocTable[1]->HideLegendEntry[1] = 1;
    SetFigureExtents(1, c.from, 20, c.to, 80);
  }
};

TEST_P(LogSetExtentsTest, KeepTheCurveInside) {
  EXPECT_EQ(OutputsWithoutCurve([this] { MakeFigure(); }, 1, kCurve, 0.5, home_, kPrintedDots),
            std::vector<std::string>{});
  MakeFigure();
  const WordPage page = FigureWords(FigureOutput::kPrinted, 1, home_);
  const AxisLabels labels = BottomAxisLabels(page);
  const LogSetCase &c = GetParam();
  EXPECT_EQ(FaultLines(CoverageFaults(labels, AxisScale::kLog, std::min(c.from, c.to), std::max(c.from, c.to))), "")
      << "The words read:\n"
      << Listed(page);
}

INSTANTIATE_TEST_SUITE_P(Ranges, LogSetExtentsTest,
                         ::testing::Values(LogSetCase{"reversed across a hundredth", 5.4600078800111812e-126,
                                                      5.4574055227604677e-126},
                                           LogSetCase{"rising from past a half", 545.74, 547.3},
                                           LogSetCase{"reversed to past a half", 3.4562, 3.4478}),
                         [](const ::testing::TestParamInfo<LogSetCase> &info) { return CaseName(info.param.name); });

// A curve whose points all fall on one pixel of a set range shows as a dot on every output.
struct DotCase {
  const char *name;
  double low, high;  // the data on X and Y
};

void PrintTo(const DotCase &c, std::ostream *out) { *out << c.name; }

class OnePlaceCurveTest : public DocumentTest, public ::testing::WithParamInterface<DotCase> {};

TEST_P(OnePlaceCurveTest, ShowsAsADot) {
  const DotCase &c = GetParam();
  const auto make = [this, &c] {
    MakeXYFigure(1, 1, EvenlySpread(c.low, c.high), EvenlySpread(c.low, c.high));
    SetFigureSize(1, 6, 4.5);
    g_DocTable[1]->HideLegendEntry[1] = 1;
    SetFigureExtents(1, 0, 0, 100, 100);
  };
  EXPECT_EQ(OutputsWithoutCurve(make, 1, kCurve, 0.005, home_, kPrintedDots), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Points, OnePlaceCurveTest,
                         ::testing::Values(DotCase{"equal points", 37.5, 37.5},
                                           DotCase{"points a millionth apart", 62.5, 62.5 + 1e-6}),
                         [](const ::testing::TestParamInfo<DotCase> &info) { return CaseName(info.param.name); });

}  // namespace

// Data of a logarithmic or probability axis lying within a hundredth of the axis from one of the ends its rounding
// gives, automatic or set to the data, would run along the plot's frame, drawn over the curves: the curve shows
// inside the plot on every output.
struct FrameCase {
  const char *name;
  int scale;
  bool onY;
  double low, high;  // the data on that axis; the other runs over 20 .. 80
  bool set = false;  // the extents set to the data's
};

void PrintTo(const FrameCase &c, std::ostream *out) { *out << c.name; }

class OffTheFrameTest : public DocumentTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(OffTheFrameTest, ShowsTheCurve) {
  const FrameCase &c = GetParam();
  const auto make = [&c] {
    const std::vector<double> along = EvenlySpread(c.low, c.high), other = EvenlySpread(20, 80);
    MakeXYFigure(1, c.scale, c.onY ? other : along, c.onY ? along : other);
    SetFigureSize(1, 6, 4.5);
    g_DocTable[1]->HideLegendEntry[1] = 1;
    if (c.set && c.onY) SetFigureExtents(1, 20, c.high, 80, c.low);
    if (c.set && !c.onY) SetFigureExtents(1, c.low, 20, c.high, 80);
  };
  EXPECT_EQ(OutputsWithoutCurve(make, 1, kCurve, 1.5, home_, kPrintedDots), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, OffTheFrameTest,
    ::testing::Values(
        FrameCase{"probability Y below 30", kLinearProbabilityScale, true, 29.984, 29.99},
        FrameCase{"probability X above 20", kProbabilityLinearScale, false, 20.004, 20.01},
        FrameCase{"logarithmic Y below 50", kLinearLogScale, true, 49.9, 49.95},
        FrameCase{"logarithmic X above 20", kLogLinearScale, false, 20.01, 20.03},
        FrameCase{"logarithmic Y at 100", kLinearLogScale, true, 99.9, 100},
        FrameCase{"probability Y set reversed below 30", kLinearProbabilityScale, true, 29.9745, 29.9746, true},
        FrameCase{"probability Y set reversed within the table's tolerance of 90", kLinearProbabilityScale, true,
                  89.99783, 89.99787, true},
        FrameCase{"logarithmic X set within a hundredth", kLogLinearScale, false, 7.6899707, 7.6899712, true}),
    [](const ::testing::TestParamInfo<FrameCase> &info) { return CaseName(info.param.name); });
