// The angle and elapsed-time families of the number formatter: degrees and minutes, degrees, minutes and
// seconds, hours, minutes and seconds.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/fixed_text.h"
#include "axes/number_families.h"
#include "axes/number_format.h"
#include "axes/number_rules.h"
#include "axes/rounding.h"
#include "support/number_text.h"

inline namespace kv_axes {

namespace {

const char kDegree[] = "\xB0";

// Whole degrees (or hours) and the minutes and seconds of a value, all with the value's sign.
struct Sexagesimal {
  int d;
  double mf;
  int m;
  double s;
};

Sexagesimal Split(double value) {
  Sexagesimal x;
  x.d = static_cast<int>(std::trunc(value));
  x.mf = (value - x.d) * 60.0;
  x.m = static_cast<int>(std::trunc(x.mf));
  x.s = (x.mf - x.m) * 60.0;
  return x;
}

int Away(double value) { return value < 0.0 ? -1 : 1; }

// Seconds that come to 60.0 carry into the minutes and on into the whole units; without decimals, seconds below
// 0.05 count as 0.
Sexagesimal SplitSeconds(double value, int decimals) {
  Sexagesimal x = Split(value);
  if (decimals <= 0 && std::fabs(x.s) < 0.05) x.s = 0.0;
  if (kv_NearestInt(10.0 * std::fabs(x.s)) == 600) {
    x.s = 0.0;
    x.m += Away(value);
    if (std::abs(x.m) == 60) {
      x.m = 0;
      x.d += Away(value);
    }
  }
  return x;
}

// "-0" before the rest of a negative value under one whole unit, else the whole units.
std::string Whole(double value, int d) { return (value < 0.0 && d == 0) ? "-0" : kv_FormatC("%d", d); }

// A text that shows only zeros loses its minus sign, as a plain number does.
std::string SignedUnlessZero(std::string text) {
  kv_DropSignOfZero(text);
  return text;
}

std::string DegreesMinutes(const NumberRequest &r) {
  int d = static_cast<int>(std::trunc(r.value));
  double m = (r.value - d) * 60.0;
  if (std::fabs(m) < 0.05) m = 0.0;
  if (kv_NearestInt(10.0 * std::fabs(m)) == 600) {
    m = 0.0;
    d += Away(r.value);
  }
  std::string head = Whole(r.value, d) + kDegree;
  if (m == 0.0 && r.decimals <= 0) return head;
  return head + kv_FormatC(r.decimals > 1 ? " %02.3g'" : " %.3g'", std::fabs(m));
}

std::string DegreesSeconds(const NumberRequest &r) {
  Sexagesimal x = SplitSeconds(r.value, r.decimals);
  std::string head = Whole(r.value, x.d) + kDegree;
  int minutes = std::abs(x.m);
  if (x.mf == 0.0 && x.s == 0.0 && r.decimals <= 0) return head;
  if (x.s == 0.0 && r.decimals <= 0) return head + kv_FormatC(" %d'", minutes);
  int t = kv_NearestInt(10.0 * std::fabs(x.s));
  if (r.decimals > 1) {
    if (t % 10 != 0) return head + kv_FormatC(" %02d' %02d.%d\"", minutes, t / 10, t % 10);
    return head + kv_FormatC(" %02d' %02d\"", minutes, t / 10);
  }
  return head + kv_FormatC(" %d' %.3g\"", minutes, std::fabs(x.s));
}

std::string Elapsed(const NumberRequest &r) {
  Sexagesimal x = SplitSeconds(r.value, r.decimals);
  int minutes = std::abs(x.m);
  double seconds = std::fabs(x.s);
  const char *time_format = r.context->time_format;
  bool shows_seconds = kv_TextBeforeNul(time_format, sizeof r.context->time_format).find("ss") != std::string::npos;
  if (!shows_seconds) {
    if (seconds >= 30.0 && ++minutes == 60) {
      minutes = 0;
      x.d += Away(r.value);
    }
    return Whole(r.value, x.d) + kv_FormatC(":%.2d", minutes);
  }
  if (r.decimals > 0) {
    int k = std::min(r.decimals, 6);
    return Whole(r.value, x.d) + kv_FormatC(":%.2d:%0*.*f", minutes, k + 3, k, seconds);
  }
  // Whole seconds of the seconds rounded to tenths, so that 44.99999 seconds read 45.
  return Whole(r.value, x.d) + kv_FormatC(":%.2d:%.2d", minutes, kv_NearestInt(10.0 * seconds) / 10);
}

}  // namespace

std::string kv_DegreesMinutesFamily(const NumberRequest &r) { return SignedUnlessZero(DegreesMinutes(r)); }

std::string kv_DegreesSecondsFamily(const NumberRequest &r) { return SignedUnlessZero(DegreesSeconds(r)); }

std::string kv_ElapsedFamily(const NumberRequest &r) { return SignedUnlessZero(Elapsed(r)); }

}  // namespace kv_axes
