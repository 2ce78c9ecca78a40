// The small Info reports: the point counts of the curves, the six-digit field of a baseline and the average over
// an X range.
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "statistics/baseline.h"
#include "statistics/point_counts.h"

namespace {

using InfoReportsTest = DocumentTest;

TEST_F(InfoReportsTest, PointCountsAreListedThreeToALine) {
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
  for (size_t k = 1; k <= many.size(); ++k)
    EXPECT_NE(all.find("N(" + std::to_string(k) + ")=" + std::to_string(many[k - 1])), std::string::npos) << k;
}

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
  PlotDocument &d = *g_DocTable[1];
  d.CurveCapacity = 2;
  d.CurvePoints = 8;
  int result = 0;
  kv_AllocCurveArrays(1, result);
  ASSERT_EQ(result, 0);
  const double x[] = {0, 1, 2, 3, 1.5}, y[] = {5, 7, 9, 100, 1};
  d.NumCurves = 1;
  d.NumPoints[1] = 5;
  for (int i = 1; i <= 5; ++i) kv_X(d, i, 1) = x[i - 1], kv_Y(d, i, 1) = y[i - 1];
  g_ActiveDocument = 1;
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
    EXPECT_EQ(kv_CurveAverage(1, c.low, c.high, average), c.found);
    if (c.found) { EXPECT_DOUBLE_EQ(average, c.average); }
  }
}

}  // namespace
