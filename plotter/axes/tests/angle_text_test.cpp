// Angles and multiples of pi written for dialogs and angles read back from degrees, minutes and seconds.
#include "axes/angle_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "support/number_utils.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string DegMinSec(double value, int with_seconds) {
  char text[64];
  kv_FormatDegMinSec(value, text, sizeof text, with_seconds);
  return text;
}

// The length leaves out the terminator, so the reader is told to stop at the last visible
// character.
double Angle(const char *text) { return kv_ParseDegMinSec(text, static_cast<int>(std::strlen(text))); }

// The first row works out as 0.5125 * 60 = 30.75 minutes and 0.75 * 60 = 45 seconds. The last rows
// expect huge angles to be held at 360 degrees with their sign, and NaN to be written as zero.
TEST(AngleText, DegreesAndMinutesTable) {
  struct Case {
    double value;
    int with_seconds;
    const char *text;
  };
  const Case cases[] = {
      {12.5125, 1, "12d 30m 45s"}, {-0.5, 1, "-0d 30m"},     {-0.5, 0, "-0d 30m"},
      {45.5, 0, "45d 30m"},        {10.99999, 1, "11d 00m"},  // seconds that round to 60 carry into minutes and degrees
      {10.99999, 0, "11d 0m"},                                // minutes that round to 60.0 carry into degrees
      {10.0005, 0, "10d 0m"},                                 // under 0.05 minutes counts as none
      {10.25, 1, "10d 15m"},                                  // whole minutes, no seconds
      {-45.51, 1, "-45d 30m 36s"},                            // the sign before each form
      {7.0, 1, "7d 0m"},           {0.00009, 0, "0d 0m"},    {-0.00009, 1, "0d 0m 0s"},
      {3e9, 0, "360d 0m"},         {-3e9, 1, "-360d 0m 0s"}, {std::nan(""), 1, "0d 0m 0s"},
  };
  for (const Case &c : cases) EXPECT_EQ(DegMinSec(c.value, c.with_seconds), c.text) << c.value;
}

TEST(AngleText, TextsAreCutToTheirBuffer) {
  char text[5];
  // Filling with x makes a missing terminator show up; five bytes leave room for four characters
  // and the terminator.
  std::memset(text, 'x', sizeof text);
  kv_FormatDegMinSec(12.5125, text, sizeof text, 1);
  EXPECT_STREQ(text, "12d ");
  kv_FormatPiMultiple(0.5 * kPi, text, sizeof text);
  EXPECT_STREQ(text, "0.5*");
}

// A value 0.0009 away from pi still counts as PI, while 0.002 away it is written out as a multiple
// with 12 significant digits.
TEST(AngleText, PiMultiplesTable) {
  const std::pair<double, const char *> cases[] = {
      {kPi, "PI"},         {kPi + 0.0009, "PI"}, {-kPi, "-PI"}, {2 * kPi, "2*PI"},
      {kPi / 2, "0.5*PI"}, {-2 * kPi, "-2*PI"},  {0.0, "0*PI"}, {kPi + 0.002, "1.00063661977*PI"},
  };
  for (const auto &[value, text] : cases) {
    char out[64];
    kv_FormatPiMultiple(value, out, sizeof out);
    EXPECT_STREQ(out, text) << value;
  }
}

TEST(AngleText, PiMultiplesUseTheDecimalSymbol) {
  g_DecimalSymbol[0] = ',';
  char out[64];
  kv_FormatPiMultiple(kPi / 4, out, sizeof out);
  // The symbol is shared by the whole program, so it goes back to a point before other tests
  // format numbers.
  g_DecimalSymbol[0] = '.';
  EXPECT_STREQ(out, "0,25*PI");
}

// A number without a degree mark reads as 0, as "45" shows. Minutes add sixtieths, so "1.5e1d 6m"
// is 15 + 0.1, and a leading minus applies to the whole angle, even after -0.
TEST(AngleText, ReadingTable) {
  const std::pair<const char *, double> cases[] = {
      {"45d 30m 36s", 45.51},
      {"45d 30' 36\"", 45.51},
      {"-45d 30m", -45.5},
      {"-0d 30m", -0.5},
      {"45d", 45.0},
      {"45d 30s", 45.0},  // seconds count only after minutes
      {"d 30m", 0.5},
      {"12.5d", 12.5},
      {"1.5e1d 6m", 15.1},
      {"  -10d 6m 36s", -10.11},
      {"45", 0.0},
      {"", 0.0},
  };
  for (const auto &[text, degrees] : cases) EXPECT_NEAR(Angle(text), degrees, 1e-12) << text;
}

TEST(AngleText, ReadingStopsAtTheCount) {
  // A count of 3 just takes in the d; with 2 the mark is out of reach and the result is 0.
  EXPECT_EQ(kv_ParseDegMinSec("45d 30m", 3), 45.0);
  EXPECT_EQ(kv_ParseDegMinSec("45d 30m", 2), 0.0);
  // With no terminator here, only the count can end the reading; the 5 lies beyond it and must not
  // matter.
  const char unterminated[3] = {'9', 'd', '5'};
  EXPECT_EQ(kv_ParseDegMinSec(unterminated, 2), 9.0);
}

}  // namespace
