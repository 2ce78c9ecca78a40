// Serial day numbers: 1 is 1 January 1900 in a count whose every fourth year from 1900 on is a leap year (the
// spreadsheet serial dates up to 28 February 2100); from 0 = 31 December 1899 downward the count is Gregorian.
// Valid numbers run from -115859 (15 October 1582) to 2958464 (31 October 9999).
#ifndef KORVEX_AXES_SERIAL_DATES_H
#define KORVEX_AXES_SERIAL_DATES_H

#include <cstdint>

inline namespace kv_axes {

constexpr int32_t kFirstSerialDay = -115859;
constexpr int32_t kLastSerialDay = 2958464;

// The serial day number of a date (the day may run past its month or be 0); -1 before 15 October 1582, after
// the year 9999, or when month and day run beyond 32 bits.
int32_t kv_DateToSerial(int32_t month, int32_t day, int32_t year);
// The date of a serial day number; month, day and year 0 outside the valid range.
void kv_SerialToDate(int32_t serial, int32_t &month, int32_t &day, int32_t &year);
// The Julian day number of a Gregorian date from 15 October 1582 on; -1 for a year below 1 or a day number
// beyond 32 bits.
int32_t kv_DateToJulianDay(int32_t month, int32_t day, int32_t year);
// The Gregorian date of a Julian day number from 2299161 on.
void kv_JulianDayToDate(int32_t julian_day, int32_t &month, int32_t &day, int32_t &year);

}  // namespace kv_axes

#endif
