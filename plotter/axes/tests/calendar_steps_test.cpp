/*
 * Checks the date steppers, the addition of a step in days and the snapping to calendar
 * boundaries. Starting days and results are mostly written as dates and turned into serial numbers
 * by kv_DateToSerial, so these tests also depend on that conversion; bare numbers mark known
 * serial days, and -1 marks a result or input outside the valid range.
 */
#include "axes/calendar_steps.h"

#include <gtest/gtest.h>

#include "axes/serial_dates.h"

namespace {

int32_t Serial(int month, int day, int year) { return kv_DateToSerial(month, day, year); }

TEST(CalendarSteps, Steppers) {
  // A stepper moves strictly forward: 15 March is itself a tick and leads on to 1 April, while 14
  // March leads to the 15th.
  EXPECT_EQ(kv_NextHalfMonthTick(Serial(3, 15, 2001)), Serial(4, 1, 2001));
  EXPECT_EQ(kv_NextHalfMonthTick(Serial(3, 14, 2001)), Serial(3, 15, 2001));
  EXPECT_EQ(kv_NextHalfMonthTick(Serial(12, 20, 2001)), Serial(1, 1, 2002));
  EXPECT_EQ(kv_NextMonthTick(Serial(12, 31, 1899)), Serial(1, 1, 1900));
  // Serial 32 is 1 February 1900, the 31 days of January after serial 1.
  EXPECT_EQ(kv_NextMonthTick(Serial(1, 1, 1900)), 32);
  // Two-month ticks fall on the first of odd months, so late November and early December both lead
  // to January.
  EXPECT_EQ(kv_NextTwoMonthTick(Serial(11, 20, 2001)), Serial(1, 1, 2002));
  EXPECT_EQ(kv_NextTwoMonthTick(Serial(12, 5, 2001)), Serial(1, 1, 2002));
  EXPECT_EQ(kv_NextTwoMonthTick(Serial(2, 5, 2001)), Serial(3, 1, 2001));
  EXPECT_EQ(kv_NextTwoMonthTick(Serial(3, 1, 2001)), Serial(5, 1, 2001));
  EXPECT_EQ(kv_NextQuarterTick(Serial(3, 31, 2001)), Serial(4, 1, 2001));
  EXPECT_EQ(kv_NextQuarterTick(Serial(9, 1, 2001)), Serial(10, 1, 2001));
  EXPECT_EQ(kv_NextQuarterTick(Serial(10, 1, 2001)), Serial(1, 1, 2002));
  EXPECT_EQ(kv_NextThirdYearTick(Serial(4, 30, 2001)), Serial(5, 1, 2001));
  EXPECT_EQ(kv_NextThirdYearTick(Serial(8, 1, 2001)), Serial(9, 1, 2001));
  EXPECT_EQ(kv_NextThirdYearTick(Serial(9, 1, 2001)), Serial(1, 1, 2002));
  EXPECT_EQ(kv_NextHalfYearTick(Serial(6, 30, 2001)), Serial(7, 1, 2001));
  EXPECT_EQ(kv_NextHalfYearTick(Serial(7, 1, 2001)), Serial(1, 1, 2002));
  EXPECT_EQ(kv_NextYearTick(Serial(1, 1, 2001)), Serial(1, 1, 2002));
  // Two-year ticks fall on even years: 2001 leads to 2002, but 2002 leads to 2004.
  EXPECT_EQ(kv_NextTwoYearTick(Serial(5, 1, 2001)), Serial(1, 1, 2002));
  EXPECT_EQ(kv_NextTwoYearTick(Serial(5, 1, 2002)), Serial(1, 1, 2004));
  // Serial 36526 is 1 January 2000.
  EXPECT_EQ(kv_NextDecadeTick(Serial(6, 3, 1990)), 36526);
  EXPECT_EQ(kv_NextDecadeTick(Serial(12, 31, 1999)), 36526);
  EXPECT_EQ(kv_NextCenturyTick(Serial(10, 15, 1582)), Serial(1, 1, 1600));
  EXPECT_EQ(kv_NextCenturyTick(Serial(5, 5, 1899)), 1);
}

TEST(CalendarSteps, EdgesOfTheCount) {
  // The next century would begin in the year 10000, which kv_DateToSerial refuses.
  EXPECT_EQ(kv_NextCenturyTick(Serial(5, 5, 9950)), -1);
  EXPECT_EQ(kv_NextYearTick(Serial(10, 31, 9999)), -1);
  // 1 November 9999 is a date of the year 9999 but lies past the last valid number.
  EXPECT_EQ(kv_NextMonthTick(Serial(10, 31, 9999)), 2958465);
  // The number just returned is one past kLastSerialDay, so it is refused when it comes back as
  // input.
  EXPECT_EQ(kv_NextMonthTick(2958465), -1);
  EXPECT_EQ(kv_NextHalfMonthTick(2958465), -1);
  // One day below kFirstSerialDay.
  EXPECT_EQ(kv_NextQuarterTick(-115860), -1);
  EXPECT_EQ(kv_AddDateStep(365, -200000), -1);
}

TEST(CalendarSteps, AddDateStep) {
  EXPECT_EQ(kv_AddDateStep(100, Serial(1, 15, 2001)), Serial(4, 15, 2001));
  // The step is taken in whole months here: 45.7 days from 15 January lands on 15 March, whereas
  // 20.9 in the next line adds 20 plain days.
  EXPECT_EQ(kv_AddDateStep(45.7, Serial(1, 15, 2001)), Serial(3, 15, 2001));
  EXPECT_EQ(kv_AddDateStep(20.9, Serial(1, 15, 2001)), Serial(2, 4, 2001));
  EXPECT_EQ(kv_AddDateStep(30, Serial(1, 31, 2001)), Serial(3, 2, 2001));
  EXPECT_EQ(kv_AddDateStep(31, Serial(1, 31, 2001)), Serial(3, 3, 2001));
  // Adding 365 plain days would reach 28 February 2005; the expected 1 March comes from moving the
  // year on and letting day 29 run past the end of February.
  EXPECT_EQ(kv_AddDateStep(365, Serial(2, 29, 2004)), Serial(3, 1, 2005));
  EXPECT_EQ(kv_AddDateStep(730, Serial(6, 10, 2001)), Serial(6, 10, 2003));
  EXPECT_EQ(kv_AddDateStep(425, Serial(6, 10, 2001)), Serial(8, 10, 2002));  // 1 year and 2 months
  EXPECT_EQ(kv_AddDateStep(340, Serial(6, 10, 2001)), Serial(5, 10, 2002));  // 11 months, carried into 2002
  EXPECT_EQ(kv_AddDateStep(36500, Serial(6, 10, 1950)), Serial(6, 10, 2050));
  EXPECT_EQ(kv_AddDateStep(1e12, Serial(6, 10, 1950)), -1);
  // A negative step is plain subtraction of days: 100 - 3.
  EXPECT_EQ(kv_AddDateStep(-3, 100), 97);
}

}  // namespace

// Each pair of neighbouring days brackets a turning point: for half months the 7th and 8th, then
// the 22nd and 23rd; for months the 15th and 16th; for years 30 June and 1 July. The last two rows
// expect -1, once for a result in the year 10000 and once for an input above kLastSerialDay.
TEST(CalendarSteps, SnappingToBoundariesTable) {
  using Snapper = int32_t (*)(int32_t);
  struct Case {
    Snapper snap;
    int32_t from, to;
  };
  const Case cases[] = {
      {kv_RoundDateToHalfMonth, Serial(3, 7, 2001), Serial(3, 1, 2001)},
      {kv_RoundDateToHalfMonth, Serial(3, 8, 2001), Serial(3, 15, 2001)},
      {kv_RoundDateToHalfMonth, Serial(3, 22, 2001), Serial(3, 15, 2001)},
      {kv_RoundDateToHalfMonth, Serial(3, 23, 2001), Serial(4, 1, 2001)},
      {kv_RoundDateToHalfMonth, Serial(12, 23, 2001), Serial(1, 1, 2002)},
      {kv_RoundDateToMonth, Serial(3, 15, 2001), Serial(3, 1, 2001)},
      {kv_RoundDateToMonth, Serial(3, 16, 2001), Serial(4, 1, 2001)},
      {kv_RoundDateToMonth, Serial(12, 31, 2001), Serial(1, 1, 2002)},
      {kv_RoundDateToTwoMonths, Serial(2, 28, 2001), Serial(3, 1, 2001)},
      {kv_RoundDateToTwoMonths, Serial(3, 2, 2001), Serial(3, 1, 2001)},
      {kv_RoundDateToTwoMonths, Serial(12, 2, 2001), Serial(1, 1, 2002)},
      {kv_RoundDateToYear, Serial(6, 30, 2001), Serial(1, 1, 2001)},
      {kv_RoundDateToYear, Serial(7, 1, 2001), Serial(1, 1, 2002)},
      {kv_RoundDateToYear, Serial(7, 1, 9999), -1},
      {kv_RoundDateToMonth, 3000000, -1},
  };
  // A failure prints the starting serial number, which identifies the row because no two rows
  // start from the same day.
  for (const Case &c : cases) EXPECT_EQ(c.snap(c.from), c.to) << c.from;
}
