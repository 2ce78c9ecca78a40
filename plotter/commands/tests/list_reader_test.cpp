// List-directed reading of argument lists.
#include <gtest/gtest.h>

#include <cstring>

#include "commands/list_reader.h"

namespace {

struct IntCase {
  const char *list;
  bool ok;
  // The starting values differ from one another, so a variable left alone can be told from one
  // that was set.
  int32_t a, b, c;  // after the read, from 7, 8 and 9
};

TEST(ListReaderTest, ThreeIntegersTable) {
  // An empty place between commas keeps the variable's old value, and a slash ends the list with
  // the rest kept: "1,2/" gives 1, 2, 9. A count before * repeats a value, and surplus repeats are
  // dropped, as in "5*1". ",,," supplies three empty values, but "1,2," ends before a third. A
  // failure changes nothing: "1,2,x" leaves 7, 8, 9 although 1 and 2 could be read.
  const IntCase cases[] = {
      {"1,2,3", true, 1, 2, 3},
      {"1,,3", true, 1, 8, 3},
      {",,3", true, 7, 8, 3},
      {",,,", true, 7, 8, 9},
      {"1,2/", true, 1, 2, 9},
      {"/", true, 7, 8, 9},
      {"2*5,6", true, 5, 5, 6},
      {"3*4", true, 4, 4, 4},
      {"5*1", true, 1, 1, 1},
      {"2*,6", true, 7, 8, 6},
      {"1,2,3,4", true, 1, 2, 3},
      {"1,2,3,junk", true, 1, 2, 3},
      {"1\t2\t3", true, 1, 2, 3},
      {"1\t,2,3", true, 1, 2, 3},
      {"+1,-2,-0", true, 1, -2, 0},
      {"1,2,3)", true, 1, 2, 3},
      {"-2147483648,2147483647,0", true, -2147483648, 2147483647, 0},
      {"1,2", false, 7, 8, 9},
      {"1,2,", false, 7, 8, 9},
      {"", false, 7, 8, 9},
      {"1.5,2,3", false, 7, 8, 9},
      {"1E2,2,3", false, 7, 8, 9},
      {"1,2,x", false, 7, 8, 9},
      {"T,2,3", false, 7, 8, 9},
      {"1,F,3", false, 7, 8, 9},
      {"1,2)", false, 7, 8, 9},
      {"1,)", false, 7, 8, 9},
      {"2147483648,1,1", false, 7, 8, 9},
      {"1,-2147483649,1", false, 7, 8, 9},
      {"0*5,1,2", false, 7, 8, 9},
      {"-2*5,1", false, 7, 8, 9},
      {"x*5,1,2", false, 7, 8, 9},
      {"2*5", false, 7, 8, 9},
      {"--1,2,3", false, 7, 8, 9},
      {"+,2,3", false, 7, 8, 9},
  };
  for (const IntCase &c : cases) {
    SCOPED_TRACE(c.list);
    // Set afresh for every case, since a list may leave any of them untouched.
    int32_t a = 7, b = 8, d = 9;
    EXPECT_EQ(kv_ReadList(c.list, std::strlen(c.list), {a, b, d}), c.ok);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(d, c.c);
  }
}

struct RealCase {
  const char *list;
  bool ok;
  double x, y;  // after the read, from -1 and -2
};

TEST(ListReaderTest, TwoRealsTable) {
  // D works as an exponent letter like E, so "1D-2" is 0.01. A number too small becomes 0 and is
  // accepted, while one too large fails the list. Spellings that strtod would take, such as inf,
  // nan and 0x10, are refused.
  const RealCase cases[] = {
      {"1,-1.25", true, 1, -1.25},   {".5,6.5E3", true, 0.5, 6500},
      {"1D-2,1d2", true, 0.01, 100}, {"1e+3,-.5e-1", true, 1000, -0.05},
      {"1.,+2", true, 1, 2},         {",3", true, -1, 3},
      {"2*0.5", true, 0.5, 0.5},     {"1e-400,2", true, 0, 2},
      {"1e400,2", false, -1, -2},    {"1.2.3,2", false, -1, -2},
      {"E5,2", false, -1, -2},       {"1E,2", false, -1, -2},
      {".,2", false, -1, -2},        {".T,2", false, -1, -2},
      {"inf,2", false, -1, -2},      {"nan,2", false, -1, -2},
      {"0x10,2", false, -1, -2},     {"1", false, -1, -2},
  };
  for (const RealCase &c : cases) {
    SCOPED_TRACE(c.list);
    double x = -1, y = -2;
    EXPECT_EQ(kv_ReadList(c.list, std::strlen(c.list), {x, y}), c.ok);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
  }
}

TEST(ListReaderTest, MixedTypesAndTheListLengthIsRespected) {
  int32_t n = 0;
  double v = 0;
  // The list is the first 3 characters only: "4,2" of "4,2.5".
  EXPECT_TRUE(kv_ReadList("4,2.5", 3, {n, v}));
  EXPECT_EQ(n, 4);
  EXPECT_DOUBLE_EQ(v, 2);
  // The integer variable refuses 2.5 instead of cutting it to 2, so n still holds the 4 of the
  // first read.
  EXPECT_FALSE(kv_ReadList("2.5,4", 5, {n, v}));
  EXPECT_EQ(n, 4);
}

// Read up to a failure, the values before the failing one stay in their variables; a value that cannot be read
// leaves its variable as it was.
TEST(ListReaderTest, ReadingUpToAFailureKeepsWhatWasRead) {
  // The same "1,2" that leaves 7, 8, 9 under kv_ReadList gives 1, 2, 9 here. "2*5" fills two
  // variables before the list runs out. "4,12x,6" stores no 12 from the bad item and never reaches
  // the 6.
  const IntCase cases[] = {
      {"1,2,3", true, 1, 2, 3},    {"1,2/", true, 1, 2, 9}, {"1,2", false, 1, 2, 9},     {"1,x,3", false, 1, 8, 9},
      {"1,,x", false, 1, 8, 9},    {"2*5", false, 5, 5, 9}, {"1.5,2,3", false, 7, 8, 9}, {"1,2,3.5", false, 1, 2, 9},
      {"4,12x,6", false, 4, 8, 9}, {"", false, 7, 8, 9},
  };
  for (const IntCase &c : cases) {
    int32_t a = 7, b = 8, d = 9;
    EXPECT_EQ(kv_ReadListUpToFailure(c.list, std::strlen(c.list), {a, b, d}), c.ok) << c.list;
    EXPECT_EQ(a, c.a) << c.list;
    EXPECT_EQ(b, c.b) << c.list;
    EXPECT_EQ(d, c.c) << c.list;
  }
}

TEST(ListReaderTest, ValueCountsCountRepeatsAndStopAtTheSlash) {
  // A repeat adds its count, so "5*2,1" gives 5 + 1 = 6. Empty values add nothing, even repeated:
  // "3*,1" gives 1. Items after a slash are left out.
  const struct {
    const char *list;
    uint64_t values;
  } cases[] = {
      {"", 0},     {"1,2 3", 3},   {"5*2,1", 6}, {"3*,1", 1},
      {",,", 0},   {"1,2/3,4", 2}, {"0*4,x", 1}, {"2000000000*1", 2000000000},
      {"1*1)", 1},
  };
  for (const auto &c : cases) EXPECT_EQ(kv_ListValueCount(c.list, std::strlen(c.list)), c.values) << c.list;
}

}  // namespace
