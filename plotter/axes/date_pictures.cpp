/*
 * Writes dates and times of day as text. A serial day number is split into year, month and day,
 * then the picture is walked from left to right and each run of a picture letter is replaced by
 * its token. The time of day takes another path: a picture is built from the regional settings,
 * kv_FormatTimeOfDay fills it, and trailing zeros may then be cut. Both paths build a std::string
 * first and leave it to kv_PutText to place it in the caller's buffer.
 */
#include "axes/date_pictures.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include <winport.h>

#include "axes/fixed_text.h"
#include "support/regional_settings.h"
#include "axes/serial_dates.h"
#include "axes/time_pictures.h"
#include "support/number_utils.h"
#include "support/support_reads.h"

inline namespace kv_axes {

namespace {

const char *const kMonthNames[13] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                     "July", "August",  "September", "October", "November", "December"};
const char *const kMonthAbbreviations[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kWeekdayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char *const kWeekdayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string Number(const char *format, int value) {
  // Room for any int with its sign and the NUL.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// In 64 bits: a date far outside its year gives a day number far from the year's first.
int64_t DayOfYear(int32_t year, int32_t month, int32_t day) {
  // 1 January 1582 lies before the serial count; that year is counted in the Gregorian calendar.
  if (year == 1582) return int64_t{kv_DateToJulianDay(month, day, year)} - kv_DateToJulianDay(1, 1, year) + 1;
  // The difference is 0 on 1 January, hence the + 1: 1 February gives 32.
  return int64_t{kv_DateToSerial(month, day, year)} - kv_DateToSerial(1, 1, year) + 1;
}

std::string Token(char letter, int run, int32_t year, int32_t month, int32_t day) {
  switch (letter) {
    case 'd':
      if (run == 1) return Number("%d", day);
      if (run == 2) return Number("%02d", day);
      {
        // Julian day numbers divisible by 7 are Mondays, so adding 1 makes Sunday 0: 1 January
        // 2000 is 2451545 and gives 6, Saturday.
        int weekday = (kv_DateToJulianDay(month, day, year) + 1) % 7;
        return run == 3 ? kv_WeekdayAbbreviation(weekday) : kv_WeekdayName(weekday);
      }
    case 'M':
      if (run == 1) return Number("%d", month);
      if (run == 2) return Number("%02d", month);
      return run == 3 ? kv_MonthAbbreviation(month) : kv_MonthName(month);
    case 'y':
      if (run == 1) return Number("%d", year);
      if (run == 2) return Number("%02d", year % 100);
      return Number("%04d", year);
    // Only 'n' gets here, since kv_DatePictureText passes no letter other than these four.
    default: return std::to_string(DayOfYear(year, month, day));
  }
}

// The picture of kv_FormatTimePart for n decimals of seconds.
std::string SecondsPicture(bool clock24, int n) {
  std::string picture = clock24 ? "H:mm:ss" : "h:mm:ss";
  // Two decimals on the 12-hour clock give "h:mm:ss.00 tt" in the end.
  if (n > 0) picture += "." + std::string(static_cast<size_t>(n > 5 ? 6 : n), '0');
  if (!clock24) picture += " tt";
  return picture;
}

// Removes trailing zeros of the fraction of seconds (and a decimal symbol left alone), keeping the AM/PM marker.
std::string DropTrailingZeros(const std::string &time) {
  // The marker is split off so that the zeros end the body: "6:00:00.50 PM" is cut into
  // "6:00:00.50" and " PM" and comes back as "6:00:00.5 PM".
  size_t marker = time.find('A');
  if (marker == std::string::npos) marker = time.find('P');
  if (marker == std::string::npos) marker = time.size();
  if (marker > 0 && marker < time.size() && time[marker - 1] == ' ') --marker;
  std::string designator = time.substr(marker, 16);
  std::string body = time.substr(0, marker);
  // The time must have a fraction: its decimal symbol stops the search, so "10:00:00.00" keeps its
  // whole seconds, whereas "10:00:00" would lose them. kv_FormatTimePart keeps to this by calling
  // only with at least one decimal.
  size_t end = body.find_last_not_of('0');
  end = end == std::string::npos ? 0 : end + 1;
  if (end == body.size()) return time;
  body.resize(end);
  if (!body.empty() && body.back() == kv_DecimalSymbol()) body.pop_back();
  return body + designator;
}

}  // namespace

const char *kv_MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month] : ""; }
const char *kv_MonthAbbreviation(int month) { return month >= 1 && month <= 12 ? kMonthAbbreviations[month] : ""; }
const char *kv_WeekdayName(int weekday) { return weekday >= 0 && weekday <= 6 ? kWeekdayNames[weekday] : ""; }
const char *kv_WeekdayAbbreviation(int weekday) {
  return weekday >= 0 && weekday <= 6 ? kWeekdayAbbreviations[weekday] : "";
}

std::string kv_DatePictureText(int32_t year, int32_t month, int32_t day, const char *picture, size_t picture_size) {
  size_t length = strnlen(picture, picture_size);
  // A length equal to picture_size means that no NUL was found; testing this first keeps the
  // comparison inside the array.
  if (length == picture_size || std::strncmp(picture, "<none>", 6) == 0) return std::string();
  std::string out;
  for (size_t i = 0; i < length;) {
    char c = picture[i];
    // There is no quoting, so these four letters are replaced even inside a word.
    if (c != 'd' && c != 'M' && c != 'y' && c != 'n') {
      out += c;
      ++i;
      continue;
    }
    // A run ends after four letters, so "ddddd" writes the weekday name and then the day. An n
    // stands alone, so "nn" writes the day of the year twice.
    int run = 1;
    if (c != 'n')
      while (run < 4 && i + run < length && picture[i + run] == c) ++run;
    out += Token(c, run, year, month, day);
    i += static_cast<size_t>(run);
  }
  return out;
}

void kv_FormatDatePicture(char *text, size_t size, int32_t year, int32_t month, int32_t day, const char *picture,
                          size_t picture_size) {
  kv_PutText(kv_DatePictureText(year, month, day, picture, picture_size), text, size);
}

void kv_FormatDateValue(int32_t serial, char *text, size_t size, const char *picture, size_t picture_size) {
  int32_t month = 0, day = 0, year = 0;
  // Serial 1 is a request for today and never reaches kv_SerialToDate, so that day itself cannot
  // be shown.
  if (serial == 1) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    month = now.wMonth, day = now.wDay, year = now.wYear;
  } else {
    kv_SerialToDate(serial, month, day, year);
  }
  if (year == 0) {
    kv_PutText(std::string(), text, size);
    return;
  }
  kv_FormatDatePicture(text, size, year, month, day, picture, picture_size);
}

void kv_FormatTimePart(double value, char *text, size_t size) {
  double magnitude = std::fabs(value);
  // Only the fraction counts: 36526.75 leaves 0.75 * 24 = 18 hours.
  double hours = (magnitude - std::floor(magnitude)) * 24.0;
  const RegionalSettings &regional = kv_Regional();
  bool clock24 =
      memchr(regional.TimePicture, 'H', strnlen(regional.TimePicture, sizeof regional.TimePicture)) != nullptr;
  // Six decimals at most are shown; any larger setting (INT_MIN included) means six.
  const int decimals = regional.SecondsDecimals;
  // The range test comes before std::abs, whose result for INT_MIN is undefined. A setting of -8
  // gives six decimals, and its sign still drops the zeros below.
  int n = decimals < -6 || decimals > 6 ? 6 : std::abs(decimals);
  char time[64];
  const std::string picture = SecondsPicture(clock24, n);
  kv_FormatTimeOfDay(hours, picture.c_str(), picture.size() + 1, time);
  std::string result = time;
  if (decimals < 0) result = DropTrailingZeros(result);
  kv_PutText(result, text, size);
}

}  // namespace kv_axes
