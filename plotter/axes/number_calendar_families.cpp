// The time-of-day, date, month and weekday families of the number formatter.
#include <cmath>
#include <cstdint>

#include "axes/date_pictures.h"
#include "axes/fixed_text.h"
#include "axes/number_families.h"
#include "axes/number_format.h"
#include "support/regional_settings.h"
#include "axes/rounding.h"
#include "axes/serial_dates.h"
#include "axes/time_pictures.h"

inline namespace kv_axes {

namespace {

// The time of day of hours by the document's Time Format.
std::string TimeText(const NumberFormatContext &context, double hours) {
  char text[64];
  kv_FormatTimeOfDay(hours, context.time_format, sizeof context.time_format, text);
  return text;
}

// Whole part rounded down, taken into 1..period.
int Cycle(double value, int period) {
  double k = std::fmod(std::floor(value) - 1.0, period);
  if (k < 0.0) k += period;
  return static_cast<int>(k) + 1;
}

}  // namespace

std::string kv_TimeOfDayFamily(const NumberRequest &r) {
  return TimeText(*r.context, r.code == kFormatTimeDays ? r.value * 24.0 : r.value);
}

std::string kv_DateFamily(const NumberRequest &r) {
  const NumberFormatContext &c = *r.context;
  bool time = c.time_format[0] != '\0' &&
              (r.code == kFormatDateTime || (r.code == kFormatDate && r.step > 0.0 && r.step < 1.0));
  int32_t serial = kv_TruncInt(r.value);
  std::string clock;
  if (time) {
    const double hours = (r.a - std::floor(r.a)) * 24.0;
    clock = TimeText(c, hours);
    // A time that rounds up to midnight is the next day's midnight: the text of a time a hair before it.
    if (hours >= 12.0 && clock == TimeText(c, 24.0 - 1e-11) && serial < INT32_MAX) {
      ++serial;
      clock = TimeText(c, 0.0);
    }
  }
  int32_t month, day, year;
  kv_SerialToDate(serial, month, day, year);
  if (month == 0 && day == 0 && year == 0) return "##########";
  std::string text =
      c.date_format[0] == '\0'
          ? kv_DatePictureText(year, month, day, kv_Regional().DatePicture, sizeof kv_Regional().DatePicture)
          : kv_DatePictureText(year, month, day, c.date_format, sizeof c.date_format);
  if (!time) return text;
  if (!text.empty()) text += c.split_date_time ? "\\n" : " ";
  return text + clock;
}

std::string kv_MonthFamily(const NumberRequest &r) {
  int month = Cycle(r.value, 12);
  const char *picture = r.context->date_format;
  bool full = kv_TextBeforeNul(picture, sizeof r.context->date_format).find("MMMM") != std::string::npos;
  return full ? kv_MonthName(month) : kv_MonthAbbreviation(month);
}

std::string kv_WeekdayFamily(const NumberRequest &r) { return kv_WeekdayAbbreviation(Cycle(r.value, 7) - 1); }

}  // namespace kv_axes
