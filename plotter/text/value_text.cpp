#include "text/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "axes/angle_text.h"
#include "axes/date_pictures.h"
#include "axes/date_text.h"
#include "axes/number_format.h"
#include "support/regional_settings.h"
#include "axes/serial_dates.h"
#include "axes/time_pictures.h"
#include "documents/document_table.h"
#include "support/number_utils.h"

inline namespace kv_text {

namespace {

constexpr double kOneSecond = 1.0 / 86400.0;

void WritePlain(double value, char *text, size_t size) { kv_FormatReal(value, 12, text, size); }

// The document's time picture, when it has one, put in force as a clock of hours, minutes and seconds.
void PutClockInForce(const PlotDocument &d) {
  RegionalSettings &regional = kv_ChangeRegional();
  const size_t length = strnlen(d.TimeFormat, sizeof d.TimeFormat);
  if (length > 0) {
    const size_t n = std::min(length, sizeof regional.TimePicture - 1);
    std::memcpy(regional.TimePicture, d.TimeFormat, n);
    regional.TimePicture[n] = '\0';
  }
  const bool clock24 = std::strchr(regional.TimePicture, 'H') != nullptr;
  std::snprintf(regional.TimePicture, sizeof regional.TimePicture, "%s", clock24 ? "H:mm:ss" : "h:mm:ss tt");
}

// The date of a serial day number in the day order of the document, numbers only.
void WriteDate(const PlotDocument &doc, double serial, char *text, size_t size) {
  const char s = kv_Regional().DateSeparator[0];
  char picture[16];
  if (kv_IsDayFirst(doc))
    std::snprintf(picture, sizeof picture, "d%cM%cyyyy", s, s);
  else
    std::snprintf(picture, sizeof picture, "M%cd%cyyyy", s, s);
  int32_t month = 0, day = 0, year = 0;
  kv_SerialToDate(static_cast<int32_t>(serial), month, day, year);
  kv_FormatDatePicture(text, size, year, month, day, picture, sizeof picture);
}

// The date of the whole part of value, a blank and the time of its fraction.
void WriteDateAndTime(const PlotDocument &doc, double value, char *text, size_t size) {
  char date[64];
  char time[64];
  WriteDate(doc, std::trunc(value), date, sizeof date);
  kv_FormatTimePart(value, time, sizeof time);
  std::snprintf(text, size, "%s %s", date, time);
}

// Whether a value rounds to a serial day number a date can show.
bool IsDateValue(double value) {
  const double day = std::round(value);
  return std::isfinite(value) && day >= kFirstSerialDay && day <= kLastSerialDay;
}

}  // namespace

void kv_FormatValueByCode(const PlotDocument &doc, double value, int code, char *text, size_t size) {
  if (size == 0) return;
  switch (code) {
    case kFormatTimeHours:
    case kFormatTimeDays:
      PutClockInForce(doc);
      kv_FormatTimeOfDay(code == kFormatTimeHours ? value : value * 24.0, text, size);
      return;
    case kFormatDate:
    case kFormatDateTime:
      if (!IsDateValue(value))
        WritePlain(value, text, size);
      else if (code == kFormatDate && std::fabs(value - std::round(value)) <= kOneSecond)
        WriteDate(doc, std::round(value), text, size);
      else
        WriteDateAndTime(doc, value, text, size);
      return;
    case kFormatPiMultiples:
    case kFormatPiFractions: kv_FormatPiMultiple(value, text, size); return;
    case kFormatHex:
    case kFormatElapsed: {
      const int length = kv_FormatNumberFor(&doc, text, size, value, 0.0, code, 0, 0);
      text[length < 0 ? 0 : static_cast<size_t>(length) < size ? static_cast<size_t>(length) : size - 1] = '\0';
      return;
    }
    case kFormatDegreesMinutes:
    case kFormatDegreesMinutesSeconds:
      kv_FormatDegMinSec(value, text, size, code == kFormatDegreesMinutesSeconds);
      return;
    default: WritePlain(value, text, size);
  }
}

}  // namespace kv_text
