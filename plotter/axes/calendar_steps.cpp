/*
 * Moves serial day numbers along the calendar by taking them apart into month, day and year,
 * changing those and converting back. Apart from the half-month one, the tick functions go through
 * two helpers, one counting in months and one in years. Ticks move on even from a date that
 * already lies on a boundary, while rounding may return the date itself. A serial that cannot be
 * taken apart shows up as year 0 and becomes -1.
 */
#include "axes/calendar_steps.h"

#include <algorithm>
#include <cmath>

#include "axes/rounding.h"
#include "axes/serial_dates.h"

inline namespace kv_axes {

namespace {

struct Date {
  int32_t month, day, year;
};

bool DateOf(int32_t serial, Date &date) {
  kv_SerialToDate(serial, date.month, date.day, date.year);
  return date.year != 0;
}

// The 1st of the first month after the date's month that begins a period of the given length in months.
int32_t NextPeriodStart(int32_t serial, int32_t months) {
  Date date;
  if (!DateOf(serial, date)) return -1;
  // Months are counted from 0 to find the period: with quarters, May gives (4 / 3 + 1) * 3 + 1 =
  // 7, and November gives 13, which kv_FirstOfMonth turns into January of the next year.
  int32_t next = ((date.month - 1) / months + 1) * months + 1;
  return kv_FirstOfMonth(next, date.year);
}

// 1 January of the next year divisible by the period.
int32_t NextYearStart(int32_t serial, int32_t years) {
  Date date;
  if (!DateOf(serial, date)) return -1;
  // For decades, 1999 gives 1999 + 10 - 9 = 2000, while 2000 itself gives 2010.
  return kv_DateToSerial(1, 1, date.year + years - date.year % years);
}

}  // namespace

int32_t kv_FirstOfMonth(int32_t month, int32_t year) {
  // month must be at least 1, as 0 would not give a valid month here.
  return kv_DateToSerial((month - 1) % 12 + 1, 1, year + (month - 1) / 12);
}

int32_t kv_NextHalfMonthTick(int32_t serial) {
  Date date;
  if (!DateOf(serial, date)) return -1;
  if (date.day < 15) return kv_DateToSerial(date.month, 15, date.year);
  return kv_FirstOfMonth(date.month + 1, date.year);
}

int32_t kv_NextMonthTick(int32_t serial) { return NextPeriodStart(serial, 1); }
int32_t kv_NextTwoMonthTick(int32_t serial) { return NextPeriodStart(serial, 2); }
int32_t kv_NextQuarterTick(int32_t serial) { return NextPeriodStart(serial, 3); }
int32_t kv_NextThirdYearTick(int32_t serial) { return NextPeriodStart(serial, 4); }
int32_t kv_NextHalfYearTick(int32_t serial) { return NextPeriodStart(serial, 6); }
int32_t kv_NextYearTick(int32_t serial) { return NextYearStart(serial, 1); }
int32_t kv_NextTwoYearTick(int32_t serial) { return NextYearStart(serial, 2); }
int32_t kv_NextDecadeTick(int32_t serial) { return NextYearStart(serial, 10); }
int32_t kv_NextCenturyTick(int32_t serial) { return NextYearStart(serial, 100); }

int32_t kv_RoundDateToHalfMonth(int32_t serial) {
  Date date;
  if (!DateOf(serial, date)) return -1;
  if (date.day <= 7) return kv_FirstOfMonth(date.month, date.year);
  if (date.day <= 22) return kv_DateToSerial(date.month, 15, date.year);
  return kv_FirstOfMonth(date.month + 1, date.year);
}

int32_t kv_RoundDateToMonth(int32_t serial) {
  Date date;
  if (!DateOf(serial, date)) return -1;
  return kv_FirstOfMonth(date.day <= 15 ? date.month : date.month + 1, date.year);
}

int32_t kv_RoundDateToTwoMonths(int32_t serial) {
  Date date;
  if (!DateOf(serial, date)) return -1;
  return kv_FirstOfMonth(date.month % 2 == 1 ? date.month : date.month + 1, date.year);
}

int32_t kv_RoundDateToYear(int32_t serial) {
  Date date;
  if (!DateOf(serial, date)) return -1;
  return kv_DateToSerial(1, 1, date.month <= 6 ? date.year : date.year + 1);
}

int32_t kv_AddDateStep(double step, int32_t serial) {
  if (std::isnan(step)) return -1;
  if (step <= 30.0) return kv_TruncInt(static_cast<double>(serial) + std::trunc(step));
  Date date;
  if (!DateOf(serial, date)) return -1;
  int64_t years = 0;
  int64_t months;
  if (step >= 365.0) {
    years = kv_NearestInt(step / 365.0);
    // The years are rounded and can exceed the step: 700 days make 2 years and a remainder of -30
    // days, held at 0 months, while 400 days make 1 year and 1 month.
    months = std::max<int64_t>(0, kv_TruncInt((step - 365.0 * static_cast<double>(years)) / 30.0));
  } else {
    months = kv_NearestInt(step / 30.0);
  }
  // The sums are 64-bit so that many years cannot overflow before the check against 9999 allows
  // narrowing.
  int64_t month = date.month + months;
  int64_t year = date.year + years + (month - 1) / 12;
  if (year > 9999) return -1;
  return kv_DateToSerial(static_cast<int32_t>((month - 1) % 12 + 1), date.day, static_cast<int32_t>(year));
}

double kv_SnapDateStep(double days, bool quarterSteps) {
  // Intervals mostly go down to a shorter step: 100 days give 90 with quarterSteps and 60 without.
  // From 360 to just under 365 days they go up, to 365.
  if (days < 30 || days >= 720) return days;
  if (days < 60) return 30;
  if (quarterSteps && days < 90) return 60;
  if (quarterSteps && days < 120) return 90;
  if (days < 180) return quarterSteps ? 120 : 60;
  return days < 360 ? 180 : 365;
}

}  // namespace kv_axes
