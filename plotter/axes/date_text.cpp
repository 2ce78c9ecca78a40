/*
 * Reads dates and times typed as text. A date is split into three fields, which are then given
 * their roles: a month name or a number above 1000 settles most of it, and the document's picture
 * or the regional order decides the rest. A time is found separately, by its first colon or its
 * AM/PM marker, so it may follow a date in the same text. kv_ParseDateTime joins the two into one
 * day number with a fraction. Input that cannot be read gives 0 and no error.
 */
#include "axes/date_text.h"

#include <cstring>
#include <initializer_list>

#include "support/regional_settings.h"
#include "axes/serial_dates.h"
#include "documents/document_table.h"

inline namespace kv_axes {

namespace {

constexpr char kMonthTable[] = "janfebmaraprmayjunjulaugsepoctnovdec";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One field of a date: a number up to 9999, or a month name (1..12).
struct DateField {
  int value = 0;
  bool month_name = false;
};

// Reads the field at text[i]; false when it is neither a number nor a month name.
bool ReadField(const char *text, int count, int &i, DateField &field) {
  if (IsDigit(text[i])) {
    int value = 0;
    while (i < count && IsDigit(text[i])) {
      value = value * 10 + (text[i] - '0');
      // Stopping here also keeps a long run of digits from overflowing value.
      if (value > 9999) return false;
      ++i;
    }
    field = {value, false};
    return true;
  }
  if (!IsLetter(text[i])) return false;
  // Up to nine letters are taken, the length of "september", but only the first three are
  // compared, so "Sept" and "September" both give 9.
  char letters[10] = {};
  int n = 0;
  while (i < count && n < 9 && IsLetter(text[i])) letters[n++] = Lower(text[i++]);
  if (n < 3) return false;
  for (int m = 0; m < 12; ++m)
    if (std::strncmp(letters, kMonthTable + 3 * m, 3) == 0) {
      field = {m + 1, true};
      return true;
    }
  return false;
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// Day and month of two numbers: the one above 12 is the day; when neither is, the usual one comes first.
void SplitDayMonth(int usual_day, int usual_month, int &day, int &month) {
  // If both numbers are above 12, one of them still ends up as the month, and the range check at
  // the end of kv_ParseDatePart turns it away.
  if (usual_month > 12) {
    day = usual_month;
    month = usual_day;
  } else {
    day = usual_day;
    month = usual_month;
  }
}

// The later of the first positions (from 1) of the two letters in the picture; 0 when neither occurs.
int LaterFirstPosition(const char *picture, size_t length, char a, char b) {
  const void *pa = std::memchr(picture, a, length);
  const void *pb = std::memchr(picture, b, length);
  const int ia = pa ? static_cast<int>(static_cast<const char *>(pa) - picture) + 1 : 0;
  const int ib = pb ? static_cast<int>(static_cast<const char *>(pb) - picture) + 1 : 0;
  return ia > ib ? ia : ib;
}

}  // namespace

bool kv_IsDayFirst(const PlotDocument &doc) {
  const char *picture = doc.DateFormat;
  const size_t length = strnlen(picture, sizeof doc.DateFormat);
  if (length >= 6 && std::strncmp(picture, "<none>", 6) == 0) return kv_DayMonthYear() != 0;
  const int pd = LaterFirstPosition(picture, length, 'd', 'D');
  const int pm = LaterFirstPosition(picture, length, 'm', 'M');
  // A picture without a day or without a month says nothing about their order and counts as month
  // first. In "dd/MM/yyyy" the positions are 1 and 4, so the day is first.
  if (pd == 0 || pm == 0) return false;
  return pd < pm;
}

double kv_ParseDatePart(const char *text, int count, const PlotDocument *picture) {
  if (text == nullptr || count <= 0) return 0.0;
  int slashes = 0, dashes = 0, separators = 0;
  for (int i = 0; i < count; ++i) {
    if (text[i] == '/') ++slashes;
    if (text[i] == '-') ++dashes;
    if (kv_Regional().DateSeparator[0] != '\0' && text[i] == kv_Regional().DateSeparator[0]) ++separators;
  }
  if (slashes == 0 && dashes == 0 && separators == 0) return 0.0;
  // The regional separator may itself be a slash or a dash and is then counted twice, so each
  // count is tested by itself instead of their sum.
  for (int c : {slashes, dashes, separators})
    if (c != 0 && c != 2) return 0.0;

  int i = 0;
  while (i < count && text[i] == ' ') ++i;
  DateField f[3];
  int names = 0;
  for (int k = 0; k < 3; ++k) {
    if (i >= count) {
      if (k < 2) return 0.0;
      // A text that ends right after the second separator gets 1 as its third field, so "3/2024/"
      // is read as 1 March 2024.
      f[2] = {1, false};
      break;
    }
    if (!ReadField(text, count, i, f[k])) return 0.0;
    if (f[k].month_name && ++names > 1) return 0.0;
    ++i;  // the one separator character after the field
  }

  int day = 0, month = 0, year = 0;
  if (f[0].month_name || f[1].month_name || f[2].month_name) {
    const int name = f[0].month_name ? 0 : f[1].month_name ? 1 : 2;
    month = f[name].value;
    const int a = name == 0 ? 1 : 0;  // the first number
    const int b = name == 2 ? 1 : 2;  // the second number
    // The number above 1000 is the year, so "2024-Mar-5" and "5-Mar-2024" give the same date.
    if (f[a].value > 1000) {
      year = f[a].value;
      day = f[b].value;
    } else {
      day = f[a].value;
      year = f[b].value;
    }
  } else if (f[0].value > 1000) {
    year = f[0].value;
    if (!InRange(f[1].value, 1, 31) || !InRange(f[2].value, 1, 31)) return 0.0;
    // The middle number is the month unless it is above 12: "2024-25-03" is 25 March.
    SplitDayMonth(f[2].value, f[1].value, day, month);
  } else if (f[1].value > 1000) {
    year = f[1].value;
    if (!InRange(f[0].value, 1, 31) || !InRange(f[2].value, 1, 31)) return 0.0;
    SplitDayMonth(f[2].value, f[0].value, day, month);
  } else {
    year = f[2].value;
    if (!InRange(f[0].value, 0, 31) || !InRange(f[1].value, 0, 31)) return 0.0;
    // Among the all-number forms, only the one with the year last depends on the picture or the
    // regional order. Even with the month first, "25/3/2024" is 25 March, because 25 cannot be a
    // month.
    const bool day_first = picture != nullptr ? kv_IsDayFirst(*picture) : kv_DayMonthYear() != 0;
    if (day_first)
      SplitDayMonth(f[0].value, f[1].value, day, month);
    else
      SplitDayMonth(f[1].value, f[0].value, day, month);
  }
  // 45 becomes 2045 and no longer meets the second test, while 95 becomes 1995.
  if (year < 90) year += 2000;
  if (year < 100) year += 1900;
  // This also catches a day or month of 0, which the range check for the year-last form lets
  // through.
  if (!InRange(month, 1, 12) || !InRange(day, 1, 31)) return 0.0;
  return kv_DateToSerial(month, day, year);
}

double kv_ParseTimePart(const char *text, int count, bool &found) {
  // found tells midnight, which also gives 0, from a text without a time.
  found = false;
  if (text == nullptr || count <= 0) return 0.0;
  const char *markers[] = {"AM", "am", "PM", "pm"};
  int marker = -1, marker_at = -1;
  for (int m = 0; m < 4 && marker < 0; ++m)
    for (int i = 0; i + 1 < count; ++i)
      if (text[i] == markers[m][0] && text[i + 1] == markers[m][1]) {
        marker = m < 2 ? 0 : 1;
        marker_at = i;
        break;
      }
  int colon = -1;
  for (int i = 0; i < count; ++i)
    if (text[i] == ':') {
      colon = i;
      break;
    }
  if (colon < 0 && marker < 0) return 0.0;

  int last = colon >= 0 ? colon - 1 : marker_at - 1;
  // Without a colon the hour stands before the marker, perhaps after blanks, as in "6 PM".
  if (colon < 0)
    while (last >= 0 && text[last] == ' ') --last;
  if (last < 0 || !IsDigit(text[last])) return 0.0;
  // The hour is collected backwards, up to three digits, and is not held to 23: "100:30" gives
  // 100.5.
  int first = last;
  while (first > 0 && last - first < 2 && IsDigit(text[first - 1])) --first;
  int hour = 0;
  for (int i = first; i <= last; ++i) hour = hour * 10 + (text[i] - '0');
  found = true;

  // Up to two digits after a colon at text[i]; the index moves past them.
  auto two_digits = [&](int &i, int &value) {
    if (i >= count || text[i] != ':' || i + 1 >= count || !IsDigit(text[i + 1])) return false;
    ++i;
    value = 0;
    for (int n = 0; n < 2 && i < count && IsDigit(text[i]); ++n) value = value * 10 + (text[i++] - '0');
    return true;
  };
  int i = last + 1, minutes = 0, seconds = 0;
  double fraction = 0.0;
  // Each part is read only if the one before it was, so a fraction counts only after seconds.
  if (two_digits(i, minutes) && two_digits(i, seconds) && i + 1 < count && text[i] == '.' && IsDigit(text[i + 1])) {
    double scale = 0.1;
    ++i;
    for (int n = 0; i < count && IsDigit(text[i]); ++n, ++i)
      if (n < 6) {
        fraction += (text[i] - '0') * scale;
        scale /= 10.0;
      }
  }
  // 12 AM is hour 0 and 12 PM stays 12, while 6 PM becomes 18.
  if (marker == 0 && hour == 12) hour = 0;
  if (marker == 1 && hour < 12) hour += 12;
  double hours = hour + minutes / 60.0 + seconds / 3600.0 + fraction / 3600.0;
  // The sign covers the whole time, so "-1:30" gives -1.5.
  if (text[0] == '-') hours = -hours;
  return hours;
}

double kv_ParseTimePart(const char *text, int count) {
  bool found = false;
  return kv_ParseTimePart(text, count, found);
}

double kv_ParseDateTime(const char *text, int count, const PlotDocument *picture) {
  const double day = kv_ParseDatePart(text, count, picture);
  // Besides 0 for no date, this stops the -1 of a date outside the serial count; a time without a
  // date also gives 0.
  if (day <= 0.0) return 0.0;
  // The time is in hours, so "1/1/2000 18:00" gives 36526 + 18 / 24 = 36526.75.
  return day + kv_ParseTimePart(text, count) / 24.0;
}

}  // namespace kv_axes
