// Values no caller should pass but outside input can: NaN and infinite steps and times, huge decimals, day
// numbers at the 32-bit limits, months and weekdays outside their tables, and free document slots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "axes/date_pictures.h"
#include "axes/number_format.h"
#include "support/regional_settings.h"
#include "axes/scale_transforms.h"
#include "axes/serial_dates.h"
#include "axes/time_pictures.h"
#include "axes_fixture.h"
#include "documents/document_table.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class HostileValues : public AxesTest {
 protected:
  void TearDown() override {
    kv_ResetRegionalSettings();
    AxesTest::TearDown();
  }
  // The text is blank-padded and not terminated, so the returned length decides where it ends.
  // Decimals of -1 leave the number of places to the formatter.
  std::string Format(double value, double step, int code, int decimals = -1) {
    char text[64];
    const int length = kv_FormatNumberFor(&doc_, text, value, step, code, 0, decimals);
    return std::string(text, static_cast<size_t>(length));
  }
};

TEST_F(HostileValues, StepThatIsNoNumberCountsAsNone) {
  for (const int code : {kFormatDefault, kFormatScientific, kFormatPowersOf10, kFormatEngineering, kFormatFractions,
                         kFormatCurrency2, kFormatDegreesMinutes})
    for (const double step : {kNaN, kInfinity, -kInfinity})
      EXPECT_EQ(Format(12345.678, step, code), Format(12345.678, 0, code)) << code << " " << step;
}

TEST_F(HostileValues, HugeDecimalsAreCutNotAllocated) {
  // 1.5e9 decimals once built a 3 GB text; the cut keeps the text a double can show.
  for (const int code : {kFormatDefault, kFormatScientific, kFormatPowersOf10, kFormatPercent}) {
    // Comparing with kMaxDecimals shows that the count is clamped, and the size check shows that
    // even the clamped text overruns the 64 characters.
    const std::string text = Format(1.5, 0, code, 1500000000);
    EXPECT_EQ(text, Format(1.5, 0, code, kMaxDecimals)) << code;
    EXPECT_EQ(text.size(), 64u) << code << " " << text;  // the whole buffer, cut
  }
  // 1.5 is negligible beside a step of 1e6, so it counts as zero and the decimals are all zeros.
  EXPECT_EQ(Format(1.5, 1e6, kFormatDefault, std::numeric_limits<int>::max()).substr(0, 5), "0.000");
}

TEST_F(HostileValues, TimesThatAreNoNumberGiveTheEmptyText) {
  std::strcpy(doc_.TimeFormat, "HH:mm:ss");
  EXPECT_EQ(Format(-1.7e308, 0, kFormatTimeDays), "");  // times 24 overflows to -infinity
  EXPECT_EQ(Format(0.5, 0, kFormatTimeDays), "12:00:00");
  char text[32];
  for (const double hours : {kNaN, kInfinity, -kInfinity}) {
    // Refilling before each call keeps an earlier empty text from passing for a new one.
    std::memset(text, 'x', sizeof text);
    kv_FormatTimeOfDay(hours, text);
    EXPECT_STREQ(text, "") << hours;
    std::memset(text, 'x', sizeof text);
    kv_FormatTimePart(hours, text, sizeof text);
    EXPECT_STREQ(text, "") << hours;
  }
}

TEST_F(HostileValues, SecondsDecimalsBeyondSixMeanSix) {
  const double day = 0.75 + 0.12345 / 86400.0;  // 6 PM and 0.12345 seconds
  char six[32], text[32];
  // The sign chooses between fixed and trimmed decimals: 6 pads 0.12345 to 00.123450 and -6 stops
  // at 00.12345. The search below matches both.
  for (const int decimals : {6, -6}) {
    kv_ChangeRegional().SecondsDecimals = decimals;
    kv_FormatTimePart(day, six, sizeof six);
    EXPECT_NE(std::string(six).find("00.12345"), std::string::npos) << six;
    // kMin is the hard case, because its negation does not fit in 32 bits; a clamp that negates
    // first would overflow.
    for (const int beyond : {decimals * 1000, decimals < 0 ? kMin : kMax}) {
      kv_ChangeRegional().SecondsDecimals = beyond;
      kv_FormatTimePart(day, text, sizeof text);
      EXPECT_STREQ(text, six) << beyond;
    }
  }
}

TEST_F(HostileValues, MonthsAndWeekdaysOutsideTheTablesHaveNoName) {
  for (const int month : {0, 13, -1, kMax, kMin}) {
    EXPECT_STREQ(kv_MonthName(month), "");
    EXPECT_STREQ(kv_MonthAbbreviation(month), "");
    char text[64];
    // The picture has 10 characters and a terminator, hence 11. The literal characters stay and
    // both names come out empty.
    kv_FormatDatePicture(text, sizeof text, 2008, month, 5, "<MMM|MMMM>", 11);
    EXPECT_STREQ(text, "<|>") << month;
  }
  // Weekdays run from 0 to 6, so -1 and 7 are the nearest values outside the table, while months
  // run from 1 to 12.
  for (const int weekday : {-1, 7, kMin}) {
    EXPECT_STREQ(kv_WeekdayName(weekday), "");
    EXPECT_STREQ(kv_WeekdayAbbreviation(weekday), "");
  }
  char text[64];
  // The upper limits are run for their arithmetic alone. For the lower ones, d and dd both write
  // the whole number, as two digits is a minimum width: two texts of 11 characters, each with a
  // blank, make 24.
  kv_FormatDatePicture(text, sizeof text, kMax, kMax, kMax, "d dd ddd dddd n yy", 19);  // no overflow
  kv_FormatDatePicture(text, sizeof text, kMin, kMin, kMin, "d dd ddd dddd n yy", 19);
  EXPECT_EQ(std::string(text).substr(0, 24), "-2147483648 -2147483648 ");
}

TEST_F(HostileValues, DayNumbersAtThe32BitLimits) {
  int32_t month = 0, day = 0, year = 0;
  kv_JulianDayToDate(kMax, month, day, year);
  EXPECT_GT(year, 5800000);
  // The largest day number must survive the trip to a date and back, so the intermediate sums need
  // more than 32 bits.
  EXPECT_EQ(kv_DateToJulianDay(month, day, year), kMax);
  EXPECT_EQ(kv_DateToJulianDay(12, 31, kMax), -1);  // beyond 32 bits
  // The result is -1 when the day number cannot be represented. Month and day are also driven to
  // the limit one at a time below, so neither check can hide the other.
  EXPECT_EQ(kv_DateToJulianDay(kMax, kMax, 2000), -1);
  EXPECT_EQ(kv_DateToSerial(kMax, 1, 2000), -1);
  EXPECT_EQ(kv_DateToSerial(1, kMax, 2000), -1);
  EXPECT_EQ(kv_DateToSerial(kMax, kMax, 1600), -1);
  EXPECT_EQ(kv_DateToSerial(1, 1, 2000), 36526);  // in range as before
  kv_JulianDayToDate(kMin, month, day, year);     // no overflow
}

TEST_F(HostileValues, FreeDocumentSlotsAreRefused) {
  // The fixture's document is in slot 1, so these are the slots on both sides of it and the far
  // ends.
  for (const int slot : {-1, 0, 2, kMax}) {
    EXPECT_TRUE(std::isnan(kv_PlotToDataX(slot, 100))) << slot;
    EXPECT_TRUE(std::isnan(kv_PlotToDataY(slot, 1, 100))) << slot;
    // Both outputs start as numbers, so a call that returned without storing NaN would fail.
    double a = 0, b = 0;
    kv_PlotToTriangle(slot, 1, 2, a, b);
    EXPECT_TRUE(std::isnan(a) && std::isnan(b)) << slot;
  }
  // The horizontal range 0 to 100 maps to data 0 to 10, so position 50 must read 5.
  SetPlot(0, 100, 100, 0, 0, 10, 0, 10);
  EXPECT_DOUBLE_EQ(kv_PlotToDataX(1, 50), 5.0);  // the document in slot 1 still maps
}

}  // namespace
