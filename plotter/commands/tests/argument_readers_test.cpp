// The value-by-value readers and the cell converters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "axes/date_text.h"
#include "axes/serial_dates.h"
#include "commands/argument_readers.h"
#include "commands/cell_tokens.h"
#include "commands/command_run.h"
#include "documents/document_table.h"

namespace {

// What one reader call must leave behind. A status of 1 means a value was read, 0 that there was
// none (an empty argument or the end of the text), -1 that the argument could not be read.
// Positions count from 1: after the "12," of "12,34" the position is 4.
struct Step {
  int32_t status;
  double value;      // compared when the status is 1
  int32_t position;  // after the call
};

// The steps run in order on one field, each call starting at the position the call before it left.
struct ReaderCase {
  const char *text;
  std::vector<Step> steps;
};

// The text in a 512-character blank-padded field, as the handlers pass it.
struct Field {
  // The + 1 copies the NUL as well, so blanks follow it up to the field's end. The text may have
  // at most 511 characters; nothing here checks that.
  explicit Field(const char *text) {
    std::memset(chars, ' ', sizeof chars);
    std::memcpy(chars, text, std::strlen(text) + 1);
  }
  char chars[512];
};

// A blank separates by itself here, so "1 ,2" gives 1, an empty argument and 2, whereas the list
// reader takes the blank and comma together as one separator. Hexadecimal numbers of two, four and
// eight digits read in these cases; one, three or nine digits fail. Eight digits fill the 32 bits
// with their sign, so 0xFFFFFFFF is -1. A failed call leaves the position where it was.
TEST(ArgumentReadersTest, IntegerReaderTable) {
  const ReaderCase cases[] = {
      {"12,34", {{1, 12, 4}, {1, 34, 6}, {0, 0, 6}}},
      {"1 ,2", {{1, 1, 3}, {0, 0, 4}, {1, 2, 5}}},
      {"  -7)", {{1, -7, 6}, {0, 0, 6}}},
      {",5", {{0, 0, 2}, {1, 5, 3}}},
      {")", {{0, 0, 2}}},
      {"0x1F", {{1, 31, 5}}},
      {"0X001f,3", {{1, 31, 8}, {1, 3, 9}}},
      {"0xFFFFFFFF", {{1, -1, 11}}},
      {"0x80000000", {{1, -2147483648.0, 11}}},
      {"0x123", {{-1, 0, 1}}},
      {"0x1", {{-1, 0, 1}}},
      {"0x1G", {{-1, 0, 1}}},
      {"0x123456789", {{-1, 0, 1}}},
      {"1.5", {{-1, 0, 1}}},
      {"abc,2", {{-1, 0, 1}}},
      {"2147483647", {{1, 2147483647, 11}}},
      {"2147483648", {{-1, 0, 1}}},
      {"", {{0, 0, 1}}},
  };
  for (const ReaderCase &c : cases) {
    SCOPED_TRACE(c.text);
    Field field(c.text);
    // The status starts at a number no case expects, so a call that fails to set it shows up.
    int32_t position = 1, value = 99, status = 9;
    for (const Step &step : c.steps) {
      const int32_t before = value;
      kv_ReadIntArgument(field.chars, sizeof field.chars, position, value, status);
      EXPECT_EQ(status, step.status);
      EXPECT_EQ(position, step.position);
      // Without a value the variable must keep what it had: the third call on "12,34" still leaves
      // 34.
      EXPECT_EQ(value, status == 1 ? static_cast<int32_t>(step.value) : before);
    }
  }
}

TEST(ArgumentReadersTest, IntegerReaderWithoutANulReadsToTheLastNonBlank) {
  char field[8];
  // Copies exactly the eight characters and not the literal's NUL, so only the field size can stop
  // the reader.
  std::memcpy(field, "42      ", 8);
  int32_t position = 1, value = 0, status = 0;
  kv_ReadIntArgument(field, sizeof field, position, value, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(value, 42);
  kv_ReadIntArgument(field, sizeof field, position, value, status);
  EXPECT_EQ(status, 0);
}

// An empty work text over bytes left by an earlier command reads no value from them.
TEST(ArgumentReadersTest, IntegerReaderOfAnEmptyTextIgnoresWhatFollowsItsNul) {
  Field field("");
  // The NUL at index 0 stays in place and the old digits begin right behind it.
  std::memcpy(field.chars + 1, "77,88", 5);
  int32_t position = 1, value = 5, status = 9;
  kv_ReadIntArgument(field.chars, sizeof field.chars, position, value, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 5);
}

TEST(ArgumentReadersTest, RealReaderTable) {
  g_DayMonthYear = 0;  // no active document: the preference, month before day
  // Worked out by the program's own date conversion, so the table does not depend on the day that
  // serial numbers count from.
  const double christmas_2020 = kv_DateToSerial(12, 25, 2020);
  // A time reads as hours, so "12:30" is 12.5. "13/13/2020" has no month 13 and is worked out as
  // two divisions, while the same text with an "x" after it is neither date nor formula and fails.
  const ReaderCase cases[] = {
      {"1.5,-2e3", {{1, 1.5, 5}, {1, -2000, 9}, {0, 0, 9}}},
      {"+.25 7", {{1, 0.25, 6}, {1, 7, 7}}},
      {"12/25/2020,1", {{1, christmas_2020, 12}, {1, 1, 13}}},
      {"12:30", {{1, 12.5, 6}}},
      {"abc,1", {{-1, 0, 1}}},
      {"13/13/2020x", {{-1, 0, 1}}},
      {"13/13/2020", {{1, 13.0 / 13.0 / 2020.0, 11}}},  // no date, but a formula
      {"1e999", {{-1, 0, 1}}},
      {",,4", {{0, 0, 2}, {0, 0, 3}, {1, 4, 4}}},
      {"=x+y+z+r+4,1", {{1, 4, 12}, {1, 1, 13}}},  // the point variables are defined, all 0
  };
  for (const ReaderCase &c : cases) {
    SCOPED_TRACE(c.text);
    Field field(c.text);
    int32_t position = 1, status = 9;
    double value = 99;
    for (const Step &step : c.steps) {
      const double before = value;
      kv_ReadRealArgument(field.chars, sizeof field.chars, position, value, status);
      EXPECT_EQ(status, step.status);
      EXPECT_EQ(position, step.position);
      EXPECT_DOUBLE_EQ(value, status == 1 ? step.value : before);
    }
  }
}

TEST(ArgumentReadersTest, ExpressionArgumentsRunToTheirSeparatorOutsideParentheses) {
  Field field("=max(1,2)*3,5");
  int32_t position = 1, status = 0;
  double value = 99;
  kv_ReadRealArgument(field.chars, sizeof field.chars, position, value, status);
  EXPECT_EQ(status, 1);
  // The comma inside max( ) does not end the argument; the one at character 12 does, which puts
  // the next argument at 13. The value is 2 * 3 = 6.
  EXPECT_EQ(position, 13);
  EXPECT_DOUBLE_EQ(value, 6);
  kv_ReadRealArgument(field.chars, sizeof field.chars, position, value, status);
  EXPECT_EQ(status, 1);
  EXPECT_DOUBLE_EQ(value, 5);
}

TEST(ArgumentReadersTest, TheWorkTextHoldsAtMost511Characters) {
  const std::string list(600, '7');
  char work[kArgumentWorkSize];
  // Filled with a character other than NUL, so the length measured below is right only if the copy
  // writes its own NUL.
  std::memset(work, 'x', sizeof work);
  kv_CopyArgumentText(list.c_str(), list.size(), work);
  EXPECT_EQ(std::strlen(work), 511u);
  // The length given ends the copy before the ")", and the sevens left by the longer copy must not
  // show behind "1,2".
  kv_CopyArgumentText("1,2)]", 3, work);
  EXPECT_STREQ(work, "1,2");
}

// Cells follow other rules than arguments: "0x7" with its single digit reads, and a cell that
// cannot be read sets the value to 0 in place of the 99 instead of leaving it alone.
TEST(CellTokensTest, HexAndPercentCells) {
  const std::pair<const char *, double> hex[] = {
      {"0x10", 16},       {"0XfF", 255}, {"0xFFFFFFFF", -1}, {"0x1F   ", 31}, {"0x7", 7},
      {"0x123456789", 0}, {"0x", 0},     {"0xG1", 0},        {"10", 0},       {"x10", 0},
  };
  for (const auto &[cell, expected] : hex) {
    double value = 99;
    kv_ParseHexToken(cell, value);
    EXPECT_DOUBLE_EQ(value, expected) << cell;
  }
  // The number before the sign is divided by 100, so "1e2%" is 1. Blanks around the number are
  // accepted, and "50" without a percent sign gives 0.
  const std::pair<const char *, double> percent[] = {
      {"25%", 0.25}, {"-12.5%", -0.125}, {" 50 %", 0.5}, {"1e2%", 1}, {"%", 0}, {"abc%", 0}, {"50", 0}, {"5x%", 0},
  };
  for (const auto &[cell, expected] : percent) {
    double value = 99;
    kv_ParsePercentToken(cell, value);
    EXPECT_DOUBLE_EQ(value, expected) << cell;
  }
}

}  // namespace
