/*
 * Turns a number of hours into clock text by walking a picture of letter codes. The picture is
 * first searched for a capital H, seconds and fraction zeros, because the last two decide how
 * Split rounds the time. Split runs once, so each code in the picture shows the same rounded
 * moment. Rounding up at the end of a day leaves hour 24, which the 24-hour clock shows as such.
 */
#include "axes/time_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "axes/fixed_text.h"
#include "support/regional_settings.h"
#include "support/number_utils.h"
#include "support/support_reads.h"

inline namespace kv_axes {

namespace {

struct TimeParts {
  int hour;
  int minute;
  int second;
  long fraction;  // digits shown after the decimal symbol
  bool before_noon;
};

bool IsSecondsCode(char c) { return c == 's' || c == 'S'; }

// Position of the dot that starts the fraction of a second ("s." or else "S."), and the count n of its zeros
// (up to 6); npos when the picture shows no fraction.
size_t FractionPosition(const std::string &picture, int &n) {
  n = 0;
  size_t dot = picture.find("s.");
  if (dot == std::string::npos) dot = picture.find("S.");
  if (dot == std::string::npos) return dot;
  ++dot;
  while (n < 6 && dot + 1 + n < picture.size() && picture[dot + 1 + n] == '0') ++n;
  // A dot with no zero after it is plain text and gets copied.
  return n == 0 ? std::string::npos : dot;
}

void SecondUp(TimeParts &t) {
  if (++t.second == 60) {
    t.second = 0;
    if (++t.minute == 60) {
      t.minute = 0;
      ++t.hour;
    }
  }
}

// Splits hours into the parts the picture shows, rounded to what it shows.
TimeParts Split(double hours, bool has_seconds, int digits) {
  double h = std::fmod(std::fabs(hours), 24.0);
  // Negative hours count back from midnight: -1 gives 23, and -24 gives 24, which is set to 0.
  if (hours < 0.0) {
    h = 24.0 - h;
    if (h == 24.0) h = 0.0;
  }
  TimeParts t{};
  t.hour = static_cast<int>(std::floor(h));
  t.minute = static_cast<int>(std::floor(60.0 * h)) - 60 * t.hour;
  t.second = static_cast<int>(std::floor(3600.0 * h)) - 3600 * t.hour - 60 * t.minute;
  double ms = 3600000.0 * h - 3600000.0 * t.hour - 60000.0 * t.minute - 1000.0 * t.second;
  // Taken before ms is rounded, since four to six digits need the part below a millisecond.
  double us = std::round(1000.0 * ms);
  ms = std::round(ms);
  if (!has_seconds) {
    if (ms >= 500.0) ++t.second;
    // Rounds half a minute up: 7 h 29.6 s has 29 s and 600 ms, becomes 30 s and shows 7:01.
    if (t.second >= 30 && ++t.minute == 60) {
      t.minute = 0;
      ++t.hour;
    }
    t.second = 0;
  } else {
    // Threshold at which the fraction carries into the second, and its digits otherwise.
    static const double kCarry[7] = {500.0, 950.0, 995.0, 999.5, 999950.0, 999995.0, 999999.5};
    static const double kDivisor[7] = {1.0, 100.0, 10.0, 1.0, 100.0, 10.0, 1.0};
    double amount = digits <= 3 ? ms : us;
    if (amount >= kCarry[digits]) {
      SecondUp(t);
    } else if (digits > 0) {
      // Digits below the last one shown are cut: with two digits 123.6 ms is first rounded to 124,
      // then 124 / 10 gives 12.
      t.fraction = static_cast<long>(std::floor(amount / kDivisor[digits]));
    }
  }
  // The marker follows the rounded time; hour 24 is the next midnight.
  t.before_noon = t.hour < 12 || t.hour == 24;
  return t;
}

std::string Number(int value, bool two_digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, two_digits ? "%02d" : "%d", value);
  return buffer;
}

}  // namespace

void kv_FormatTimeOfDay(double hours, char *text, size_t size) {
  const RegionalSettings &regional = kv_Regional();
  kv_FormatTimeOfDay(hours, regional.TimePicture, sizeof regional.TimePicture, text, size);
}

void kv_FormatTimeOfDay(double hours, const char *picture_text, size_t length, char *text, size_t size) {
  constexpr size_t kPictureLength = sizeof RegionalSettings::TimePicture;
  if (size == 0) return;
  if (!std::isfinite(hours)) {
    text[0] = '\0';
    return;
  }
  // Both bounds apply, so n reaches the full setting length only when that many characters hold no
  // NUL.
  const size_t n = strnlen(picture_text, std::min(length, kPictureLength));
  if (n == kPictureLength) {
    std::memset(text, ' ', size);
    text[0] = '\0';
    return;
  }
  const std::string picture(picture_text, n);
  bool clock24 = picture.find('H') != std::string::npos;
  bool has_seconds = picture.find_first_of("sS") != std::string::npos;
  int digits = 0;
  size_t fraction_at = has_seconds ? FractionPosition(picture, digits) : std::string::npos;
  TimeParts t = Split(hours, has_seconds, digits);
  int shown_hour = t.hour;
  if (!clock24) {
    // 13 to 24 become 1 to 12 and 0 becomes 12, so midnight reads 12 whether it comes as 0 or 24.
    if (shown_hour > 12) shown_hour -= 12;
    if (shown_hour == 0) shown_hour = 12;
  }

  std::string out;
  for (size_t i = 0; i < picture.size();) {
    char c = picture[i];
    bool doubled = i + 1 < picture.size() && picture[i + 1] == c;
    size_t width = doubled ? 2 : 1;
    if (c == 'h' || c == 'H') {
      out += Number(shown_hour, doubled);
    } else if (c == 'm' || c == 'M') {
      out += Number(t.minute, doubled);
    } else if (IsSecondsCode(c)) {
      out += Number(t.second, doubled);
    } else if (i == fraction_at) {
      char buffer[16];
      // Padding keeps leading zeros: 50 ms at two digits is 5 and must read 05.
      std::snprintf(buffer, sizeof buffer, "%0*ld", digits, t.fraction);
      out += kv_DecimalSymbol();
      out += buffer;
      // Skips the dot and the counted zeros, at most six; a further zero is copied.
      width = 1 + static_cast<size_t>(digits);
    } else if (c == 't' || c == 'T') {
      if (!clock24) out += doubled ? (t.before_noon ? "AM" : "PM") : (t.before_noon ? "A" : "P");
    } else {
      out += c;
      // Undoes the doubled width, or the second of two equal characters would be lost.
      width = 1;
    }
    i += width;
  }
  kv_PutText(out, text, size);
}

}  // namespace kv_axes
