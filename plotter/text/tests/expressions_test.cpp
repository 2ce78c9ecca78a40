/*
 * Tests formula handling in stages: the rewriting of a typed text into the parser's notation, its
 * evaluation to a number, and the messages for failures. Most tests run a table of texts, with
 * SCOPED_TRACE naming the row that fails. Preparation is tested through an ExpressionSession and
 * the rest mainly through kv_EvaluateExpression, whose boxes the fixture collects. User constants
 * and the decimal symbol are shared by the whole program, so they are reset around each test.
 */
#include "document_fixture.h"
#include "documents/document_table.h"
#include "program_fixture.h"
#include "support/number_utils.h"
#include "text/expression.h"

#include <cmath>
#include <cstring>

namespace {

class ExpressionTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // An empty list leaves the constants undefined, so a formula using a fails until a test sets
    // it.
    kv_SetUserConstants({});
    std::strcpy(g_DecimalSymbol, ".");
  }
  void TearDown() override {
    kv_SetUserConstants({});
    std::strcpy(g_DecimalSymbol, ".");
    DocumentTest::TearDown();
  }

  // The prepared form of the text in a new parser session, or "FAILED" when the preparation refuses it.
  std::string Prepared(const char *text) {
    ExpressionSession session;
    EXPECT_TRUE(session.Open());
    return PreparedInSession(session, text);
  }
  // The prepared form of the text in the session given.
  std::string PreparedInSession(ExpressionSession &session, const char *text) {
    char buffer[512];
    // The buffer's 512 characters are also the room the rewritten text has to fit in.
    std::snprintf(buffer, sizeof buffer, "%s", text);
    // Starts at -1, so a status that Prepare does not set ends as "FAILED" without passing for a
    // refusal.
    int status = -1;
    session.Prepare(buffer, sizeof buffer, status);
    if (status == 0) { EXPECT_STREQ(buffer, text) << "a refused text is left unchanged"; }
    return status == 1 ? buffer : "FAILED";
  }
};

struct RewriteCase {
  const char *text;
  const char *prepared;
};

// An if becomes arithmetic: condition times first branch plus one minus condition times second. A
// condition without a comparison is tested against 0 with the branches swapped: if(3,1,2) gives
// ((3)=0)*(2)+(1-((3)=0))*(1), which is 0*2 + 1*1 = 1. Exponents turn into powers of ten, so "e-2"
// becomes "*10^(-2)" with no left operand. Each sum call gets its own letter, and eleven in one
// text are refused.
const RewriteCase kRewrites[] = {
    {"Y = 2 * X", "2*x"},
    {"f(x)=x", "f(x)=x"},
    {"--x", "+x"},
    {"x+-2", "x-2"},
    {"x**2", "x^2"},
    {"Y1+y2", "l+m"},
    {"(((x)))", "(x)"},
    {"if(x<2,1,2)", "(x<2)*(1)+(1-(x<2))*(2)"},
    {"if(3,1,2)", "((3)=0)*(2)+(1-((3)=0))*(1)"},
    {"1+if(x>1,if(y>1,1,2),3)", "1+((x>1)*((y>1)*(1)+(1-(y>1))*(2))+(1-(x>1))*(3))"},
    {"1.5E-3*x", "1.5*10^(-3)*x"},
    {"2e+5", "2*10^(5)"},
    {"e-2", "*10^(-2)"},
    {"sum(x)+rowsum(y)", "sumA(x)+sumB(y)"},
    {"if(x,1)", "FAILED"},
    {"if(x,,2)", "FAILED"},
    {"if(x<1,1,2", "FAILED"},
    {"sum(1)+sum(2)+sum(3)+sum(4)+sum(5)+sum(6)+sum(7)+sum(8)+sum(9)+sum(10)+sum(11)", "FAILED"},
};

TEST_F(ExpressionTest, PreparationRewritesIntoTheParserNotation) {
  for (const RewriteCase &c : kRewrites) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Prepared(c.text), c.prepared);
  }
}

TEST_F(ExpressionTest, PreparationReadsTheDecimalCommaOutsideQuotes) {
  std::strcpy(g_DecimalSymbol, ",");
  // With a decimal comma the semicolon separates arguments, so "1,5;2" means 1.5 and 2; a comma
  // inside quotes stays as typed.
  EXPECT_EQ(Prepared("if(x>1,5;2;3)"), "(x>1.5)*(2)+(1-(x>1.5))*(3)");
  EXPECT_EQ(Prepared("\"a,b\"+1,5"), "\"a,b\"+1.5");
}

TEST_F(ExpressionTest, PreparationRefusesTextsThatOutgrowTheBuffer) {
  // The typed text has 509 characters and fits the 512 of the buffer, but writing out the if makes
  // it 521.
  std::string longIf = "if(x<1," + std::string(250, '1') + "," + std::string(250, '2') + ")";
  EXPECT_EQ(Prepared(longIf.c_str()), "FAILED");
  // 13 characters fit with their NUL, but with both exponents written out the text would be 23
  // long.
  char small[16] = "1.5e-3+2.5e-3";
  int status = -1;
  ExpressionSession session;
  session.Prepare(small, sizeof small, status);  // 1.5*10^(-3)+... does not fit 16 characters
  EXPECT_EQ(status, 0);
  EXPECT_STREQ(small, "1.5e-3+2.5e-3");
}

// The letters count on within one session, A and then B, and begin at A again in a new one. The
// inner block ends the first session before the second is opened.
TEST_F(ExpressionTest, SumLetteringStartsAgainWithEachParserSession) {
  {
    ExpressionSession first;
    ASSERT_TRUE(first.Open());
    EXPECT_EQ(PreparedInSession(first, "sum(1)"), "sumA(1)");
    EXPECT_EQ(PreparedInSession(first, "sum(2)"), "sumB(2)");
  }
  ExpressionSession second;
  ASSERT_TRUE(second.Open());
  EXPECT_EQ(PreparedInSession(second, "sum(3)"), "sumA(3)");
}

struct ValueCase {
  const char *text;
  double value;
};

// Sin(30)*2 is 1 because angles are in degrees, and capital letters are accepted. With a = 2, b =
// 3 and k = 10 set by the test, a*b is 6 and k-a is 8. In the last row the inner if gives 20 and
// the outer one picks it, so the sum is 21.
const ValueCase kValues[] = {
    {"12.5", 12.5},
    {"-3", -3},
    {"1e5", 1e5},
    {"2pi", 2 * M_PI},
    {".5pi", 0.5 * M_PI},
    {"Sin(30)*2", 1},
    {"if(3,1,2)", 1},
    {"if(1-1,1,2)", 2},
    {"y=2*3", 6},
    {"2**3", 8},
    {"--4", 4},
    {"1.5E-3*1000", 1.5},
    {"a*b", 6},
    {"k-a", 8},
    {"(((2)))", 2},
    {"sum(1,2)+sum(3)", 6},
    {"1+if(2>1,if(1>2,10,20),30)", 21},
};

TEST_F(ExpressionTest, EvaluatesFormulasWithTheUserConstants) {
  kv_SetUserConstants({2, 3, 0, 0, 0, 0, 0, 0, 0, 10});  // a, b and k
  for (const ValueCase &c : kValues) {
    SCOPED_TRACE(c.text);
    double value = -99;
    int status = -1;
    kv_EvaluateExpression(nullptr, c.text, value, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_NEAR(value, c.value, 1e-12);
  }
  EXPECT_TRUE(boxes_.empty());
}

// x, y, z and r are known only when the last argument is true, and then stand at 0, so both sums
// come to 7. Without it the same texts fail.
TEST_F(ExpressionTest, PointVariablesOnlyWhenAskedFor) {
  for (const char *text : {"x+r+7", "y+z+7"}) {
    SCOPED_TRACE(text);
    double value = 0;
    int status = 0;
    kv_EvaluateExpression(nullptr, text, value, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(value, 0.0);
    kv_EvaluateExpression(nullptr, text, value, 0, status, true);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(value, 7.0);  // r, x, y and z are 0
  }
}

struct FailureCase {
  const char *text;
  const char *message;
};

// The first rows parse but fail in the calculation, as 10^400 is beyond the range of a double.
// Later ones are syntax errors, found from the order of the symbols. "e-2" gets the missing
// operand message because its prepared form starts with "*". The last row is already refused by
// the preparation, and its message quotes the text.
const FailureCase kFailures[] = {
    {"1/0", "Divide by zero error"},
    {"sqrt(0-4)", "Square root of a negative number error"},
    {"asin(2)", "Invalid argument"},
    {"10^400", "Overflow error"},
    {"sin(1,2)", "Too many parameters"},
    {"a+1", "Function not parsed correctly"},  // a zero constant stays undefined
    {"(1+2", "Syntax error: unmatched parentheses."},
    {"1+#", "Syntax error: unrecognized symbol."},
    {"sinn(1)", "Syntax error: invalid token. Check your spelling."},
    {"2(1)", "Syntax error: missing operator before open parenthesis."},
    {"(1)2", "Syntax error: missing operator after close parenthesis."},
    {"(*2)", "Syntax error: invalid operator or character after open parenthesis."},
    {"(2*)", "Syntax error: invalid operator or character before close parenthesis."},
    {"5x+1", "Syntax error: missing operator before variable. For example \"5x\" rather than \"5*x\""},
    {"x/",
     "Syntax error: missing operand after operator. For example \"x/\" is missing the divisor, or a function "
     "(e.g. sin) is not immediately followed by an open parenthesis."},
    {"e-2",
     "Syntax error: missing operand after operator. For example \"x/\" is missing the divisor, or a function "
     "(e.g. sin) is not immediately followed by an open parenthesis."},
    {"if(x,1)", "Syntax error in if(x,1)"},
};

TEST_F(ExpressionTest, FailuresGiveZeroAndTheirMessage) {
  for (const FailureCase &c : kFailures) {
    SCOPED_TRACE(c.text);
    // Emptied for each row, so that the one box counted below belongs to this text.
    boxes_.clear();
    // Value and status start as the opposite of what a failure must leave.
    double value = 5;
    int status = 1;
    // Point variables are switched on so that x in these texts is known and the intended error is
    // the one reported.
    kv_EvaluateExpression(nullptr, c.text, value, 1, status, true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(value, 0.0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], c.message);
    boxes_.clear();
    kv_EvaluateExpression(nullptr, c.text, value, 0, status, true);
    EXPECT_TRUE(boxes_.empty());
  }
}

// The evaluator's boxes go over the frame window, also while a dialog over the frame is the active window.
TEST_F(ExpressionTest, FailureBoxesAreOwnedByTheFrame) {
  HWND frame = CreateWindowExA(0, "Static", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                               nullptr, nullptr);
  HWND dialog = CreateWindowExA(0, "Static", "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 200, 100, frame,
                                nullptr, nullptr, nullptr);
  ConnectTestFrame(frame);
  SetActiveWindow(dialog);
  // Needed for the test to prove anything: if the dialog were not active, a box owned by the
  // active window could look right.
  ASSERT_EQ(GetActiveWindow(), dialog);
  double value = 5;
  int status = 1;
  kv_EvaluateExpression(nullptr, "5x+1", value, 1, status, true);
  // Disconnected and destroyed before the checks, so that a failed ASSERT cannot leave the frame
  // connected for later tests.
  ConnectTestFrame(nullptr);
  DestroyWindow(dialog);
  DestroyWindow(frame);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(box_owners_.size(), 1u);
  EXPECT_EQ(box_owners_[0], frame);
}

// These texts fail differently from the table above: value keeps its 7 instead of becoming 0, and
// no box appears although a report is asked for. A text of 300 characters is treated like an empty
// one.
TEST_F(ExpressionTest, EmptyOrUnterminatedTextsFailQuietly) {
  double value = 7;
  int status = 1;
  kv_EvaluateExpression(nullptr, "", value, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 7.0);
  std::string unterminated(300, '1');
  kv_EvaluateExpression(nullptr, unterminated.c_str(), value, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 7.0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExpressionTest, ErrorTextsOfUnlistedCodes) {
  char text[128];
  // The return value is the length of the text written, 13 for "Unknown error".
  EXPECT_EQ(kv_MathErrorText(0x89, text, sizeof text), 13.0);
  EXPECT_STREQ(text, "Unknown error");
  kv_MathErrorText(0x8D, text, sizeof text);
  EXPECT_STREQ(text, "Integer overflow error");
  kv_SyntaxErrorText(4, text, sizeof text);
  EXPECT_STREQ(text, "Syntax error: Unknown error, please contact developer.");
  kv_SyntaxErrorText(1, text, sizeof text);
  EXPECT_STREQ(text, "No error. How did you get here?");
  char tiny[8];
  // Eight bytes hold seven characters and the NUL, and the result is the cut length 7, not that of
  // the whole message.
  EXPECT_EQ(kv_MathErrorText(0x83, tiny, sizeof tiny), 7.0);
  EXPECT_STREQ(tiny, "Divide ");
}

}  // namespace

namespace {

// The texts expected for the evaluation codes; 0 and 0x89 share "Unknown error".
const struct {
  int code;
  const char *text;
} kMathTexts[] = {
    {-1, "Function not parsed correctly"},
    {0x81, "Invalid argument"},
    {0x82, "Denormalized operand error"},
    {0x83, "Divide by zero error"},
    {0x84, "Overflow error"},
    {0x85, "Underflow error"},
    {0x86, "Inexact result (precision) error"},
    {0x87, "Unemulated instruction error"},
    {0x88, "Square root of a negative number error"},
    {0x89, "Unknown error"},
    {0x8A, "NDP stack overflow error"},
    {0x8B, "NDP stack underflow error"},
    {0x8C, "SIGFPE signal raised (software)"},
    {0x8D, "Integer overflow error"},
    {0xF0, "Too few parameters"},
    {0xF1, "Too many parameters"},
    {0, "Unknown error"},
};

TEST(ExpressionErrorTexts, EveryEvaluationCodeHasItsText) {
  for (const auto &c : kMathTexts) {
    SCOPED_TRACE(c.code);
    // Longer than any text of the table, so the returned length is that of the uncut message.
    char text[100];
    EXPECT_EQ(kv_MathErrorText(c.code, text, sizeof text), static_cast<double>(std::strlen(c.text)));
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
