// Text tables read into the curves of an XY document.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "axes/date_text.h"
#include "support/regional_settings.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/number_utils.h"
#include "tables/text_header.h"
#include "tables/text_table_options.h"
#include "tables/text_to_curves.h"

namespace {

// Document fields are padded with blanks and may lack a NUL, so the length is bounded by the
// field's size. A field of blanks gives an empty string.
std::string Trimmed(const char *field, size_t size) {
  std::string text(field, strnlen(field, size));
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}
// The size is taken from the array type, so a caller cannot pass a wrong one.
template <size_t N>
std::string Trimmed(const char (&field)[N]) {
  return Trimmed(field, N);
}

class TextToCurvesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    int result = 0;
    // Document 1 starts with room for 10 curves of 16 points; tests that paste more depend on the
    // arrays growing.
    kv_AllocateCurves(1, 10, 16, result);
    ASSERT_EQ(result, 1);
    // The text fields are filled with blanks, so a title or legend that a paste did not write
    // reads as empty through Trimmed.
    for (int k = 0; k <= 100; ++k) std::memset(doc().Legend[k], ' ', sizeof doc().Legend[k]);
    std::memset(doc().XAxis, ' ', sizeof doc().XAxis);
    std::memset(doc().YAxis[1], ' ', sizeof doc().YAxis[1]);
    std::memset(doc().Title1, ' ', sizeof doc().Title1);
  }
  // These settings are shared by all tests, so they go back to the values the other tests expect:
  // no labels, sequential times and a decimal point.
  void TearDown() override {
    kv_TextTableOptions().CsvLabels = 0;
    kv_TextTableOptions().SequentialTime = 1;
    g_DecimalSymbol[0] = '.';
    DocumentTest::TearDown();
  }
  static PlotDocument &doc() { return *g_DocTable[1]; }
  // A first of 0 appends behind the last curve; any other value writes from that curve on.
  void Paste(const std::string &text, int first = 0) {
    kv_PasteTextToCurves(text.c_str(), 1, first == 0 ? doc().NumCurves + 1 : first, status_, y_count_);
  }
  // The points of curve k as (x, y) pairs.
  static std::vector<std::pair<double, double>> Points(int k) {
    // Points and curves both count from 1, and the point index comes first.
    std::vector<std::pair<double, double>> points;
    for (int i = 1; i <= doc().NumPoints[k]; ++i) points.emplace_back(kv_X(doc(), i, k), kv_Y(doc(), i, k));
    return points;
  }
  using Points_ = std::vector<std::pair<double, double>>;
  // The start value -5 matches no expected result, so a paste that left status or count unwritten
  // would fail the checks.
  int status_ = -5;
  int y_count_ = -5;
};

// The first column is the x of every curve, so three columns give two curves, each named by its
// own heading.
TEST_F(TextToCurvesTest, NamesLineGivesLegendsAndTheXAxisTitle) {
  Paste("X,Y1,Y2\r\n1,2,3\r\n2,4,6\r\n");
  EXPECT_EQ(status_, 1);
  EXPECT_EQ(y_count_, 2);
  ASSERT_EQ(doc().NumCurves, 2);
  EXPECT_EQ(Points(1), (Points_{{1, 2}, {2, 4}}));
  EXPECT_EQ(Points(2), (Points_{{1, 3}, {2, 6}}));
  EXPECT_EQ(Trimmed(doc().Legend[1]), "Y1");
  EXPECT_EQ(Trimmed(doc().Legend[2]), "Y2");
  EXPECT_EQ(Trimmed(doc().XAxis), "X");
}

// A lone column gets the row number, counted from 0, as x. Its name becomes the y axis title when
// it is the document's first curve, but a legend when other curves are there already.
TEST_F(TextToCurvesTest, OneValueColumnRunsOverTheRowNumber) {
  Paste("Volts\r\n5\r\n7\r\n9");
  ASSERT_EQ(doc().NumCurves, 1);
  EXPECT_EQ(Points(1), (Points_{{0, 5}, {1, 7}, {2, 9}}));
  EXPECT_EQ(Trimmed(doc().YAxis[1]), "Volts");
  EXPECT_EQ(Trimmed(doc().Legend[1]), "");

  // This is appended as curve 2, so the next paste at 3 meets a document with two curves.
  Paste("1,2\r\n2,3");
  Paste("Volts\r\n5\r\n7\r\n9", 3);
  ASSERT_EQ(doc().NumCurves, 3);
  EXPECT_EQ(Trimmed(doc().Legend[3]), "Volts");
}

// A name made of digits, such as 2014, is not taken as a title. The blank title is then still free
// for "Year".
TEST_F(TextToCurvesTest, XColumnNamesOfDigitsLeaveTheAxisTitle) {
  Paste("2014,B\r\n1,2\r\n2,3");
  EXPECT_EQ(Trimmed(doc().XAxis), "");
  Paste("Year,B\r\n1,2\r\n2,3");
  EXPECT_EQ(Trimmed(doc().XAxis), "Year");
}

TEST_F(TextToCurvesTest, MoreThanAHundredCurvesAreRefusedWithTheMessage) {
  // One x and three y columns from curve 99 on would fill 99, 100 and 101. The count of y columns
  // is still reported, but the document gains no curve.
  Paste("1,2,3,4\r\n5,6,7,8", 99);
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(y_count_, 3);
  EXPECT_EQ(doc().NumCurves, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Too many curves (101); Maximum is 100.");
}

TEST_F(TextToCurvesTest, WordsOnlyFindNoPattern) {
  Paste("alpha beta\r\ngamma delta");
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(y_count_, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Unable to find a pattern of data columns in clipboard text.");
}

TEST_F(TextToCurvesTest, RowsBeyondThePointsGrowTheArraysOnce) {
  std::string text;
  for (int i = 1; i <= 1000; ++i) text += std::to_string(i) + "," + std::to_string(2 * i) + "\r\n";
  int result = 0;
  // This replaces the arrays of the set-up with 512 points a curve; 1000 rows do not fit, and one
  // doubling to 1024 holds them.
  kv_AllocateCurves(1, 4, 512, result);
  Paste(text);
  EXPECT_EQ(status_, 1);
  EXPECT_EQ(doc().CurvePoints, 1024);
  ASSERT_EQ(doc().NumPoints[1], 1000);
  EXPECT_EQ(kv_X(doc(), 1000, 1), 1000.0);
  EXPECT_EQ(kv_Y(doc(), 1000, 1), 2000.0);
}

TEST_F(TextToCurvesTest, SequentialTimesOfDay) {
  const std::string text = "23:00,1\r\n23:30,2\r\n00:30,3";
  Paste(text);
  EXPECT_NEAR(kv_X(doc(), 1, 1), 23.0 / 24, 1e-9);
  // 00:30 is earlier than the 23:30 before it, so a day is added: 1 + 0.5/24. With the switch off,
  // below, the same cell stays at 0.5/24.
  EXPECT_NEAR(kv_X(doc(), 3, 1), 1 + 0.5 / 24, 1e-9);
  EXPECT_EQ(doc().NumberFormatX, 20);
  kv_TextTableOptions().SequentialTime = 0;
  Paste(text, 1);
  EXPECT_NEAR(kv_X(doc(), 3, 1), 0.5 / 24, 1e-9);
}

TEST_F(TextToCurvesTest, MissingCellsAndTheEndOfTheData) {
  // Column A is empty throughout: its curve goes and B and C move down with their legends. A nan gives no point,
  // a blank line ends the data.
  Paste("X,A,B,C\r\n1,,2,3\r\n2,,nan,6\r\n3,,4,\r\n\r\n4,,5,6");
  EXPECT_EQ(status_, 1);
  ASSERT_EQ(doc().NumCurves, 2);
  EXPECT_EQ(Trimmed(doc().Legend[1]), "B");
  EXPECT_EQ(Trimmed(doc().Legend[2]), "C");
  // B loses its second point to the nan and C its third to the empty last cell, so each curve
  // keeps its own x values. The row after the blank line appears in neither.
  EXPECT_EQ(Points(1), (Points_{{1, 2}, {3, 4}}));
  EXPECT_EQ(Points(2), (Points_{{1, 3}, {2, 6}}));
}

// A text where a number belongs keeps rows out of the data, and a box says which cell and what became of the rows:
// within a long run of rows the data end above it, within the first rows they begin below it. A table without one,
// with an empty cell or with a line of numbers above its names line, says nothing.
TEST_F(TextToCurvesTest, ATextCellInTheDataIsNamed) {
  std::string long_run = "X\tA\r\n";
  Points_ run_points;
  for (int x = 1; x <= 22; ++x) {
    long_run += std::to_string(x) + "\t" + std::to_string(2 * x) + "\r\n";
    run_points.emplace_back(x, 2 * x);
  }
  long_run += "23\tn/a\r\n24\t7\r\n";
  const struct {
    const char *what;
    std::string text;
    Points_ first;  // the points of the first new curve
    const char *box;
  } cases[] = {
      {"within a long run: the data end above it", long_run, run_points,
       "Line 24 of the table holds \"n/a\" in column 2, where a number belongs: the data end above it, and the lines "
       "from there on are not read. A cell without a value can be left empty."},
      {"within the first rows: the data begin below it",
       "X\tA\tB\r\n1\t2\t3\r\n2\tn/a\t1\r\n3\t3\t5\r\n4\t1\t2\r\n",
       {{3, 3}, {4, 1}},
       "Line 3 of the table holds \"n/a\" in column 2, where a number belongs: the data are taken to begin below it, "
       "and the lines above it are read as titles and names. A cell without a value can be left empty."},
      {"an empty cell", "X\tA\tB\r\n1\t2\t3\r\n2\t\t1\r\n3\t3\t5\r\n", {{1, 2}, {3, 3}}, nullptr},
      {"numbers above the names", "1999\t2000\r\n1\t2\r\nX\tY\r\n1\t5\r\n2\t6\r\n", {{1, 5}, {2, 6}}, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Messages pile up over the cases, so they are cleared to count those of one paste.
    boxes_.clear();
    // The cases append to the same document, so the first new curve is the one behind the old
    // count.
    const int before = doc().NumCurves;
    Paste(c.text);
    EXPECT_EQ(status_, 1);
    ASSERT_GT(doc().NumCurves, before);
    EXPECT_EQ(Points(before + 1), c.first);
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes_.empty()) << boxes_[0];
    } else {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0], c.box);
    }
  }
}

// The row ending in a separator stays in the data: curve 1 keeps its point at x = 3, and only
// curve 2 goes without one there.
TEST_F(TextToCurvesTest, ATrailingSeparatorIsAnEmptyLastColumn) {
  for (const char *text : {"1,2,5\r\n3,4,\r\n5,6,7", "1;2;5\r\n3;4;\r\n5;6;7"}) {
    SCOPED_TRACE(text);
    Paste(text, 1);
    EXPECT_EQ(Points(1), (Points_{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(Points(2), (Points_{{1, 5}, {5, 7}}));
  }
}

// A comma inside quotes groups thousands and does not separate, so "1,234.5" is one cell.
// Hexadecimal 0x1F is 31, 45% is stored as 0.45, and a D marks an exponent like an E, so 1.5D2 is
// 150.
TEST_F(TextToCurvesTest, CellsOfEachKind) {
  struct Case {
    const char *text;
    double x, y;
  } cases[] = {
      {"\"1,234.5\",\"6\"", 1234.5, 6},
      {"0x1F,45%", 31, 0.45},
      {"\"$1,200.50\",2", 1200.5, 2},
      {"1.5D2,-.5e1", 150, -5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Paste(c.text, 1);
    ASSERT_EQ(doc().NumPoints[1], 1);
    EXPECT_DOUBLE_EQ(kv_X(doc(), 1, 1), c.x);
    EXPECT_DOUBLE_EQ(kv_Y(doc(), 1, 1), c.y);
  }
}

TEST_F(TextToCurvesTest, DecimalCommaInTabText) {
  g_DecimalSymbol[0] = ',';
  // Read with a decimal comma, the first row is 2.5 and 3.25; splitting at the commas would give
  // more columns.
  Paste("2,5\t3,25\r\n4,5\t1");
  EXPECT_EQ(Points(1), (Points_{{2.5, 3.25}, {4.5, 1}}));
}

TEST_F(TextToCurvesTest, DateAndTimeColumnsJoin) {
  Paste("Date,Time,Value\r\n2014-05-06,10:30,5\r\n2014-05-07,12:00,6");
  ASSERT_EQ(doc().NumCurves, 1);
  const double day = kv_ParseDatePart("2014-05-06", 10, nullptr);
  // A date that could not be read must not slip into the expected points, so the test stops here
  // unless it gave a positive day.
  ASSERT_GT(day, 0);
  // Dates count in days and times in fractions of one: 10:30 adds 10.5/24, and noon on the next
  // day gives day + 1.5. Date and time form one x column, so three columns leave one curve, and
  // the axis title joins both names.
  EXPECT_EQ(Points(1), (Points_{{day + 10.5 / 24, 5}, {day + 1.5, 6}}));
  EXPECT_EQ(Trimmed(doc().XAxis), "Date & Time");
  EXPECT_EQ(Trimmed(doc().YAxis[1]), "Value");
  EXPECT_EQ(doc().NumberFormatX, 13);
}

TEST_F(TextToCurvesTest, AnUnreadableDateIsAMissingCellNotTheEnd) {
  Paste("Date,Value\r\n2014-05-06,5\r\n2014-13-45,6\r\n2014-05-08,7");
  ASSERT_EQ(doc().NumCurves, 1);
  // Month 13 and day 45 make the second row's x unreadable. That row gives no point, but the third
  // is still read and becomes point 2.
  ASSERT_EQ(doc().NumPoints[1], 2);
  EXPECT_EQ(kv_Y(doc(), 2, 1), 7.0);
  EXPECT_EQ(doc().NumberFormatX, 6);
}

TEST_F(TextToCurvesTest, HeaderTitles) {
  // A title line is cut at its comma, so "Run 5, first try" gives "Run 5".
  Paste("Run 5, first try\r\nX,Y\r\n1,2\r\n3,4");
  EXPECT_EQ(Trimmed(doc().Title1), "Run 5");
  // The title is blanked again so that the next check sees only what the second paste writes.
  std::memset(doc().Title1, ' ', sizeof doc().Title1);
  Paste("\"Pressure test\"\r\n1,2\r\n3,4", 1);
  EXPECT_EQ(Trimmed(doc().Title1), "Pressure test");

  struct Case {
    const char *line;
    bool gives;
    const char *title;
  } cases[] = {{"1, 2, 3", false, ""},
               {"x", false, ""},
               {"\"Quoted\" rest", true, "Quoted"},
               {",leading comma", true, ",leading comma"},
               {"a\tb", true, "a b"}};
  for (const Case &c : cases) {
    std::string title;
    EXPECT_EQ(kv_HeaderLineTitle(c.line, title), c.gives) << c.line;
    if (c.gives) { EXPECT_EQ(title, c.title); }
  }
}

TEST_F(TextToCurvesTest, PointLabelsFromTheThirdField) {
  // With this switch on, the text in the third field becomes a label of the row's point. Labels
  // are stored from index 0, while the curve and point they name count from 1.
  kv_TextTableOptions().CsvLabels = 1;
  Paste("1,2,peak\r\n2,3,\"low\"");
  ASSERT_EQ(doc().NumPointLabels, 2);
  EXPECT_STREQ(doc().LabelData[0].Template, "peak");
  EXPECT_EQ(doc().LabelData[0].Curve, 1);
  EXPECT_EQ(doc().LabelData[0].Point, 1);
  EXPECT_EQ(doc().LabelData[0].Flags & 0x10, 0x10);
  EXPECT_STREQ(doc().LabelData[1].Template, "low");
}

TEST_F(TextToCurvesTest, AnUpdateInsideTheDocumentKeepsTheCurvesBehindIt) {
  Paste("1,2,3,4\r\n2,3,4,5");
  ASSERT_EQ(doc().NumCurves, 3);
  // The new table has one y column and three rows, so it replaces curve 1 and gives it a third
  // point. Curve 3 must keep its two points although it shares the arrays with the longer curve.
  Paste("1,9\r\n2,8\r\n3,7", 1);
  EXPECT_EQ(doc().NumCurves, 3);
  EXPECT_EQ(Points(1), (Points_{{1, 9}, {2, 8}, {3, 7}}));
  EXPECT_EQ(Points(3), (Points_{{1, 4}, {2, 5}}));
}

TEST_F(TextToCurvesTest, LongLinesAndCellsLoseNothing) {
  // 51 columns of 301-character numbers: a line of more than 15000 characters.
  std::string row;
  for (int k = 0; k <= 50; ++k) row += (k ? "," : "") + std::string(300, '0') + std::to_string(k % 10);
  Paste(row + "\r\n" + row);
  EXPECT_EQ(status_, 1);
  // 50 curves exceed the 10 set up, so the arrays have to grow as well. Each number is 300 zeros
  // and the last digit of its column index, so curve 50 holds 0 and curve 49 holds 9; a cell cut
  // short would lose that digit.
  ASSERT_EQ(doc().NumCurves, 50);
  EXPECT_EQ(kv_Y(doc(), 2, 50), 0.0);
  EXPECT_EQ(kv_Y(doc(), 2, 49), 9.0);
}

}  // namespace
