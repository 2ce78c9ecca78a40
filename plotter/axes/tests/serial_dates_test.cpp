/*
 * Checks the conversions between calendar dates, serial day numbers and Julian days, by fixed
 * tables and by a walk over the serial range. Serial 1 is 1 January 1900, and the serial count has
 * a 29 February in 1900 and in 2100, while the Julian count has none in 1900. The two counts
 * therefore drift apart by a day at that date.
 */
#include "axes/serial_dates.h"

#include <gtest/gtest.h>

namespace {

struct SerialCase {
  int32_t serial, month, day, year;
};

// The rows sit on both sides of the century Februaries: 1700 and 1800 go straight from the 28th to
// 1 March, whereas 1900 and 2100 have a 29th. Serial -1 is a real date here, 30 December 1899.
const SerialCase kTable[] = {
    {-115859, 10, 15, 1582}, {-72989, 2, 28, 1700},   {-72988, 3, 1, 1700}, {-36465, 2, 28, 1800},
    {-36464, 3, 1, 1800},    {-1, 12, 30, 1899},      {0, 12, 31, 1899},    {1, 1, 1, 1900},
    {59, 2, 28, 1900},       {60, 2, 29, 1900},       {61, 3, 1, 1900},     {366, 12, 31, 1900},
    {367, 1, 1, 1901},       {36526, 1, 1, 2000},     {73109, 2, 28, 2100}, {73110, 2, 29, 2100},
    {73111, 3, 1, 2100},     {2958464, 10, 31, 9999},
};

TEST(SerialDates, TableBothWays) {
  for (const SerialCase &c : kTable) {
    int32_t m, d, y;
    kv_SerialToDate(c.serial, m, d, y);
    EXPECT_EQ(m, c.month) << c.serial;
    EXPECT_EQ(d, c.day) << c.serial;
    EXPECT_EQ(y, c.year) << c.serial;
    EXPECT_EQ(kv_DateToSerial(c.month, c.day, c.year), c.serial) << c.serial;
  }
}

// Days outside a month carry over: 31 February 2001 becomes 3 March, and day 0 of January becomes
// 31 December 2000. Dates before 15 October 1582 or after 9999 give -1, which is also the serial
// of 30 December 1899, so the number alone does not prove failure.
TEST(SerialDates, CarriesAndLimits) {
  EXPECT_EQ(kv_DateToSerial(2, 29, 1900), 60);
  EXPECT_EQ(kv_DateToSerial(2, 29, 1800), -36464);
  EXPECT_EQ(kv_DateToSerial(2, 31, 2001), 36953);
  EXPECT_EQ(kv_DateToSerial(1, 0, 2001), 36891);
  EXPECT_EQ(kv_DateToSerial(10, 14, 1582), -1);
  EXPECT_EQ(kv_DateToSerial(9, 30, 1582), -1);
  EXPECT_EQ(kv_DateToSerial(12, 31, 1581), -1);
  EXPECT_EQ(kv_DateToSerial(10, 15, 1582), -115859);
  // 8100 years of 365.25 days make 2958525. This direction reaches the end of 9999, but
  // kv_SerialToDate stops at 2958464.
  EXPECT_EQ(kv_DateToSerial(12, 31, 9999), 2958525);
  EXPECT_EQ(kv_DateToSerial(10, 31, 9999), 2958464);
  EXPECT_EQ(kv_DateToSerial(1, 1, 10000), -1);
  for (int32_t serial : {-115860, 2958465, 2958525, -2000000000}) {
    // Starting from 9 shows that a refused number overwrites all three outputs with 0.
    int32_t m = 9, d = 9, y = 9;
    kv_SerialToDate(serial, m, d, y);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(y, 0);
  }
}

TEST(SerialDates, JulianDays) {
  EXPECT_EQ(kv_DateToJulianDay(10, 15, 1582), 2299161);
  EXPECT_EQ(kv_DateToJulianDay(12, 31, 1899), 2415020);
  EXPECT_EQ(kv_DateToJulianDay(1, 1, 1900), 2415021);
  EXPECT_EQ(kv_DateToJulianDay(3, 1, 1900), 2415080);
  // 29 February 1900 carries to 1 March in this count, hence the same number as the line above.
  EXPECT_EQ(kv_DateToJulianDay(2, 29, 1900), 2415080);
  EXPECT_EQ(kv_DateToJulianDay(1, 1, 2000), 2451545);
  EXPECT_EQ(kv_DateToJulianDay(1, 1, 0), -1);
  int32_t m, d, y;
  kv_JulianDayToDate(2299161, m, d, y);
  // Packs month, day and year into one number, so a single comparison covers all three.
  EXPECT_EQ((m * 100 + d) * 10000 + y, 10151582);
  kv_JulianDayToDate(2415020, m, d, y);
  EXPECT_EQ((m * 100 + d) * 10000 + y, 12311899);
  kv_JulianDayToDate(2451545, m, d, y);
  EXPECT_EQ((m * 100 + d) * 10000 + y, 1012000);
}

// Every valid number gives a real date of the count's calendar and converts back to itself.
TEST(SerialDates, RoundTripOverTheWholeRange) {
  static const int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int failures = 0;
  // The day before the first serial, so that the first pass also finds a predecessor.
  int32_t previous_day = 14, previous_month = 10, previous_year = 1582;
  for (int32_t serial = kFirstSerialDay; serial <= kLastSerialDay && failures < 5; ++serial) {
    int32_t m, d, y;
    kv_SerialToDate(serial, m, d, y);
    // The month is tested before it indexes kDays.
    bool valid = m >= 1 && m <= 12 && d >= 1 && d <= kDays[m] && kv_DateToSerial(m, d, y) == serial;
    // Consecutive numbers are consecutive days.
    bool next = (y == previous_year && m == previous_month && d == previous_day + 1) ||
                (y == previous_year && m == previous_month + 1 && d == 1) ||
                (y == previous_year + 1 && m == 1 && d == 1 && previous_month == 12);
    if (!valid || !next) {
      ++failures;
      ADD_FAILURE() << "serial " << serial << " gives " << m << "/" << d << "/" << y;
    }
    // Updated after a failure as well, so one shift in the dates is not reported again for every
    // later day.
    previous_day = d, previous_month = m, previous_year = y;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
