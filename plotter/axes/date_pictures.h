// Dates written by a date picture: d, dd, ddd, dddd (day, two-digit day, weekday abbreviation, weekday name),
// M to MMMM (month), y (year), yy (last two digits), yyy and yyyy (four digits) and n (day of the year); every
// other character is copied. A picture ends at its first NUL; one without a NUL, and "<none>", write nothing.
#ifndef KORVEX_AXES_DATE_PICTURES_H
#define KORVEX_AXES_DATE_PICTURES_H

#include <cstddef>
#include <cstdint>
#include <string>

inline namespace kv_axes {

// The text of a valid calendar date by the picture of picture_size characters.
std::string kv_DatePictureText(int32_t year, int32_t month, int32_t day, const char *picture, size_t picture_size);

// The same, NUL-terminated into text and cut to size - 1 characters.
void kv_FormatDatePicture(char *text, size_t size, int32_t year, int32_t month, int32_t day, const char *picture,
                          size_t picture_size);

// A serial day number by the picture: empty text outside the valid range, today's date (local clock) for 1.
void kv_FormatDateValue(int32_t serial, char *text, size_t size, const char *picture, size_t picture_size);

// The time of day of a date-and-time value (its fraction, sign ignored) with SecondsDecimals decimals of seconds, on
// the clock of TimePicture (kv_Regional()); negative SecondsDecimals drops trailing zeros.
void kv_FormatTimePart(double value, char *text, size_t size);

// English month and weekday names: month 1..12, weekday 0 (Sunday)..6; the empty text for any other number.
const char *kv_MonthName(int month);
const char *kv_MonthAbbreviation(int month);
const char *kv_WeekdayName(int weekday);
const char *kv_WeekdayAbbreviation(int weekday);

}  // namespace kv_axes

#endif
