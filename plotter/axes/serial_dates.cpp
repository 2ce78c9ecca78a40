#include "axes/serial_dates.h"

#include <cmath>

namespace {

constexpr int32_t kSerialOffset = 694037;
constexpr int32_t kJulianDayOfSerialZero = 2415020;

int32_t Trunc(double x) { return static_cast<int32_t>(std::trunc(x)); }

// Days before the given month of the year in the serial count, offset by kSerialOffset.
int32_t DaysBefore(int32_t month, int32_t year) {
  if (month > 2) return Trunc(year * 365.25) + Trunc((month + 1) * 30.6001);
  return Trunc((year - 1) * 365.25) + Trunc((month + 13) * 30.6001);
}

}  // namespace

int32_t kv_DateToSerial(int32_t month, int32_t day, int32_t year) {
  if (year < 1582 || year > 9999) return -1;
  if (year == 1582 && (month < 10 || (month == 10 && day < 15))) return -1;
  if (year >= 1900) return DaysBefore(month, year) + day - kSerialOffset;
  return kv_DateToJulianDay(month, day, year) - kJulianDayOfSerialZero;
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
  year = Trunc((serial - 1) / 365.25) + 1900;
  month = static_cast<int32_t>(std::round(((serial + 693974) - year * 365.25) / 30.6001)) + 1;
  day = serial + kSerialOffset - DaysBefore(month, year);
  if (day <= 0) {
    --month;
    day = serial + kSerialOffset - DaysBefore(month, year);
  }
}

int32_t kv_DateToJulianDay(int32_t month, int32_t day, int32_t year) {
  if (year < 1) return -1;
  int32_t y = month > 2 ? year : year - 1;
  int32_t m = month > 2 ? month + 1 : month + 13;
  int32_t j = Trunc(365.25 * y) + Trunc(30.6001 * m) + day + 1720995;
  int32_t k = Trunc(y / 100.0);
  return j + 2 - k + Trunc(k / 4.0);
}

void kv_JulianDayToDate(int32_t julian_day, int32_t &month, int32_t &day, int32_t &year) {
  int32_t alpha = Trunc((julian_day - 1867216.25) / 36524.25);
  int32_t a = julian_day + 1 + alpha - Trunc(alpha / 4.0);
  int32_t b = a + 1524;
  int32_t g = Trunc(6680 + (b - 2439870 - 122.1) / 365.25);
  int32_t h = 365 * g + Trunc(g / 4.0);
  int32_t e = Trunc((b - h) / 30.6001);
  day = b - h - Trunc(30.6001 * e);
  month = e - 1;
  if (month > 12) month -= 12;
  year = g - 4715;
  if (month > 2) --year;
}
