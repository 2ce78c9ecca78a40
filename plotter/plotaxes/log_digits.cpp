/*
 * Splits a positive value into a digit and a decade through its base-10 logarithm, and steps,
 * orders and recombines such pairs.
 */
#include "plotaxes/log_digits.h"

#include <cmath>

#include "axes/rounding.h"

inline namespace kv_plotaxes {

namespace {

const double kBelowOne = static_cast<double>(0.99999f);

}  // namespace

bool kv_LogDigitOf(double v, bool rounded, LogDigit &d) {
  if (!(v > 0) || !std::isfinite(v)) return false;
  double lg = std::log10(v);
  d.e = static_cast<int>(std::trunc(lg));
  // trunc goes toward zero, so below one the decade must drop by one: 0.05 has lg -1.301, e
  // becomes -2 and the mantissa 10^0.699 rounds to 5.
  if (v < kBelowOne) --d.e;
  double mantissa = std::pow(10.0, lg - d.e);
  d.m = rounded ? kv_NearestInt(mantissa) : static_cast<int>(std::trunc(mantissa));
  if (d.m == 0) d.m = 1, --d.e;
  if (d.m == 10) d.m = 1, ++d.e;
  return d.m >= 1 && d.m <= 9;
}

double kv_LogDigitValue(double m, int e) { return m * std::pow(10.0, e); }

void kv_NextLogDigit(LogDigit &d) {
  if (++d.m == 10) d.m = 1, ++d.e;
}

bool kv_LogDigitBefore(const LogDigit &a, const LogDigit &b) { return a.e < b.e || (a.e == b.e && a.m < b.m); }

}  // namespace kv_plotaxes
