#include "axes/tick_spacing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "axes/calendar_steps.h"
#include "axes/number_format.h"
#include "axes/rounding.h"
#include "axes/serial_dates.h"
#include "support/number_utils.h"

inline namespace kv_axes {

namespace {

constexpr double kPi = 3.141592653589793;
// Single-precision tolerances and thresholds as they act in double arithmetic.
const double kTolerance6 = static_cast<double>(0.000001f);
const double kTolerance5 = static_cast<double>(0.00001f);
const double kScaleFloor = static_cast<double>(0.8f);
constexpr double kMantissaSlack = 0.0000009536743164;
constexpr double kMantissas[10] = {0.0, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0};
// Bound of the scaling and widening loops; finite extents need far fewer passes.
constexpr int kMaxPasses = 10000;

bool IsDateFormat(int format) { return format == kFormatDate || format == kFormatDateTime; }

// Writes the new extents in the order of the originals (the smaller to whichever held the smaller).
void WriteBack(double &a, double &b, double lo, double hi) {
  if (a <= b)
    a = lo, b = hi;
  else
    a = hi, b = lo;
}

// Rule for date ranges above 60 days: calendar steps, extents moved to the 1st (or 15th) of their months, kept in
// their order.
double LongDateStep(double &a, double &b, int32_t &intervals, double lo, double hi) {
  double days = std::round(hi - lo);
  double step = days >= 365000  ? 36500
                : days >= 36500 ? 3650
                : days >= 3650  ? 730
                : days >= 960   ? 365
                : days >= 480   ? 180
                : days >= 240   ? 60
                : days >= 120   ? 30
                                : 15;
  int32_t m, d, y;
  int32_t rounded_lo = kv_NearestInt(lo);
  kv_SerialToDate(rounded_lo, m, d, y);
  double new_lo = y == 0 ? rounded_lo : kv_DateToSerial(m, (days < 120 && d >= 15) ? 15 : 1, y);
  int32_t rounded_hi = kv_NearestInt(hi);
  double new_hi = rounded_hi;
  kv_SerialToDate(rounded_hi, m, d, y);
  if (y != 0 && (days >= 120 || d > 15)) {
    new_hi = kv_DateToSerial(m, 1, y);
    if (new_hi < hi) new_hi = kv_FirstOfMonth(m + 1, y);
  }
  WriteBack(a, b, new_lo, new_hi);
  intervals = static_cast<int32_t>(std::trunc(std::round(new_hi - new_lo) / step + 2.0));
  return step;
}

// Rule for date-and-time ranges from 5 minutes to 20 days: steps from 30 seconds to a day; extents unchanged.
double ShortDateStep(int32_t &intervals, double lo, double hi) {
  static const double kRanges[][2] = {
      {2.0, 1.0},
      {1.0, 0.25},
      {0.5, 1.0 / 24},
      {0.25, 1.0 / 48},
      {0.125, 1.0 / 96},
      {1.0 / 24, 1.0 / 144},
      {1.0 / 48, 1.0 / 288},
      {1.0 / 144, 1.0 / 1440},
      {1.0 / 288, 1.0 / 2880},
  };
  double e = hi - lo;
  double step = kRanges[8][1];
  for (const auto &range : kRanges) {
    if (e > range[0]) {
      step = range[1];
      break;
    }
  }
  double first = (std::trunc((lo - step / 2) / step) + 1) * step;
  if (first > lo) first -= step;
  double last = (std::trunc((hi - step / 2) / step) + 1) * step;
  if (last < hi) last += step;
  // Ticks from the first to the last, counted in steps rather than in whole days.
  intervals = kv_NearestInt((last - first) / step) + 1;
  return step;
}

// Rule for month axes: whole months, extents widened to whole numbers.
double MonthStep(double &a, double &b, int32_t &intervals, double lo, double hi) {
  double new_lo = std::trunc(lo);
  if (new_lo > lo + kTolerance5) new_lo -= 1.0;
  double new_hi = std::round(hi);
  if (hi > new_hi + kTolerance5) new_hi += 1.0;
  WriteBack(a, b, new_lo, new_hi);
  intervals = kv_NearestInt(std::fabs(b - a)) + 1;
  return 1.0;
}

// A count of intervals from 4 to 20 whose steps are round numbers for both extents, else 10.
int32_t ChooseIntervals(double lo, double hi) {
  for (int pass = 0; pass < kMaxPasses && hi - lo != 0.0; ++pass) {
    if (hi - lo < 10.0)
      lo *= 10.0, hi *= 10.0;
    else if (hi - lo >= 100.0)
      lo /= 10.0, hi /= 10.0;
    else
      break;
  }
  for (int i = 1; i <= 9; ++i) {
    double t = kMantissas[i];
    if (std::trunc(lo / t) * t != lo || std::trunc(hi / t) * t != hi) continue;
    double n = std::trunc((hi - lo) / t);
    if (n >= 4 && n <= 20) return static_cast<int32_t>(n);
  }
  return 10;
}

double FractionStep(double r) {
  double q = 1.0 / r;
  double fraction = q - std::trunc(q);
  if (fraction < 0.0001) return 1.0 / std::trunc(q);
  if (fraction > 0.9999) return 1.0 / (std::trunc(q) + 1.0);
  double p = std::round(64.0 * r);
  if (p == 1) return 1.0 / 64;
  if (p <= 2) return 1.0 / 32;
  if (p <= 4) return 1.0 / 16;
  if (p <= 8) return 1.0 / 8;
  if (p <= 16) return 1.0 / 4;
  if (p <= 32) return 1.0 / 2;
  return 1.0;
}

double HexStep(double r) {
  if (r < 1.0) return 1.0;
  double n = std::trunc(r - 1.0);
  if (n <= 1073741824.0) return kv_NextPowerOfTwo(static_cast<int>(n));
  return std::exp2(std::ceil(std::log2(n)));
}

// mantissa / 10^p without overflowing the power for the finest steps.
double Scaled(double mantissa, int p) {
  int half = p / 2;
  return mantissa / std::pow(10.0, half) / std::pow(10.0, p - half);
}

// Index of the nice mantissa of r scaled into (0.8, 8], with the exponent p of that scaling.
int NiceMantissa(double r, int &p, bool coarse) {
  p = 0;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    if (r <= kScaleFloor)
      r *= 10.0, ++p;
    else if (r > 8.0)
      r /= 10.0, --p;
    else
      break;
  }
  static const int kFine[] = {1, 2, 3, 4, 5, 6, 7, 8};
  static const int kCoarse[] = {1, 3, 4, 5};
  const int *order = coarse ? kCoarse : kFine;
  int count = coarse ? 4 : 8;
  for (int i = 0; i < count; ++i)
    if (r <= kMantissas[order[i]] + kMantissaSlack) return order[i];
  return coarse ? 7 : 9;
}

// The finest step whose ticks a double holds at their values and reads apart, as the exponent p of a step 10^-p: a
// unit of the 14th digit of the extents' greater magnitude (a unit of the 15th can be less than one of its last
// place).
int FinestStepPower(double lo, double hi) {
  const double largest = std::max(std::fabs(lo), std::fabs(hi));
  if (!(largest > 0.0) || !std::isfinite(largest)) return std::numeric_limits<int>::max();
  return 13 - static_cast<int>(std::floor(std::log10(largest)));
}

enum class StepKind { kFraction, kHex, kNice, kRaw };

// The nice step of the mantissa at index over 10^p; calendar dates, whose labels show no time of day from a day up,
// step by whole days there (1.5 and 2.5 days become 2 and 3).
double NiceStep(int &index, int p, int format) {
  double step = Scaled(kMantissas[index], p);
  if (format == kFormatDate && step >= 1.0 && step != std::trunc(step) && index < 9)
    step = Scaled(kMantissas[++index], p);
  return step;
}

}  // namespace

double kv_ChooseTickSpacing(int method, double &a, double &b, int32_t &intervals, int format, bool coarse) {
  if (a == b || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(b - a)) return 0.0;
  double lo = std::min(a, b);
  double hi = std::max(a, b);
  double e = hi - lo;
  if (IsDateFormat(format) && e > 60.0) return LongDateStep(a, b, intervals, lo, hi);
  if (IsDateFormat(format) && e > 1.0 / 288 && e <= 20.0) return ShortDateStep(intervals, lo, hi);
  if (format == kFormatMonth && e > 3.0 && e <= 24.0 && method == 0) return MonthStep(a, b, intervals, lo, hi);

  bool pi = format == kFormatPiMultiples || format == kFormatPiFractions;
  if (pi) lo /= kPi, hi /= kPi;
  if (intervals < 1) intervals = ChooseIntervals(lo, hi);
  double r = (hi - lo) / intervals;
  StepKind kind;
  double step;
  int index = 0, p = 0;
  if ((format == kFormatFractions || format == kFormatFractionsUnreduced) && r > 0.0 && r < 1.0) {
    kind = StepKind::kFraction;
    step = FractionStep(r);
  } else if (format == kFormatHex && lo >= std::numeric_limits<int32_t>::min() &&
             hi <= std::numeric_limits<int32_t>::max()) {
    kind = StepKind::kHex;
    step = HexStep(r);
  } else if (intervals > 1) {
    kind = StepKind::kNice;
    index = NiceMantissa(r, p, coarse);
    // Ticks closer than the values can tell apart would all read alike: the step is at least the finest.
    const int finest = FinestStepPower(lo, hi);
    if (p > finest) index = 1, p = finest;
    step = NiceStep(index, p, format);
  } else {
    kind = StepKind::kRaw;
    step = r;
  }

  // Whole steps over the extents; a step that does not reach the top grows until it does.
  if (method != 0 && kind != StepKind::kRaw && step > 0.0 && std::isfinite(step)) {
    double slack = (hi - lo) * kTolerance6;
    double new_lo = lo, new_hi = hi;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      double whole = kind == StepKind::kNice ? std::round(lo / step) : std::trunc(lo / step);
      new_lo = whole * step;
      if (new_lo > lo + slack) new_lo -= step;
      new_hi = new_lo + intervals * step;
      if (!(hi - new_hi > slack)) break;
      if (kind != StepKind::kNice) {
        step *= 2.0;
      } else {
        if (index >= 8)
          index = 1, --p;
        else
          ++index;
        step = NiceStep(index, p, format);
      }
    }
    if (pi) new_lo *= kPi, new_hi *= kPi;
    WriteBack(a, b, new_lo, new_hi);
  }
  double result = std::fabs(step) * (pi ? kPi : 1.0);
  return b < a ? -result : result;
}

}  // namespace kv_axes
