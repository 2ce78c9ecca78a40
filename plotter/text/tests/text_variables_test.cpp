/*
 * Checks how variables and "$=(...)" groups in a text are replaced by values of document 1, how
 * formulas with variables are evaluated, and which texts depend on an axis. The fixture opens the
 * document and fills its curves and stored limits; Substituted then runs a text through the
 * substitution and strips the padding. Tables cover the plain cases, while separate tests change
 * limits, axis formats or the global decimal symbol first. The last table needs no document, since
 * that check looks at the text alone.
 */
#include "document_fixture.h"
#include "axes/number_format.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "support/number_utils.h"
#include "text/expression.h"
#include "text/text_variables.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Document 1: curve 1 has X 1..5 and Y 10..50, curve 2 has X 0..2 and Y 5..7; the Y axis writes two decimals.
class TextVariablesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The tests address the document as number 1, so the slot must be that one; a failed ASSERT
    // here keeps the test body from running with doc_ still null.
    ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 1);
    doc_ = g_DocTable[1];
    std::strcpy(g_DecimalSymbol, ".");
    doc_->NumCurves = 2;
    doc_->NumPoints[1] = 5;
    doc_->NumPoints[2] = 3;
    for (int i = 1; i <= 5; ++i) kv_X(*doc_, i, 1) = i, kv_Y(*doc_, i, 1) = 10 * i;
    for (int i = 1; i <= 3; ++i) kv_X(*doc_, i, 2) = i - 1, kv_Y(*doc_, i, 2) = 4 + i;
    // Limits are stored apart from the points, and the range variables without a list of X bounds
    // read these, so a test can change $XMAX without touching the data. Index 0 spans both curves:
    // X from 0 to 5, Y from 5 to 50.
    doc_->CurveXMin[0] = 0, doc_->CurveXMax[0] = 5;
    doc_->CurveYMin[0] = 5, doc_->CurveYMax[0] = 50;
    doc_->CurveXMin[1] = 1, doc_->CurveXMax[1] = 5, doc_->CurveYMin[1] = 10, doc_->CurveYMax[1] = 50;
    doc_->CurveXMin[2] = 0, doc_->CurveXMax[2] = 2, doc_->CurveYMin[2] = 5, doc_->CurveYMax[2] = 7;
    doc_->NumberFormatY = kFormatDefault;
    doc_->decimalplaces[1] = -1;
    doc_->decimalplaces[2] = 2;
  }
  void TearDown() override {
    // The symbol is global and some tests set a comma, which would otherwise reach the tests that
    // follow.
    std::strcpy(g_DecimalSymbol, ".");
    DocumentTest::TearDown();
  }

  std::string Substituted(const char *text, int curve = 0) {
    char out[1100];
    kv_SubstituteTextVariables(1, curve, text, out, sizeof out);
    // The output is padded with blanks and has no terminator, so the string is built by length.
    // For blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an empty
    // string.
    std::string s(out, sizeof out);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  PlotDocument *doc_ = nullptr;
};

struct Case {
  const char *text;
  const char *expected;
};

// $YMAX(0,0,1.5) looks at both curves for X from 0 to 1.5 and finds Y 10, 5 and 6, hence 10.00.
// $AREA(1,1,3) adds the trapezoids 15 and 25. $X(2) has no point number, so it gives curve 1,
// point 1 and leaves "(2)" standing. An unreadable list stops the names later in the table too,
// which is why $YMAX stays after $YMIN(1,a,b) while $XMAX is already 5.
const Case kCases[] = {
    {"Max = $YMAX", "Max = 50.00"},
    {"$YMAX(2)", "7.00"},
    {"$YMIN(1,2,4)", "20.00"},
    {"$YMAX(0,0,1.5)", "10.00"},
    {"$YMIN(1,0)", "!syntax error"},
    {"$YMIN(1,100,200)", "!none found"},
    {"$X(2,3)", "2"},
    {"$X(2)", "1(2)"},
    {"$Y(2,9)", "0"},
    {"$XMAX(101) and $XMAX", "$XMAX(101) and $XMAX"},
    {"$XMAX(2) $XMIN(1)", "2 1"},
    {"$NPTS $NPTS(2)", "8 3"},
    {"$YLAST(2) $YFIRST(1)", "7.00 10.00"},
    {"$YFIRST(5)", "!undefined"},
    {"$YLAST(100)", "!undefined"},
    {"$YFIRST", "!undefined"},
    {"$AREA(1,1,3)", "40.00"},
    {"$NC $NC(2)", "1 1(2)"},
    {"$VZMIN", "$VZMIN"},
    {"$=(1+1) to $YMAX", "2 to 50"},
    {"$=($XMAX-$XMIN)*$=(2^3)", "5*8"},
    {"$=(1/0)", "<Divide by zero error>"},
    {"$=(1+)", "<Syntax error>"},
    {"$=(if(1,2))", "<Syntax error>"},
    {"$=(1+2", "$=(1+2"},
    {"$XMAX $YMIN(1,a,b) $YMAX $YMIN(1)", "5 $YMIN(1,a,b) $YMAX $YMIN(1)"},
    {"$YMIN(1,2,3,4,5,6) $YMAX", "$YMIN(1,2,3,4,5,6) $YMAX"},
    {"no variables", "no variables"},
    {"", ""},
    {"   ", ""},
};

TEST_F(TextVariablesTest, ReplacesVariablesAndGroups) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Substituted(c.text), c.expected);
  }
}

TEST_F(TextVariablesTest, ExpressionFormUsesThePointWhateverTheDecimalSymbol) {
  doc_->CurveXMax[0] = 4.25;
  doc_->CurveXMin[0] = 1;
  std::strcpy(g_DecimalSymbol, ",");
  // The limits enter the formula as 4.25 and 1 with a point, and only the result 3.25 is written
  // with the comma. Curve -1 in the next check asks for that inner form directly.
  EXPECT_EQ(Substituted("$=($XMAX-$XMIN)"), "3,25");
  EXPECT_EQ(Substituted("$XMAX*2", -1), "4.25*2");
  EXPECT_EQ(g_DecimalSymbol[0], ',');
}

TEST_F(TextVariablesTest, RangesOnDateAndTimeAxes) {
  doc_->NumberFormatX = kFormatDate;
  doc_->CurveXMin[0] = 100;
  doc_->CurveXMax[0] = 103.5;
  EXPECT_EQ(Substituted("$XRANGE"), "3.5 days");
  EXPECT_EQ(Substituted("$=($XRANGE*2)"), "7");
  std::strcpy(g_DecimalSymbol, ",");
  EXPECT_EQ(Substituted("$XRANGE"), "3,5 days");
  doc_->NumberFormatX = kFormatTimeDays;
  doc_->CurveXMin[0] = 0.25;
  doc_->CurveXMax[0] = 0.5;
  // A quarter of a day is shown as 6 hours, and a group receives the same 6 without its unit, so
  // adding 1 gives 7.
  EXPECT_EQ(Substituted("$XRANGE"), "6 hours");
  EXPECT_EQ(Substituted("$=($XRANGE+1)"), "7");
}

// A drawing that splits dates writes a date value's time of day on a line of its own; the same text elsewhere (a
// note's pop-up, a command) keeps one line.
TEST_F(TextVariablesTest, DrawingsSplitDatesFromTheirTimesWhereAsked) {
  doc_->NumberFormatX = kFormatDateTime;
  std::strcpy(doc_->DateFormat, "M/d/yyyy");
  std::strcpy(doc_->TimeFormat, "H:mm");
  doc_->CurveXMax[0] = 36526.75;
  const auto drawn = [this](bool split) {
    char out[64];
    kv_SubstituteTextVariables(*doc_, 0, "At $XMAX", out, sizeof out, split);
    std::string s(out, sizeof out);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  };
  // The break is written as a backslash and an n, two characters, not as a line feed. Serial day
  // 36526 is 1/1/2000 and .75 of a day is 18:00.
  EXPECT_EQ(drawn(true), "At 1/1/2000\\n18:00");
  EXPECT_EQ(drawn(false), "At 1/1/2000 18:00");
  EXPECT_EQ(Substituted("At $XMAX"), "At 1/1/2000 18:00");
}

TEST_F(TextVariablesTest, FileTitleHoldingItsOwnNameIsReplacedOnce) {
  std::strcpy(doc_->FileTitle, "a$FILETITLEb");
  EXPECT_EQ(Substituted("[$FILETITLE] [$FILETITLE]"), "[a$FILETITLEb] [a$FILETITLEb]");
}

TEST_F(TextVariablesTest, MeanOfOneDimensionalDocumentsReadsOnlyTheirValues) {
  doc_->DocumentKind = kKindOneD;
  doc_->NumPoints[1] = 4;
  const double values[] = {1, 2, 3, 10};
  for (int i = 1; i <= 4; ++i) kv_Y(*doc_, i, 1) = values[i - 1];
  doc_->NumberFormatY = kFormatDefault;
  doc_->decimalplaces[2] = 1;
  double *x = doc_->XData;
  // With no X block a read of X would go through a null pointer. The bounds 0 to 5 apply to the
  // values themselves: 10 drops out and (1 + 2 + 3) / 3 is 2.0. The block is put back before the
  // check, so the document is whole again for TearDown.
  doc_->XData = nullptr;  // such documents need no X block
  std::string mean = Substituted("$MEAN(1,0,5)");
  doc_->XData = x;
  EXPECT_EQ(mean, "2.0");
}

TEST_F(TextVariablesTest, LongTextsAreCutWithoutOverrun) {
  std::string text;
  for (int i = 0; i < 600; ++i) text += "$YMAX ";
  char out[2000];
  std::memset(out, '#', sizeof out);
  kv_SubstituteTextVariables(1, 0, text.c_str(), out, 1500);
  std::string s(out, 1500);
  // The 3600 characters are cut to 1023, that is 170 whole "$YMAX " and a final "$YM" that matches
  // no name. Each value with its blank is as long as its variable, so the last character stays at
  // index 1022 and blanks follow up to 1500.
  EXPECT_EQ(s.find_last_not_of(' '), 1022u);
  EXPECT_EQ(s.substr(0, 12), "50.00 50.00 ");
  EXPECT_EQ(out[1500], '#');
}

TEST_F(TextVariablesTest, EvaluatingSubstitutesBeforeLowerCasing) {
  double value = 0;
  int status = 0;
  kv_EvaluateExpression(kv_Document(1), "$XMAX*2", value, 1, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(value, 10.0);
  kv_EvaluateExpression(kv_Document(1), "$XMAX", value, 1, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(value, 5.0);
  kv_EvaluateExpression(kv_Document(1), "$YMAX+1", value, 1, status);  // of curve 0, all curves
  EXPECT_EQ(value, 51.0);
  EXPECT_TRUE(boxes_.empty());
  kv_EvaluateExpression(kv_Document(1), "$NOSUCH", value, 1, status);  // an unknown variable is no number
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 0.0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Syntax error: unrecognized symbol.");
}

// A formula's variables are those of the record it is evaluated for; without one they stay unreplaced.
TEST_F(TextVariablesTest, EvaluatingReadsTheVariablesOfTheRecordGiven) {
  // The copy stands in no table slot, so 9 * 2 = 18 can only come from the record passed in, not
  // from document 1, whose limit is 5.
  auto other = std::make_unique<PlotDocument>(*doc_);
  other->CurveXMax[0] = 9;
  double value = 0;
  int status = 0;
  kv_EvaluateExpression(other.get(), "$XMAX*2", value, 0, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(value, 18.0);
  kv_EvaluateExpression(nullptr, "$XMAX*2", value, 0, status);
  EXPECT_EQ(status, 0);
}

struct AxisCase {
  int axis;
  const char *text;
  int expected;
};

// A point list counts only at the very start of the text, so "a $X(1,2)" gives 0. Once "$Y(" is
// found its list alone decides for axis 2: "$Y(a) $ZMAX" gives 0 although $ZMAX is there.
const AxisCase kAxisCases[] = {
    {0, "at $XMAX", 1}, {0, "$XYMIN", 1},        {0, "$YMAX", 0},       {1, "$YFIRST", 1},
    {1, "$XMAX", 0},    {1, "$X(1,2)", 1},       {1, "a $X(1,2)", 0},   {1, "$X(1,2", 0},
    {2, "$ZRANGE", 1},  {2, "$Y(3,4) $ZMAX", 1}, {2, "$Y(a) $ZMAX", 0}, {2, "$YMAX", 0},
};

TEST(TextHasAxisVariable, FindsTheVariablesThatFollowAnAxis) {
  for (const AxisCase &c : kAxisCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kv_TextHasAxisVariable(c.axis, c.text, static_cast<int>(std::strlen(c.text))), c.expected);
  }
  // Only the first four characters, "$XMA", may be looked at.
  EXPECT_EQ(kv_TextHasAxisVariable(0, "$XMAX", 4), 0);
}

}  // namespace
