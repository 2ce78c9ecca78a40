// The small Info reports: the point counts of the curves, the six-digit field of a baseline, the average over an X
// range, and the interpolated values of the curves at an X.
#include <cstring>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "statistics/baseline.h"
#include "statistics/interpolate.h"
#include "statistics/point_counts.h"

namespace {

// Runs every report on document 1 of the fixture; tests that need curves get their room from
// Room().
class InfoReportsTest : public DocumentTest {
 protected:
  // Document 1 with room for four curves of eight points.
  static PlotDocument &Room() {
    PlotDocument &d = *g_DocTable[1];
    d.CurveCapacity = 4;
    d.CurvePoints = 8;
    int result = 0;
    // Takes its sizes from the two fields above, so they are set first.
    kv_AllocCurveArrays(1, result);
    EXPECT_EQ(result, 0);
    return d;
  }
};

TEST_F(InfoReportsTest, PointCountsAreListedThreeToALine) {
  // Items 1 to 9 take 10 characters with their separator and the later ones 11, so 47 items fill
  // 90 + 418 = 508 characters. As 47 is no multiple of three, the first box ends with a blank and
  // not with a line break.
  std::vector<int> many(80);
  for (size_t k = 0; k < many.size(); ++k) many[k] = static_cast<int>(k) + 100;
  struct Case {
    const char *what;
    std::vector<int> counts;
    std::vector<std::string> boxes;
  } cases[] = {
      {"three equal curves", {100, 100, 100}, {"All 3 curves contain 100 points"}},
      {"two equal curves are listed", {100, 100}, {"N(1)=100, N(2)=100"}},
      {"four curves", {10, 20, 30, 40}, {"N(1)=10, N(2)=20, N(3)=30,\rN(4)=40"}},
      {"no curves", {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kv_PointCountTexts(c.counts), c.boxes);
  }
  // A long list goes over boxes of at most 508 characters; the first ends with a separator, the next begins with
  // the item that did not fit, and every item is told once.
  const std::vector<std::string> boxes = kv_PointCountTexts(many);
  ASSERT_GE(boxes.size(), 2u);
  std::string all;
  for (const std::string &box : boxes) {
    EXPECT_LE(box.size(), 510u);
    all += box;
  }
  EXPECT_EQ(boxes[0].back(), ' ');
  EXPECT_EQ(boxes[1].rfind("N(", 0), 0u);
  // Searching the joined text also shows that no item was torn apart between two boxes.
  for (size_t k = 1; k <= many.size(); ++k)
    EXPECT_NE(all.find("N(" + std::to_string(k) + ")=" + std::to_string(many[k - 1])), std::string::npos) << k;
}

// Each text is 12 characters wide. Fixed notation leaves the last four blank where the exponent
// would stand. A negative number in exponent form gives up the zero before its point to keep the
// width. 0.09999999 rounds to 0.100000 but still gets an exponent, so the form follows the value
// before rounding.
TEST_F(InfoReportsTest, TheBaselineFieldHasSixSignificantDigits) {
  struct Case {
    double v;
    const char *text;
  } cases[] = {
      {7, " 7.00000    "},        {0.25, "0.250000    "}, {-7, "-7.00000    "},
      {123456.4, "  123456    "}, {0.05, "0.500000E-01"}, {-0.05, "-.500000E-01"},
      {1234567, "0.123457E+07"},  {0, "0.000000E+00"},    {0.09999999, "0.100000E+00"},
  };
  for (const Case &c : cases) EXPECT_EQ(kv_FormatSixDigits(c.v), c.text) << c.v;
}

TEST_F(InfoReportsTest, TheAverageTakesThePointsInTheRange) {
  PlotDocument &d = Room();
  // X = 1.5 stands after 3, so a search that stopped at the first X beyond the range would miss
  // it. The range 0 to 2 averages 5, 7, 9 and 1 to 5.5.
  const double x[] = {0, 1, 2, 3, 1.5}, y[] = {5, 7, 9, 100, 1};
  d.NumCurves = 1;
  d.NumPoints[1] = 5;
  for (int i = 1; i <= 5; ++i) kv_X(d, i, 1) = x[i - 1], kv_Y(d, i, 1) = y[i - 1];
  struct Case {
    const char *what;
    double low, high;
    bool found;
    double average;
  } cases[] = {
      {"both ends count, wherever the points stand", 0, 2, true, (5 + 7 + 9 + 1) / 4.0},
      {"limits in either order", 2, 0, true, (5 + 7 + 9 + 1) / 4.0},
      {"between two points", 2.2, 2.8, false, 0},
      {"one point", 3, 3, true, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    double average = -1;
    EXPECT_EQ(kv_CurveAverage(1, 1, c.low, c.high, average), c.found);
    if (c.found) { EXPECT_DOUBLE_EQ(average, c.average); }
  }
}

// The unit comes with a blank in front so that it can follow a number directly, and a missing unit
// is one blank. The name keeps the blank before its parenthesis. A label that is only a
// parenthesis serves as both name and unit, and a missing closing parenthesis does no harm.
TEST_F(InfoReportsTest, AxisLabelsSplitIntoNameAndUnit) {
  struct Case {
    const char *label, *name, *unit;
  } cases[] = {
      {"Time (ms)", "Time ", " ms"},
      {"Force, lb", "Force", "  lb"},
      {"Volts", "Volts", " "},
      {"   ", " ", " "},
      {"", " ", " "},
      {"(ms)", "(ms)", " ms"},
      {"Speed (m/s", "Speed ", " m/s"},
  };
  for (const Case &c : cases) {
    std::string name, unit;
    kv_SplitAxisLabel(c.label, name, unit);
    EXPECT_EQ(name, c.name) << c.label;
    EXPECT_EQ(unit, c.unit) << c.label;
  }
}

// Curves of two points, X 0..5 and Y from 0 to twice the curve number times 5: at 2.5 curve k reads 2.5 k.
class InterpolationTest : public InfoReportsTest {
 protected:
  void SetUp() override {
    // The base has to run first: Room() needs the document that the fixture puts into the table.
    InfoReportsTest::SetUp();
    PlotDocument &d = Room();
    d.ScaleType = 1;
    d.NumCurves = 3;
    for (int k = 1; k <= 3; ++k) {
      d.NumPoints[k] = 2;
      d.XSorted[k] = 1;
      kv_X(d, 1, k) = 0, kv_X(d, 2, k) = 5;
      kv_Y(d, 1, k) = 0, kv_Y(d, 2, k) = 5 * k;
      d.AxisNum[k] = 1;
    }
    // With -1 the values appear with just the digits they need, 2.5 and 5, as the expected reports
    // have them.
    d.decimalplaces[1] = d.decimalplaces[2] = -1;
  }
};

TEST_F(InterpolationTest, TheReportNamesEachCurveAndItsUnit) {
  const std::string forty(40, 'L');
  struct Case {
    const char *what;
    // A plain function pointer, so the lambdas below cannot capture anything; forty is used only
    // in the expected texts.
    void (*set)(PlotDocument &);
    std::string report;
  } cases[] = {
      {"one curve named by the axis labels",
       [](PlotDocument &d) {
         d.NumCurves = 1;
         std::strcpy(d.XAxis, "Time (ms)");
         std::strcpy(d.YAxis[1], "Pressure (psi)");
       },
       "At Time = 2.5 ms\r\nPressure = 2.5 psi\r\n"},
      {"blank labels", [](PlotDocument &d) { d.NumCurves = 1; }, "At X = 2.5\r\nY1 = 2.5\r\n"},
      {"legends, with the Y unit",
       [](PlotDocument &d) {
         std::strcpy(d.YAxis[1], "Volts (V)");
         std::strcpy(d.Legend[1], "A");
         // 40 characters exceed the 32 that a legend may show, so the name is cut there and
         // followed by dots.
         std::memset(d.Legend[3], 'L', 40);
       },
       "At X = 2.5\r\nY(A) = 2.5 V\r\nY2 = 5 V\r\nY(" + forty.substr(0, 32) + "...) = 7.5 V\r\n"},
      {"a group open at the cut stays whole",
       [](PlotDocument &d) {
         d.NumCurves = 2;
         std::memset(d.Legend[1], 'a', 40);
         // The group fills positions 29 to 34, across the cut at 32, so the name runs on to 35
         // characters before the dots.
         std::memcpy(d.Legend[1] + 29, "{bold}", 6);
       },
       "At X = 2.5\r\nY(" + std::string(29, 'a') + "{bold}...) = 2.5\r\nY2 = 5\r\n"},
      {"independent axes name curves by their axis",
       [](PlotDocument &d) {
         d.NumCurves = 2;
         d.YAxisType = 2;
         // Curve 2 moves to the second axis and so takes the name Strain; curve 1 stays on axis 1
         // with Load.
         d.AxisNum[2] = 2;
         std::strcpy(d.YAxis[1], "Load, kN");
         std::strcpy(d.YAxis[2], "Strain");
       },
       "At X = 2.5\r\nLoad = 2.5 kN\r\nStrain = 5\r\n"},
      {"hidden curves have no line", [](PlotDocument &d) { d.CurveHidden[1] = d.CurveHidden[3] = 1; },
       "At X = 2.5\r\nY2 = 5\r\n"},
      {"data processing names the record's quantities",
       [](PlotDocument &d) {
         d.DataProcessMode = 1;
         d.DataProcessParam2 = 3;
         // Unlike in the case before, the hidden curve keeps its line here: Velocity is expected
         // in the report.
         d.CurveHidden[2] = 1;
       },
       "At X = 2.5\r\nAcceleration = 2.5\r\nVelocity = 5\r\nDisplacement = 7.5\r\n"},
  };
  // Each case starts from this copy, so labels, legends and hidden flags set by one do not reach
  // the next.
  PlotDocument saved = *g_DocTable[1];
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    *g_DocTable[1] = saved;
    c.set(*g_DocTable[1]);
    EXPECT_EQ(kv_InterpolationReport(1, 2.5), c.report);
  }
  *g_DocTable[1] = saved;
  for (int k = 1; k <= 3; ++k) g_DocTable[1]->CurveHidden[k] = 1;
  EXPECT_EQ(kv_InterpolationReport(1, 2.5), "");  // no shown curve: "Out of range."
  // Curve 1 is shown again so that the empty report can come only from X = 6, beyond its last
  // point at 5.
  g_DocTable[1]->CurveHidden[1] = 0;
  EXPECT_EQ(kv_InterpolationReport(1, 6), "");  // outside every curve
}

}  // namespace
