/*
 * Turns tick label texts back into the numbers they stand for. A reader takes the whole text or
 * refuses it: it writes the value through its reference and returns false for a text of another
 * form. Times of day, elapsed times and dates share one clock parser, month and weekday names one
 * table search, and plain numbers go on to LabelValue. Some refusals come after the value is
 * written, so a value counts only together with a true return.
 */
#include "figure_labels.h"

#include <cmath>
#include <cstdlib>
#include <regex>

#include "figure_checks.h"

namespace {

// Days from 1 March of year 0 of the proleptic Gregorian calendar.
long CivilDays(long y, long m, long d) {
  // January and February count as months 10 and 11 of the year before, which puts the leap day at
  // the very end of a year, where it shifts no other month.
  y -= m <= 2 ? 1 : 0;
  const long era = (y >= 0 ? y : y - 399) / 400, year = y - era * 400;
  // With March as 0 the first term is the days before the month: April gives (153 * 1 + 2) / 5 =
  // 31, so 18 April is day 48.
  const long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + year * 365 + year / 4 - year / 100 + dayOfYear;
}

constexpr double kPi = 3.14159265358979323846;

// The pieces of a formatted text run together.
std::string Unpieced(std::string text) {
  std::erase(text, '|');
  return text;
}

// A group that took no part in the match reads as 0, so callers can add up hours, minutes and
// seconds without asking which were there.
double Number(const std::smatch &m, size_t i) { return m[i].matched ? std::strtod(m[i].str().c_str(), nullptr) : 0; }

// The day's hours of a time text with or without its AM/PM marker.
bool Clock(const std::string &text, bool marker, double &hours) {
  static const std::regex time(R"((\d{1,3}):(\d{2})(?::(\d{2})(\.\d+)?)?(?: (AM|PM))?)");
  std::smatch m;
  if (!std::regex_match(text, m, time) || (m[5].matched && !marker)) return false;
  double h = Number(m, 1);
  if (m[5].matched) {
    if (h < 1 || h > 12) return false;
    // 12 AM is hour 0 and 12 PM hour 12: "12:30 AM" gives 0.5 and "6:15 PM" 18.25.
    h = (h == 12 ? 0 : h) + (m[5] == "PM" ? 12 : 0);
  }
  hours = h + Number(m, 2) / 60 + (Number(m, 3) + Number(m, 4)) / 3600;
  return true;
}

// The count must stop before the array's unused entries, which are null and can't become a string:
// weekdays fill 7 of the 12.
bool Named(const std::string &text, const char *const (&names)[12], int count, double &value) {
  for (int i = 0; i < count; ++i) {
    const std::string name = names[i];
    if (text == name || text == name.substr(0, 3)) {
      value = i + 1;
      return true;
    }
  }
  return false;
}

}  // namespace

bool TimeOfDayHours(const std::string &text, double &hours) { return Clock(text, true, hours) && hours < 24.5; }

bool ElapsedHours(const std::string &text, double &hours) {
  const bool negative = !text.empty() && text[0] == '-';
  // The sign comes off first and goes back on the whole sum, so "-1:30" gives -1.5, not -0.5.
  if (!Clock(negative ? text.substr(1) : text, false, hours)) return false;
  if (negative) hours = -hours;
  return true;
}

bool SerialDay(const std::string &text, double &day) {
  static const std::regex date(R"((\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?: (.+))?)");
  std::smatch m;
  if (!std::regex_match(text, m, date)) return false;
  long year = std::atol(m[3].str().c_str());
  if (m[3].length() == 2) year += year < 50 ? 2000 : 1900;
  double hours = 0;
  if (m[4].matched && !TimeOfDayHours(m[4].str(), hours)) return false;
  const long month = std::atol(m[1].str().c_str()), dayOfMonth = std::atol(m[2].str().c_str());
  if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31) return false;
  // Counting from 30 December 1899 makes the 31st day 1. For 4/18/2001 6:00:00 AM this is 730898 -
  // 693899 + 0.25 = 36999.25.
  day = static_cast<double>(CivilDays(year, month, dayOfMonth) - CivilDays(1899, 12, 30)) + hours / 24;
  return true;
}

bool MonthNumber(const std::string &text, double &month) {
  static const char *const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
  return Named(text, kMonths, 12, month);
}

bool WeekdayNumber(const std::string &text, double &day) {
  static const char *const kDays[12] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return Named(text, kDays, 7, day);
}

bool MoneyAmount(const std::string &text, double &amount) {
  static const std::regex money(R"((\()?(-)?\$([-0-9.,]+(?:E[-+]?[0-9]+)?)\)?)");
  std::smatch m;
  if (!std::regex_match(text, m, money) || !LabelValue(m[3].str(), amount)) return false;
  if (m[1].matched || m[2].matched) amount = -amount;
  return true;
}

bool PercentValue(const std::string &text, double &value) {
  if (text == "0") return LabelValue(text, value);  // zero is written without its sign
  if (text.size() < 2 || text.back() != '%' || !LabelValue(text.substr(0, text.size() - 1), value)) return false;
  value /= 100;
  return true;
}

bool HexValue(const std::string &text, double &value) {
  static const std::regex hex(R"((?:0x|\$)?([0-9A-F]{2,8}))");
  std::smatch m;
  if (!std::regex_match(text, m, hex)) return false;
  // FFFFFFFF is 4294967295, more than a 32-bit long holds, hence the long long.
  value = static_cast<double>(std::strtoll(m[1].str().c_str(), nullptr, 16));
  return true;
}

bool FractionValue(const std::string &text, double &value) {
  static const std::regex fraction(R"((?:(-?\d+)-)?(-?\d+)/(\d+))");
  const std::string plain = Unpieced(text);
  std::smatch m;
  // A text in pieces that is no fraction is refused rather than read as a number with its pieces
  // run together.
  if (!std::regex_match(plain, m, fraction)) return text == plain && LabelValue(text, value);
  const double whole = Number(m, 1), part = Number(m, 2) / Number(m, 3);
  // The part takes the sign of the whole: "-1-|3|/|4" gives -1.75. Without a whole, the numerator
  // carries its own sign.
  value = m[1].matched && whole < 0 ? whole - part : whole + part;
  return Number(m, 3) > 0;
}

bool PiMultiple(const std::string &text, double &value) {
  static const std::regex pi(R"((-)?(\d+(?:\.\d+)?)?p(?:/(\d+))?)");
  std::smatch m;
  const std::string plain = Unpieced(text);
  if (!std::regex_match(plain, m, pi)) return text == plain && text == "0" && LabelValue(text, value);
  value = (m[2].matched ? Number(m, 2) : 1) * kPi / (m[3].matched ? Number(m, 3) : 1);
  if (m[1].matched) value = -value;
  return true;
}

bool PowerOfTen(const std::string &text, double &value) {
  // The separator stays in the pattern, as it alone tells a raised exponent from more digits:
  // "1.5x10|4" is 15000.
  static const std::regex power(R"((-?\d+(?:\.\d+)?)x10\|(-?\d+))");
  std::smatch m;
  if (!std::regex_match(text, m, power)) return false;
  value = Number(m, 1) * std::pow(10.0, Number(m, 2));
  return true;
}

bool AngleDegrees(const std::string &text, double &degrees) {
  // The degree sign as the PDF gives it (UTF-8) or as a metafile's ANSI text holds it.
  static const std::regex angle(R"re((-)?(\d+)(?:\xC2\xB0|\xB0)(?: (\d+(?:\.\d+)?)')?(?: (\d+(?:\.\d+)?)")?)re");
  std::smatch m;
  if (!std::regex_match(text, m, angle)) return false;
  degrees = Number(m, 2) + Number(m, 3) / 60 + Number(m, 4) / 3600;
  if (m[1].matched) degrees = -degrees;
  return true;
}
