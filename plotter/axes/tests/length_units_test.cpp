// Lengths written in the user's unit and read back from texts with unit suffixes.
#include "axes/length_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The unit is a global that the formatters read, so it is put back to -1 after each test; -1 is
// written as inches.
class LengthUnitsTest : public ::testing::Test {
 protected:
  void TearDown() override { g_LengthUnit = -1; }
};

struct FormatCase {
  int unit;
  // Nonzero writes points as inches; centimeters keep their own unit.
  int inch_mode;
  const char *inch;   // 1 inch through kv_FormatLength
  const char *half;   // 500 thousandths through kv_FormatLengthMilsRounded
  const char *odd;    // 333 thousandths through kv_FormatLengthMilsRounded
  const char *exact;  // 333 thousandths through kv_FormatLengthMils
};

TEST_F(LengthUnitsTest, FormatTable) {
  // 333 thousandths are 0.333 * 72 = 23.976 pt, which the rounded form writes as 24 pt. In
  // millimeters 8.4582 becomes 8.5, and in centimeters 0.84582 becomes 0.846, so the number of
  // places kept depends on the unit. The unit values -1 and 7 fall back to inches.
  const FormatCase cases[] = {
      {kLengthInches, 0, "1\"", "0.5\"", "0.333\"", "0.333\""},
      {kLengthPoints, 0, "72 pt", "36 pt", "24 pt", "23.976 pt"},
      {kLengthPoints, 1, "1\"", "0.5\"", "0.333\"", "0.333\""},
      {kLengthMillimeters, 0, "25.4 mm", "12.7 mm", "8.5 mm", "8.4582 mm"},
      {kLengthCentimeters, 1, "2.54 cm", "1.27 cm", "0.846 cm", "0.84582 cm"},
      {-1, 0, "1\"", "0.5\"", "0.333\"", "0.333\""},
      {7, 0, "1\"", "0.5\"", "0.333\"", "0.333\""},
  };
  for (const FormatCase &c : cases) {
    g_LengthUnit = c.unit;
    char text[32];
    // The return value is the length of the text without its terminator.
    EXPECT_EQ(kv_FormatLength(1.0, text, c.inch_mode), static_cast<int>(std::strlen(c.inch)));
    EXPECT_STREQ(text, c.inch) << c.unit;
    kv_FormatLengthMilsRounded(500.0, text, c.inch_mode);
    EXPECT_STREQ(text, c.half) << c.unit;
    kv_FormatLengthMilsRounded(333.0, text, c.inch_mode);
    EXPECT_STREQ(text, c.odd) << c.unit;
    kv_FormatLengthMils(333, text, c.inch_mode);
    EXPECT_STREQ(text, c.exact) << c.unit;
  }
}

TEST_F(LengthUnitsTest, RoundingGoesHalvesAwayFromZeroAndLargeNumbersUseAnExponent) {
  g_LengthUnit = kLengthInches;
  char text[32];
  // Half a thousandth is the tie: -0.5 goes out to -0.001 and 0.5 to 0.001, while 0.49 falls to a
  // plain 0.
  kv_FormatLengthMilsRounded(-0.5, text, 0);
  EXPECT_STREQ(text, "-0.001\"");
  kv_FormatLengthMilsRounded(0.5, text, 0);
  EXPECT_STREQ(text, "0.001\"");
  kv_FormatLengthMilsRounded(0.49, text, 0);
  EXPECT_STREQ(text, "0\"");
  kv_FormatLength(123456789.0, text, 0);
  EXPECT_STREQ(text, "1.234568E+08\"");
}

TEST_F(LengthUnitsTest, TextsAreCutToTheirBuffer) {
  g_LengthUnit = kLengthMillimeters;
  // Four characters and the terminator fit, so the unit is lost, and the returned length is that
  // of the cut text.
  char text[5];
  EXPECT_EQ(kv_FormatLength(1.0, text, 0), 4);
  EXPECT_STREQ(text, "25.4");
}

TEST_F(LengthUnitsTest, ReadingTable) {
  // Expected values are thousandths of an inch, and a number without a unit is in inches. Reading
  // the number stops at the first character that cannot belong to it, yet the unit is taken from
  // the end: 1,5 mm is 1 mm and 3 cm 2 mm is 3 mm. Units count in all lower or all upper case, so
  // 2 Mm stays 2 inches. D works as an exponent letter, making 5D-1 equal 0.5.
  const std::pair<const char *, double> cases[] = {
      {"12.7 mm", 500.0},
      {"36pt", 500.0},
      {"0.5", 500.0},
      {"0.5in", 500.0},
      {"1.27 CM", 500.0},
      {"12.7mm", 500.0},
      {"0.5\"", 500.0},
      {"36 PT", 500.0},
      {"5D-1 IN", 500.0},
      {"  0.5", 500.0},
      {"mm", 0.0},
      {"", 0.0},
      {"abc", 0.0},
      {"1,5 mm", 1000.0 / 25.4},
      {"2 Mm", 2000.0},
      {"0.5x", 0.0},
      {"1/2 in", 1000.0},
      {"pt 5", 0.0},
      {"3 cm 2 mm", 3000.0 / 25.4},
  };
  g_LengthUnit = kLengthPoints;  // the reader does not look at the unit
  for (const auto &[text, thousandths] : cases) {
    char buffer[32] = {};
    std::strcpy(buffer, text);
    // Starting at -1 proves that a refused text stores 0 rather than leaving the output alone.
    double read = -1.0;
    kv_ParseLength(buffer, read);
    EXPECT_NEAR(read, thousandths, 1e-9) << text;
    double inches = -1.0;
    kv_ParseLengthInches(buffer, inches);
    EXPECT_NEAR(inches, thousandths / 1000.0, 1e-12) << text;
  }
}

TEST_F(LengthUnitsTest, AnUnterminatedTextReadsAsZero) {
  // With a terminator this would read as 1 mm; without one in the array the whole text is refused.
  const char text[4] = {'1', ' ', 'm', 'm'};
  double read = -1.0;
  kv_ParseLength(text, read);
  EXPECT_EQ(read, 0.0);
}

TEST_F(LengthUnitsTest, WrittenLengthsReadBack) {
  for (int unit : {kLengthInches, kLengthPoints, kLengthMillimeters, kLengthCentimeters}) {
    g_LengthUnit = unit;
    for (double inches : {0.0, 0.125, 1.0 / 3.0, 6.0, -2.5}) {
      char text[32];
      kv_FormatLength(inches, text, 0);
      double read = 0.0;
      kv_ParseLengthInches(text, read);
      // The texts keep about seven digits, so 1/3 comes back slightly off. The tolerance grows
      // with the value, and the added 1 keeps it above zero for a length of 0.
      EXPECT_NEAR(read, inches, 1e-6 * (1 + std::abs(inches))) << text;
    }
  }
}

}  // namespace
