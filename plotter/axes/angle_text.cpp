/*
 * Converts angles between numbers and text. The degree writer peels off whole degrees, then
 * minutes, then seconds, and carries a part that would round to 60 into the next larger one. The
 * reader goes from left to right, cuts one piece per unit mark and takes the number at the start
 * of each piece. The functions share no state and need no order of calls.
 */
#include "axes/angle_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "axes/rounding.h"
#include "support/number_utils.h"

inline namespace kv_axes {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The number at the start of the piece (0 when there is none).
double PieceNumber(const std::string &piece) {
  size_t length = 0;
  return kv_LeadingNumber(piece.c_str(), length);
}

void SkipBlanks(const std::string &text, size_t &i) {
  while (i < text.size() && text[i] == ' ') ++i;
}

// The position of the first a in text from i on, else of the first b; npos when neither occurs.
size_t FindMark(const std::string &text, size_t i, char a, char b) {
  const size_t found = text.find(a, i);
  return found != std::string::npos ? found : text.find(b, i);
}

}  // namespace

void kv_FormatDegMinSec(double value, char *text, size_t size, int with_seconds) {
  const double a = std::fabs(value);
  const char *sign = value < 0.0 ? "-" : "";
  // Written as a negated comparison so that NaN also ends here, before the conversion to int.
  if (!(a >= 0.0001)) {
    std::snprintf(text, size, with_seconds ? "0d 0m 0s" : "0d 0m");
    return;
  }
  // Larger values do not fit the int that takes the whole degrees.
  if (a > 2147483647.0) {
    std::snprintf(text, size, with_seconds ? "%s360d 0m 0s" : "%s360d 0m", sign);
    return;
  }
  int d = static_cast<int>(a);
  double mf = (a - d) * 60.0;
  if (!with_seconds) {
    if (mf < 0.05) mf = 0.0;
    // Minutes that would print as 60 become a whole degree: 12.9995 leaves 59.97 minutes and gives
    // "13d 0m".
    if (kv_NearestInt(10.0 * mf) == 600) {
      mf = 0.0;
      ++d;
    }
    if (mf == 0.0)
      std::snprintf(text, size, "%s%dd 0m", sign, d);
    else
      std::snprintf(text, size, "%s%dd %.3gm", sign, d, mf);
    return;
  }
  int m = static_cast<int>(mf);
  double s = (mf - m) * 60.0;
  if (s < 0.05) s = 0.0;
  if (kv_NearestInt(10.0 * s) == 600) {
    s = 0.0;
    ++m;
  }
  // The carry can run through both parts: 12.99999 leaves 59 minutes and 59.964 seconds, which
  // become 60 minutes and then "13d 00m".
  if (m == 60) {
    m = 0;
    ++d;
  }
  if (mf == 0.0 && s == 0.0)
    std::snprintf(text, size, "%s%dd 0m", sign, d);
  else if (s == 0.0)
    std::snprintf(text, size, "%s%dd %02dm", sign, d, m);
  else
    std::snprintf(text, size, "%s%dd %02dm %.3gs", sign, d, m, s);
}

void kv_FormatPiMultiple(double value, char *text, size_t size) {
  if (std::fabs(value + kPi) < 0.001) {
    std::snprintf(text, size, "-PI");
    return;
  }
  if (std::fabs(value - kPi) < 0.001) {
    std::snprintf(text, size, "PI");
    return;
  }
  char number[64];
  kv_FormatReal(value / kPi, 12, number, sizeof number);
  std::snprintf(text, size, "%s*PI", number);
}

double kv_ParseDegMinSec(const char *text, int count) {
  const std::string s(text, count > 0 ? strnlen(text, static_cast<size_t>(count)) : 0);
  const size_t d = s.find('d');
  if (d == std::string::npos) return 0.0;
  const double degrees = PieceNumber(s.substr(0, d));
  double minutes = 0.0;
  double seconds = 0.0;
  size_t i = d + 1;
  SkipBlanks(s, i);
  const size_t m = FindMark(s, i, 'm', '\'');
  if (m != std::string::npos) {
    minutes = PieceNumber(s.substr(i, m - i));
    i = m + 1;
    SkipBlanks(s, i);
    const size_t sec = FindMark(s, i, 's', '"');
    if (sec != std::string::npos) seconds = PieceNumber(s.substr(i, sec - i));
  }
  double angle =
      degrees < 0.0 ? degrees - minutes / 60.0 - seconds / 3600.0 : degrees + minutes / 60.0 + seconds / 3600.0;
  // A zero has no usable sign in the comparison above, so "-0d 30m" first gives 0.5 and is negated
  // here.
  if (degrees == 0.0 && !s.empty() && s[0] == '-') angle = -angle;
  return angle;
}

}  // namespace kv_axes
