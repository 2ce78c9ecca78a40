/*
 * Drives the parser through its public calls, with tables that pair a formula with the value,
 * syntax code or evaluation error it must give. The fixture opens a context before a test and
 * frees it afterwards, so variables and angle mode do not leak from one fixture test to the next.
 * The remaining tests cover the calls outside an open context and two contexts on different
 * threads.
 */
#include <winport.h>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

// Opens a context in degree mode with x = 2, y = -3, a = 0.5 defined, as a caller does for each evaluation.
class ParserContext : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(InitFParser(), 0); }
  void TearDown() override { FreeFParser(); }

  // A new context starts in radians, so degree mode is set with each parse; tests that need
  // radians call ParseFunction directly.
  int parse(const char *text) {
    SetModeDeg();
    return ParseFunction(text);
  }
  void defineVariables() {
    SetVariable('x', 2.0);
    SetVariable('y', -3.0);
    SetVariable('a', 0.5);
  }
  // Both outputs start with values that the tables do not expect, so a call that leaves one
  // unwritten shows up.
  int execute(double &value) {
    int error = 12345;
    value = 99.0;
    ExecuteFunction(&value, &error);
    return error;
  }
};

struct ValueCase {
  const char *text;
  double value;
};

// "2^3^2" groups from the right, 2^9 = 512, and in "-2^2" the sign applies after the power. With x
// = 2, "sumA(x)+sumB(1,2,3)" is 2 + 6 = 8.
const ValueCase kValues[] = {
    {"1+2*3", 7},
    {"2^3^2", 512},
    {"-2^2", -4},
    {"(1+2)*3", 9},
    {".5*4", 2},
    {"x*y", -6},
    {"a+x", 2.5},
    {"2*pi", 2 * M_PI},
    {"sin(30)", 0.5},
    {"cos(90)", 0},
    {"sin(180)", 0},
    {"tan(45)", 1},
    {"asin(1)", 90},
    {"atan(1)", 45},
    {"sqrt(16)", 4},
    {"x>1", 1},
    {"x<1", 0},
    {"x=2", 1},
    {"x=3", 0},
    {"x<=2", 1},
    {"x>=2.5", 0},
    {"(x>1)*(5)+(1-(x>1))*(7)", 5},
    {"(3)=0", 0},
    {"1.5*10^(-3)", 0.0015},
    {"sumA(x)+sumB(1,2,3)", 8},
    {"abs(y)", 3},
    {"1e2+1", 101},
};

TEST_F(ParserContext, EvaluatesFormulasInDegrees) {
  for (const ValueCase &c : kValues) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(parse(c.text), 1);
    defineVariables();
    double value;
    ASSERT_EQ(execute(value), 0);
    EXPECT_NEAR(value, c.value, 1e-12);
  }
}

// In radians sin(pi/2) is 1 and acos(-1) is pi, hence the expected 1 + pi.
TEST_F(ParserContext, AnglesAreRadiansUntilDegreeModeIsSet) {
  ASSERT_EQ(ParseFunction("sin(pi/2)+acos(-1)"), 1);
  double value = 0;
  int error = -7;
  ExecuteFunction(&value, &error);
  EXPECT_EQ(error, 0);
  EXPECT_NEAR(value, 1 + M_PI, 1e-12);
}

struct SyntaxCase {
  const char *text;
  int code;
};

// Similar texts differ in code by the token before the fault: "2(x)" follows a number and gives 6,
// while "(1)(2)" follows a close and gives 7.
const SyntaxCase kSyntax[] = {
    {"(1+2", 2}, {"1+2)", 2}, {")1+2(", 2}, {"1+#", 3},   {"x&y", 3},   {"1_2", 3},    {"sinn(x)", 5},
    {"xy", 5},   {"X+1", 5},  {"1.2.3", 5}, {"2(x)", 6},  {"x(1)", 6},  {"(1)2", 7},   {"(1)(2)", 7},
    {"(x)y", 7}, {"(*2)", 8}, {"()", 8},    {"sin()", 8}, {"min()", 8}, {"(2*)", 9},   {"sumA(1,)", 9},
    {"5x", 10},  {"2pi", 10}, {"x/", 11},   {"*2", 11},   {"x*/2", 11}, {"sin x", 11}, {"sin+1", 11},
    {"", 11},    {"1,2", 3},  {"(1,2)", 3},
};

TEST_F(ParserContext, ReportsEachSyntaxFaultByItsCode) {
  for (const SyntaxCase &c : kSyntax) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse(c.text), c.code);
  }
}

struct MathCase {
  const char *text;
  int error;
};

// These formulas all pass the parse. "b+1" fails because defineVariables leaves b unset, and
// "sin(1,2)" because its argument count is reported only on execution.
const MathCase kMath[] = {
    {"1/0", 0x83},    {"ln(0)", 0x83},   {"ln(-1)", 0x81}, {"asin(2)", 0x81},  {"sqrt(-4)", 0x88},
    {"10^400", 0x84}, {"tan(90)", 0x83}, {"b+1", -1},      {"sin(1,2)", 0xF1},
};

TEST_F(ParserContext, ReportsEvaluationFaultsByCodeWithZeroValue) {
  for (const MathCase &c : kMath) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(parse(c.text), 1);
    defineVariables();
    double value;
    EXPECT_EQ(execute(value), c.error);
    EXPECT_EQ(value, 0.0);
  }
}

// A failed execution keeps the parsed formula, so setting x to 4 afterwards gives 5 without a new
// parse. Names outside 'a' to 'z' are refused.
TEST_F(ParserContext, VariablesMustBeDefinedAfterEachParseOfTheContext) {
  ASSERT_EQ(parse("x+1"), 1);
  double value;
  EXPECT_EQ(execute(value), -1);  // x not defined yet
  EXPECT_EQ(SetVariable('x', 4), 1);
  EXPECT_EQ(execute(value), 0);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(SetVariable('X', 1), 0);
  EXPECT_EQ(SetVariable('1', 1), 0);
}

// Uses no fixture because it must begin without a context. The first free may find one or not; the
// second must return 0.
TEST(ParserLifetime, CallsOutsideAnOpenContextFail) {
  FreeFParser();
  EXPECT_EQ(FreeFParser(), 0);
  EXPECT_EQ(ParseFunction("1+1"), 4);
  EXPECT_EQ(SetVariable('x', 1), 0);
  double value = 5;
  int error = 0;
  ExecuteFunction(&value, &error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(value, 0.0);

  ASSERT_NE(InitFParser(), 0);
  ExecuteFunction(&value, &error);  // nothing parsed yet
  EXPECT_EQ(error, -1);
  ASSERT_EQ(ParseFunction("x"), 1);
  ASSERT_EQ(SetVariable('x', 3), 1);
  ASSERT_NE(InitFParser(), 0);  // a new context forgets the old formula and variables
  ExecuteFunction(&value, &error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(FreeFParser(), 1);
}

// A formula evaluated on another thread (a print drawn beside the loop) opens and closes a context of its own: the
// formula parsed here, its variables and its angle mode stay as they were.
TEST_F(ParserContext, AnotherThreadsContextLeavesThisOneAlone) {
  ASSERT_EQ(parse("sin(x)"), 1);
  SetVariable('x', 30.0);
  double there = 0;
  int thereError = -2;
  // The thread writes the captured locals, and they are read only after the join, so they need no
  // lock. If it stops early, thereError stays -2 and the test fails.
  std::thread other([&] {
    if (InitFParser() == 0) return;
    if (ParseFunction("x*sin(pi/2)") == 1 && SetVariable('x', 4.0) == 1) ExecuteFunction(&there, &thereError);
    FreeFParser();
  });
  other.join();
  EXPECT_EQ(thereError, 0);
  EXPECT_DOUBLE_EQ(there, 4.0);  // in radians: the other context starts there
  // Runs after the other thread has freed its context, which must not have touched the formula, x
  // or the degree mode here.
  double value = 0;
  EXPECT_EQ(execute(value), 0);
  EXPECT_NEAR(value, 0.5, 1e-12);  // sin(30) in degrees
}

}  // namespace
