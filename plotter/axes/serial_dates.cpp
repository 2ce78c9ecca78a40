/*
 * Converts between dates and serial day numbers by two routes: from 1900 on by direct arithmetic
 * in a count where every fourth year is leap, and before that through the Julian day number,
 * shifted so that 31 December 1899 is 0. The public serial conversions check their range first,
 * then pick the route.
 */
#include "axes/serial_dates.h"

#include <cmath>
#include <limits>

inline namespace kv_axes {

namespace {

constexpr int32_t kSerialOffset = 694037;
constexpr int32_t kJulianDayOfSerialZero = 2415020;

// The arithmetic runs in 64 bits: every input fits 32 bits, so no step overflows, and results are narrowed once.
int64_t Trunc(double x) { return static_cast<int64_t>(std::trunc(x)); }

// A day number, or -1 when it does not fit 32 bits.
int32_t Narrow(int64_t v) {
  return v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max() ? -1
                                                                                            : static_cast<int32_t>(v);
}

// Days before the given month of the year in the serial count, offset by kSerialOffset.
int64_t DaysBefore(int64_t month, int64_t year) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year. For 1 January 1900 the second form gives 693609 + 428 = 694037,
  // so adding day 1 and taking off kSerialOffset leaves serial 1.
  if (month > 2) return Trunc(static_cast<double>(year) * 365.25) + Trunc(static_cast<double>(month + 1) * 30.6001);
  return Trunc(static_cast<double>(year - 1) * 365.25) + Trunc(static_cast<double>(month + 13) * 30.6001);
}

}  // namespace

int32_t kv_DateToSerial(int32_t month, int32_t day, int32_t year) {
  if (year < 1582 || year > 9999) return -1;
  if (year == 1582 && (month < 10 || (month == 10 && day < 15))) return -1;
  if (year >= 1900) return Narrow(DaysBefore(month, year) + day - kSerialOffset);
  const int32_t julian_day = kv_DateToJulianDay(month, day, year);
  return julian_day == -1 ? -1 : Narrow(int64_t{julian_day} - kJulianDayOfSerialZero);
}

void kv_SerialToDate(int32_t serial, int32_t &month, int32_t &day, int32_t &year) {
  if (serial < kFirstSerialDay || serial > kLastSerialDay) {
    month = day = year = 0;
    return;
  }
  if (serial <= 0) {
    kv_JulianDayToDate(serial + kJulianDayOfSerialZero, month, day, year);
    return;
  }
  year = static_cast<int32_t>(Trunc((serial - 1) / 365.25)) + 1900;
  month = static_cast<int32_t>(std::round(((serial + 693974) - year * 365.25) / 30.6001)) + 1;
  day = static_cast<int32_t>(serial + kSerialOffset - DaysBefore(month, year));
  // The rounded month can be one too late, which shows as a day of 0 or less. Serial 31 first
  // gives month 2 and day 0, then month 1 and day 31.
  if (day <= 0) {
    --month;
    day = static_cast<int32_t>(serial + kSerialOffset - DaysBefore(month, year));
  }
}

int32_t kv_DateToJulianDay(int32_t month, int32_t day, int32_t year) {
  if (year < 1) return -1;
  const int64_t y = month > 2 ? year : int64_t{year} - 1;
  const int64_t m = month > 2 ? int64_t{month} + 1 : int64_t{month} + 13;
  const int64_t j = Trunc(365.25 * static_cast<double>(y)) + Trunc(30.6001 * static_cast<double>(m)) + day + 1720995;
  const int64_t k = Trunc(static_cast<double>(y) / 100.0);
  // Century years are leap only when divisible by 400, so the correction drops k days and restores
  // k / 4; for January 1900 k is 18 and the correction 2 - 18 + 4 = -12.
  return Narrow(j + 2 - k + Trunc(static_cast<double>(k) / 4.0));
}

void kv_JulianDayToDate(int32_t julian_day, int32_t &month, int32_t &day, int32_t &year) {
  const int64_t alpha = Trunc((julian_day - 1867216.25) / 36524.25);
  const int64_t a = int64_t{julian_day} + 1 + alpha - Trunc(static_cast<double>(alpha) / 4.0);
  const int64_t b = a + 1524;
  const int64_t g = Trunc(6680 + (static_cast<double>(b) - 2439870 - 122.1) / 365.25);
  const int64_t h = 365 * g + Trunc(static_cast<double>(g) / 4.0);
  const int64_t e = Trunc(static_cast<double>(b - h) / 30.6001);
  day = static_cast<int32_t>(b - h - Trunc(30.6001 * static_cast<double>(e)));
  month = static_cast<int32_t>(e - 1);
  // e runs from 4 for March to 15 for February, so 13 and 14 here become January and February.
  if (month > 12) month -= 12;
  year = static_cast<int32_t>(g - 4715);
  // The counted year starts in March; 31 December 1899 has g 6615, which gives 1900 less one.
  if (month > 2) --year;
}

}  // namespace kv_axes
