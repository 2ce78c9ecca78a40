// The statistics and peaks report of XY, gridded, scattered and data-set documents.
#include "commands/active_document.h"
#include "statistics/statistics_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "axes/number_format.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "preferences/preference_values.h"

namespace {

// Each test fills the document in slot 1, sets the option bits and checks the report text, line
// breaks included. The bits are 1 minimum, 2 maximum, 4 their difference, 8 mean, 16 standard
// deviation, 32 standard error, 64 median, 128 skewness, 256 kurtosis and 512 number of points.
class StatisticsReportTest : public DocumentTest {
 protected:
  // 1023 switches on bits 0 to 9, which is every line. The -1 decimal places match the -1 that N
  // passes last, so report and expected text are formatted alike.
  void SetUp() override {
    DocumentTest::SetUp();
    g_Preferences.PeakOptions = 1023;
    for (int axis = 1; axis <= 3; ++axis) doc().decimalplaces[axis] = -1;
  }
  // GridData and PointData borrow the storage of grid_ and points_, so they are taken back before
  // the base class tears down the documents.
  void TearDown() override {
    doc().GridData = nullptr;
    doc().PointData = nullptr;
    DocumentTest::TearDown();
  }
  PlotDocument &doc() { return *g_DocTable[1]; }

  // Points and curves count from 1 in the document and from 0 in the vectors. Each x[k] must be at
  // least as long as y[k], and the capacities of 4 curves and 8 points must be raised for a larger
  // case. A failed ASSERT leaves only this helper; the calling test runs on.
  void Curves(const std::vector<std::vector<double>> &x, const std::vector<std::vector<double>> &y) {
    PlotDocument &d = doc();
    d.CurveCapacity = 4;
    d.CurvePoints = 8;
    int result = 0;
    kv_AllocCurveArrays(1, result);
    ASSERT_EQ(result, 0);
    d.NumCurves = static_cast<int>(y.size());
    for (size_t k = 0; k < y.size(); ++k) {
      d.NumPoints[k + 1] = static_cast<int>(y[k].size());
      for (size_t i = 0; i < y[k].size(); ++i) {
        kv_X(d, static_cast<int>(i + 1), static_cast<int>(k + 1)) = x[k][i];
        kv_Y(d, static_cast<int>(i + 1), static_cast<int>(k + 1)) = y[k][i];
      }
    }
  }
  std::string Report() {
    std::string text;
    EXPECT_TRUE(kv_StatisticsReport(1, text));
    return text;
  }
  // A value as the report's default number format writes it.
  static std::string N(double v) {
    char text[64];
    const int n = kv_FormatNumberFor(nullptr, text, v, 0, kv_ReadoutFormatCode(kFormatDefault), 0, -1);
    return std::string(text, static_cast<size_t>(n));
  }
  // Assigning a new list can move the storage, so a test takes data() after the assignment.
  std::vector<double> grid_, points_;
};

TEST_F(StatisticsReportTest, AnXYCurveWithEveryLine) {
  // The mean is 5 and the deviations are -3, -1, -1 and 5: their squares add up to 36, their cubes
  // to 96 and their fourth powers to 708. The median is halfway between the two middle values, 4
  // and 4.
  Curves({{1, 2, 3, 4}}, {{2, 4, 4, 10}});
  std::strcpy(doc().Legend[1], "Run A");
  // Deviation sqrt(36 / 3); the line through the points leaves SE^2 = (144 - 48^2 / 20) / 8 = 3.6; skewness
  // 96 / (4 s^3), kurtosis 708 / (4 s^4) - 3.
  const double s = std::sqrt(12.0);
  EXPECT_EQ(Report(),
            "Run A\r\n"
            "Minimum = " +
                N(2) + " at X = " + N(1) +
                "\r\n"
                "Maximum = " +
                N(10) + " at X = " + N(4) +
                "\r\n"
                "Max - Min = " +
                N(8) +
                "\r\n"
                "Mean = " +
                N(5) +
                "\r\n"
                "Standard deviation = " +
                N(s) +
                "\r\n"
                "Standard error = " +
                N(std::sqrt(3.6)) +
                "\r\n"
                "Median = " +
                N(4) +
                "\r\n"
                "Skewness = " +
                N(96 / (4 * s * s * s)) +
                "\r\n"
                "Kurtosis = " +
                N(708 / (4 * s * s * s * s) - 3) +
                "\r\n"
                "Number of points = 4\r\n");
}

// Options 0 stand for the first six lines. Two points lie exactly on their own line, so the
// standard error there is 0. A single point has deviation, error and skewness 0, and that skewness
// is a bare 0, not a formatted number.
TEST_F(StatisticsReportTest, XYCasesLineByLine) {
  // Statistics that would divide by zero print the overflow text: equal values have no deviation
  // to scale by, and points at one X have no slope. So does 1e308 + 1e308, which exceeds the
  // largest double. With limits 2 and 3 the mean is (2 + 3) / 2, while the median 2.5 comes from
  // 1, 2, 3 and 10. Limits that keep no point drop the section with its heading.
  struct Case {
    const char *name;
    std::vector<double> x, y;
    int options, scale, cutoff;
    double low, high;
    std::string want;
  } cases[] = {
      {"no options: bits 0 to 5",
       {1, 2},
       {3, 5},
       0,
       1,
       0,
       0,
       0,
       "Curve 1\r\nMinimum = " + N(3) + " at X = " + N(1) + "\r\nMaximum = " + N(5) + " at X = " + N(2) +
           "\r\nMax - Min = " + N(2) + "\r\nMean = " + N(4) + "\r\nStandard deviation = " + N(std::sqrt(2.0)) +
           "\r\nStandard error = " + N(0) + "\r\n"},
      {"equal values",
       {1, 2, 3},
       {7, 7, 7},
       16 | 128 | 256,
       1,
       0,
       0,
       0,
       "Curve 1\r\nStandard deviation = " + N(0) + "\r\nSkewness = **Overflow**\r\nKurtosis = **Overflow**\r\n"},
      {"one point",
       {1},
       {6},
       8 | 16 | 32 | 64 | 128 | 512,
       1,
       0,
       0,
       0,
       "Curve 1\r\nMean = " + N(6) + "\r\nStandard deviation = " + N(0) + "\r\nStandard error = " + N(0) +
           "\r\nMedian = " + N(6) + "\r\nSkewness = 0\r\nNumber of points = 1\r\n"},
      {"one X", {2, 2, 2}, {1, 2, 4}, 32, 1, 0, 0, 0, "Curve 1\r\nStandard error = **Overflow**\r\n"},
      {"polar", {0.5, 1}, {1, 2}, 1, 8, 0, 0, 0, "Curve 1\r\nMinimum = " + N(1) + " at angle = " + N(0.5) + "\r\n"},
      // Limits keep 2 and 3 for the mean; the median and the count take all four points.
      {"amplitude limits",
       {1, 2, 3, 4},
       {1, 2, 3, 10},
       8 | 64 | 512,
       1,
       1,
       2,
       3,
       "Curve 1\r\nMean = " + N(2.5) + "\r\nMedian = " + N(2.5) + "\r\nNumber of points = 4\r\n"},
      {"limits exclude all", {1, 2}, {1, 2}, 8, 1, 1, 5, 6, ""},
      {"first of equal extremes",
       {1, 2, 3},
       {5, 1, 1},
       1,
       1,
       0,
       0,
       0,
       "Curve 1\r\nMinimum = " + N(1) + " at X = " + N(2) + "\r\n"},
      {"overflow",
       {1, 2},
       {1e308, 1e308},
       8 | 16,
       1,
       0,
       0,
       0,
       "Curve 1\r\nMean = **Overflow**\r\nStandard deviation = **Overflow**\r\n"},
  };
  // Every setting in the table is written again for each case, so none inherits the scale or
  // limits of the one before.
  for (const Case &c : cases) {
    Curves({c.x}, {c.y});
    g_Preferences.PeakOptions = c.options;
    doc().ScaleType = static_cast<uint8_t>(c.scale);
    doc().YCutoff = c.cutoff;
    doc().YCutoffMin = c.low;
    doc().YCutoffMax = c.high;
    EXPECT_EQ(Report(), c.want) << c.name;
  }
  EXPECT_EQ(g_Preferences.PeakOptions, 8 | 16);  // the last case's, kept as it was
}

// The report of a document that is not the active one writes its X values by its own date picture.
TEST_F(StatisticsReportTest, DatesFollowThePictureOfTheReportedDocument) {
  Curves({{45000, 45001}}, {{1, 2}});
  doc().NumberFormatX = kFormatDate;
  std::strcpy(doc().DateFormat, "yyyy-MM-dd");
  // Slot 2 gets another picture and becomes active, while doc() still names slot 1. Day 45000 is
  // 2023-03-15, so a report that used the active document's picture would show 15.03.2023.
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  std::strcpy(g_DocTable[2]->DateFormat, "dd.MM.yyyy");
  g_ActiveDocument = 2;
  const std::string report = Report();
  EXPECT_NE(report.find("Minimum = " + N(1) + " at X = 2023-03-15\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("15.03.2023"), std::string::npos) << report;
  std::string range;
  ASSERT_TRUE(kv_RangeStatisticsReport(1, 45000, 45001, range));
  EXPECT_EQ(range.rfind("Peaks between x=2023-03-15 and 2023-03-16", 0), 0u) << range;
}

TEST_F(StatisticsReportTest, SectionsAreApartByAnEmptyLineAndHiddenCurvesLeftOut) {
  Curves({{1}, {1}, {1}}, {{1}, {2}, {3}});
  g_Preferences.PeakOptions = 512;
  EXPECT_EQ(Report(),
            "Curve 1\r\nNumber of points = 1\r\n\r\nCurve 2\r\nNumber of points = 1\r\n\r\n"
            "Curve 3\r\nNumber of points = 1\r\n");
  // Hiding the last curve leaves the empty line after curve 2 in place, so the text now ends with
  // it. With all three hidden the text is empty, yet the call still succeeds.
  doc().CurveHidden[3] = 1;
  EXPECT_EQ(Report(), "Curve 1\r\nNumber of points = 1\r\n\r\nCurve 2\r\nNumber of points = 1\r\n\r\n");
  doc().CurveHidden[1] = doc().CurveHidden[2] = 1;
  EXPECT_EQ(Report(), "");
}

// A 2 x 2 grid (three intervals of nothing: one blank node): the median option alone brings the five lines of
// bits 0 to 4 with it.
TEST_F(StatisticsReportTest, GridLeavesBlankNodesOut) {
  // GridNx and GridNy count intervals, so 1 by 1 means four nodes, at X 0 and 10 and Y 0 and 20.
  PlotDocument &d = doc();
  d.DocumentKind = kKindGrid;
  d.GridNx = d.GridNy = 1;
  d.GridXMin = 0, d.GridXMax = 10, d.GridYMin = 0, d.GridYMax = 20;
  // The filled nodes 4, 2 and 6 have mean 4 and squared deviations 0, 4 and 4, so the deviation is
  // sqrt(8 / 2) = 2. The number of points still includes the blank node; the box report counts
  // filled nodes only.
  grid_ = {4, -1.0E37, 2, 6};  // (1,1) (2,1) (1,2) (2,2), X fastest
  d.GridData = grid_.data();
  d.NumCurves = 1;
  g_Preferences.PeakOptions = 64 | 512;
  EXPECT_EQ(Report(), "Minimum Z = " + N(2) + " at X = " + N(0) + ", Y = " + N(20) + "\r\n" + "Maximum Z = " + N(6) +
                          " at X = " + N(10) + ", Y = " + N(20) + "\r\n" + "Max - Min = " + N(4) +
                          "\r\nMean = " + N(4) + "\r\nStandard deviation = " + N(2) + "\r\nMedian = " + N(4) +
                          "\r\nNumber of points = 4\r\n");
  // Unlike the XY report, this one leaves the added bits set in the preference; 31 is bits 0 to 4.
  EXPECT_EQ(g_Preferences.PeakOptions, 64 | 512 | 31);
}

TEST_F(StatisticsReportTest, ScatteredPointsAndDataSets) {
  PlotDocument &d = doc();
  d.DocumentKind = kKindXYZV;
  // Four numbers make a point: X, Y, Z and the value reported as A. The values are 5 and 3, so the
  // minimum is 3 at (1, 2) and the spread 2.
  points_ = {0, 0, 0, 5, 1, 2, 0, 3};
  d.PointData = points_.data();
  d.NumNodes = 2;
  d.NumCurves = 1;
  g_Preferences.PeakOptions = 1 | 4;
  EXPECT_EQ(Report(),
            "Minimum A = " + N(3) + " at X = " + N(1) + ", Y = " + N(2) + "\r\nMax - Min A = " + N(2) + "\r\n");

  // The same array now serves as two sets of one point each. The fourth number is labelled Z, and
  // the empty legend gives way to "Data set 2".
  d.DocumentKind = kKindXYZVSets;
  d.NumNodes = 1;
  d.NumCurves = 2;
  d.NumPoints[1] = d.NumPoints[2] = 1;
  std::strcpy(d.Legend[1], "First");
  d.Legend[2][0] = '\0';
  g_Preferences.PeakOptions = 2 | 512;
  EXPECT_EQ(Report(), "First\r\nMaximum Z = " + N(5) + " at X = " + N(0) + ", Y = " + N(0) +
                          "\r\nNumber of points = 1\r\n\r\nData set 2\r\nMaximum Z = " + N(3) + " at X = " + N(1) +
                          ", Y = " + N(2) + "\r\nNumber of points = 1\r\n");
}

TEST_F(StatisticsReportTest, CopiesIntoTheCallersText) {
  Curves({{1}}, {{1}});
  g_Preferences.PeakOptions = 512;
  char text[64];
  std::memset(text, 'x', sizeof text);
  kv_ComputeStatistics(nullptr, 1, 0, text, sizeof text);
  EXPECT_STREQ(text, "Curve 1\r\nNumber of points = 1\r\n");
  // Too small: the text is filled and carries no NUL.
  char small[8];
  std::memset(small, 'x', sizeof small);
  kv_ComputeStatistics(nullptr, 1, 0, small, sizeof small);
  // The seven characters of the heading and the carriage return fill all eight bytes, so the
  // length is given instead of relying on a NUL.
  EXPECT_EQ(std::string(small, sizeof small), "Curve 1\r");
  // A kind without a report leaves the text alone.
  doc().DocumentKind = kKindOneD;
  std::string none;
  EXPECT_FALSE(kv_StatisticsReport(1, none));
  std::memset(text, 'x', sizeof text);
  kv_ComputeStatistics(nullptr, 1, 0, text, sizeof text);
  EXPECT_EQ(text[0], 'x');
}

// The curve X 1, 2, 3, 4, Y 2, 4, 4, 10 over ranges of X: the ends count, the order of the ends names the heading,
// moments that cannot be computed print as 0 and a curve without points in the range says so.
TEST_F(StatisticsReportTest, RangeReportsCountThePointsBetweenTheEnds) {
  // The ends 4 and 0.5 select the same points as 0.5 and 4, with mean 20 / 4 = 5. Between 1.5 and
  // 3.5 both values are 4, so the deviation is zero and skewness and kurtosis print as 0, where
  // the full report writes the overflow text for equal values.
  Curves({{1, 2, 3, 4}, {1, 2, 3, 4}}, {{2, 4, 4, 10}, {1, 1, 1, 1}});
  doc().CurveHidden[2] = 1;
  const std::string none = "Curve 1\r\nOut of range\r\n\r\n";
  struct Case {
    double lo, hi;
    int options;
    std::string body;
  } cases[] = {
      {2, 3, 1 | 2 | 512,
       "Curve 1\r\nMinimum = " + N(4) + " at X = " + N(2) + "\r\nMaximum = " + N(4) + " at X = " + N(2) +
           "\r\nNumber of points = 2\r\n\r\n"},
      {4, 0.5, 8 | 512, "Curve 1\r\nMean = " + N(5) + "\r\nNumber of points = 4\r\n\r\n"},
      {1.5, 3.5, 32 | 64 | 128 | 256,
       "Curve 1\r\nStandard error = " + N(0) + "\r\nMedian = " + N(4) + "\r\nSkewness = " + N(0) +
           "\r\nKurtosis = " + N(0) + "\r\n\r\n"},
      {3.5, 4, 16 | 512, "Curve 1\r\nStandard deviation = " + N(0) + "\r\nNumber of points = 1\r\n\r\n"},
      {4.5, 9, 512, none},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    g_Preferences.PeakOptions = c.options;
    std::string report;
    ASSERT_TRUE(kv_RangeStatisticsReport(1, c.lo, c.hi, report));
    EXPECT_EQ(report, "Peaks between x=" + N(c.lo) + " and " + N(c.hi) + "\r\n\r\n" + c.body);
  }
  // Only XY plots have a range report.
  doc().DocumentKind = kKindGrid;
  std::string report;
  EXPECT_FALSE(kv_RangeStatisticsReport(1, 1, 2, report));
}

// The 2 x 2 grid of GridLeavesBlankNodesOut and two scattered points under boxes: nodes on an edge count, blank
// nodes never do, and an empty box says so without a heading.
TEST_F(StatisticsReportTest, BoxReportsCountTheNodesAndPointsInside) {
  PlotDocument &d = doc();
  d.GridNx = d.GridNy = 1;
  d.GridXMin = 0, d.GridXMax = 10, d.GridYMin = 0, d.GridYMax = 20;
  grid_ = {4, -1.0E37, 2, 6};
  d.GridData = grid_.data();
  points_ = {0, 0, 0, 5, 1, 2, 0, 3};
  d.PointData = points_.data();
  d.NumNodes = 2;
  d.NumCurves = 1;
  // The top edge holds 2 and 6, whose deviation is sqrt(8 / 1); the box up to (5, 5) holds the
  // single node 4. The scattered kind reads the array three numbers to a point, giving (0, 0) with
  // Z 0 and (5, 1) with Z 2, so only the first lies in the box from -1 to 2.
  struct Case {
    int kind;
    double x1, y1, x2, y2;
    int options;
    std::string body;  // after the heading; "" for no point in the box
  } cases[] = {
      {kKindGrid, 0, 0, 10, 20, 512 | 1,
       "Minimum Z = " + N(2) + " at X = " + N(0) + ", Y = " + N(20) + "\r\nNumber of points = 3\r\n"},
      {kKindGrid, 0, 20, 10, 20, 64 | 512 | 31,
       "Minimum Z = " + N(2) + " at X = " + N(0) + ", Y = " + N(20) + "\r\nMaximum Z = " + N(6) + " at X = " + N(10) +
           ", Y = " + N(20) + "\r\nMax - Min = " + N(4) + "\r\nMean = " + N(4) +
           "\r\nStandard deviation = " + N(std::sqrt(8.0)) + "\r\nMedian = " + N(4) + "\r\nNumber of points = 2\r\n"},
      {kKindGrid, 0, 0, 5, 5, 4 | 128 | 256 | 512,
       "Max - Min = " + N(0) + "\r\nSkewness = **Overflow**\r\nKurtosis = **Overflow**\r\nNumber of points = 1\r\n"},
      {kKindGrid, 6, 0, 10, 5, 512, ""},  // only the blank node
      {kKindXYZV, 0.5, 1, 1, 3, 1 | 4 | 512,
       "Minimum A = " + N(3) + " at X = " + N(1) + ", Y = " + N(2) + "\r\nMax - Min A = " + N(0) +
           "\r\nNumber of points = 1\r\n"},
      {kKindScattered, -1, -1, 2, 2, 2 | 512,
       "Maximum Z = " + N(0) + " at X = " + N(0) + ", Y = " + N(0) + "\r\nNumber of points = 1\r\n"},
      {kKindScattered, 2, 2, 3, 3, 1, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    d.DocumentKind = c.kind;
    g_Preferences.PeakOptions = c.options;
    std::string report;
    ASSERT_TRUE(kv_BoxStatisticsReport(1, c.x1, c.y1, c.x2, c.y2, report));
    // The empty-box message replaces the whole text and the call still returns true; false is for
    // a kind without a box report, such as XY below.
    const std::string heading =
        "Peaks from X,Y=(" + N(c.x1) + "," + N(c.y1) + ") to (" + N(c.x2) + "," + N(c.y2) + ")\r\n\r\n";
    EXPECT_EQ(report, c.body.empty() ? "No points within box!" : heading + c.body);
  }
  d.DocumentKind = kKindXY;
  std::string report;
  EXPECT_FALSE(kv_BoxStatisticsReport(1, 0, 0, 1, 1, report));
}

}  // namespace
