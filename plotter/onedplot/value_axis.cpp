/*
 * Works out the ends, interval and tick count of a plot's value axis, and maps values to device
 * coordinates. kv_OneDValueAxis starts from the fixed or data extents and rounds them by powers of
 * ten, by a given interval or by a chosen spacing; a wanted tick count leaves them as they are.
 * The rounded ends are only returned, while kv_StatValueToDevice reads the document's extents, so
 * the two agree only once those ends are stored there.
 */
#include "onedplot/value_axis.h"

#include <algorithm>
#include <cmath>

#include "axes/rounding.h"
#include "axes/tick_spacing.h"
#include "plotaxes/axis_geometry.h"

inline namespace kv_onedplot {

namespace {

// A float widened to double, so slightly different from the plain 1.001 in the 2 and 5 checks
// below. It lets an end just past a power of ten stay on it: a high of 1000.5 gives 1000.
const double kTolerance = static_cast<double>(1.001f);
const double kSnap = static_cast<double>(1e-6f);

// Fixed logarithmic extents keep two significant figures, the low end down and the high end up.
void FixedLogEnds(double &low, double &high) {
  // One decade below the leading digit is the unit of the second figure: for 3.456 it is 0.1,
  // giving 3.4. Both ends must be positive, which the caller ensures.
  const double s = std::pow(10.0, std::floor(std::log10(low)) - 1);
  low = std::trunc(low / s) * s;
  const double t = std::pow(10.0, std::floor(std::log10(high)) - 1);
  const double h = std::trunc(high / t) * t;
  high = h >= high ? h : h + t;
}

// Automatic logarithmic extents snap down and up to 1, 2 or 5 times a power of ten.
void AutomaticLogEnds(double &low, double &high) {
  double p = std::trunc(std::log10(low));
  // Truncation moves a negative logarithm up, so the decade may lie above the end: 0.03 gives -1,
  // is stepped down to -2, and the check for 2 then yields 0.02.
  if (std::pow(10.0, p) > low * kTolerance) p -= 1;
  if (5 * std::pow(10.0, p) < low * 1.001) p += std::log10(5.0);
  if (2 * std::pow(10.0, p) < low * 1.001) p += std::log10(2.0);
  low = std::pow(10.0, p);
  p = std::round(std::log10(high));
  if (std::pow(10.0, p) < high / kTolerance) p += 1;
  // Tries the smaller steps of the decade below: 15 first reaches 100, then 20 is enough. With 2
  // chosen, the check for 5 compares 10 with 15 and leaves it.
  if (2 * std::pow(10.0, p - 1) > high / 1.001) p = p - 1 + std::log10(2.0);
  if (5 * std::pow(10.0, p - 1) > high / 1.001) p = p - 1 + std::log10(5.0);
  high = std::pow(10.0, p);
}

void GivenInterval(DrawResult &result, double &low, double &high, double d) {
  // Rounding to the nearest multiple can land inside the range, so each end then moves out by one
  // interval if needed: -3.7 to 9.2 by 2 gives -4 to 10.
  double n = std::round(low / d);
  if (n * d > low) n -= 1;
  low = n * d;
  n = std::round(high / d);
  if (n * d < high) n += 1;
  high = n * d;
  result.Settled.NumTicks[2] = static_cast<int32_t>(std::round((high - low) / d));
  // Counts intervals, one fewer than the ticks, and adds one if rounding error leaves the last
  // step short of the high end.
  if (low + result.Settled.NumTicks[2] * d < high) result.Settled.NumTicks[2] += 1;
}

void SnapToInterval(double &low, double &high, double interval) {
  double a = std::trunc(low / interval) * interval, b = std::trunc(high / interval) * interval;
  if (low <= high) {
    // Truncation goes towards zero, so an end may need one more step outwards. The relative
    // tolerance spares an end barely past a multiple: with interval 2, -4.000001 stays at -4.
    if (a - low > kSnap * std::fabs(low)) a -= interval;
    if (high - b > kSnap * std::fabs(high)) b += interval;
  } else {
    if (low - a > kSnap * std::fabs(low)) a += interval;
    if (b - high > kSnap * std::fabs(high)) b -= interval;
  }
  low = a;
  high = b;
}

}  // namespace

ValueAxis kv_OneDValueAxis(const PlotDocument &doc, DrawResult &result, bool &logOff) {
  ValueAxis axis{};
  const bool fixed = doc.ManualScaleFlags != 0;
  axis.low = fixed ? doc.Settled.ExtentYLow[1] : doc.Settled.YDataLow[1];
  axis.high = fixed ? doc.Settled.ExtentYHigh[1] : doc.Settled.YDataHigh[1];
  // Written as a negated test so that a NaN end also switches the logarithmic scale off.
  logOff = doc.Settled.stat_logscale != 0 && !(axis.low > 0 && axis.high > 0);
  if (logOff) result.Settled.stat_logscale = 0;
  if (doc.Settled.stat_logscale != 0 && !logOff) {
    if (fixed)
      FixedLogEnds(axis.low, axis.high);
    else
      AutomaticLogEnds(axis.low, axis.high);
    axis.interval = 1.0;
    axis.ticks = std::min(kv_NearestInt(std::log10(axis.high) - std::log10(axis.low) + 1), kMaxOwnTicks);
    return axis;
  }
  // The tick count passed to the spacing choice unless tick mode 1 supplies its own.
  int32_t wanted = fixed ? -1 : 10;
  if (doc.TickMethod == 1) {
    wanted = doc.Settled.NumTicks[2];
    axis.interval = kv_ChooseTickSpacing(doc.TickMethod, axis.low, axis.high, wanted, doc.NumberFormatY);
  } else if (doc.TickMethod == 2 && doc.Settled.TickInterval[2] > 0) {
    axis.interval = doc.Settled.TickInterval[2];
    GivenInterval(result, axis.low, axis.high, axis.interval);
  } else {
    axis.interval = kv_ChooseTickSpacing(doc.TickMethod, axis.low, axis.high, wanted, doc.NumberFormatY);
    // A zero interval must not reach the division in SnapToInterval; it is handled below with one
    // tick at each end.
    if (axis.interval != 0) SnapToInterval(axis.low, axis.high, axis.interval);
  }
  if (axis.interval == 0 || !std::isfinite(axis.interval)) {
    axis.interval = axis.high - axis.low;
    axis.ticks = 2;
    return axis;
  }
  // The interval takes the direction of the axis, so steps from low head for high on a reversed
  // axis too: 10 to -4 by 2 gets -2.
  axis.interval = std::copysign(std::fabs(axis.interval), axis.high - axis.low);
  // Ends near the largest doubles can leave an interval too fine for the span: the run is bounded.
  axis.ticks = std::min(kv_NearestInt(std::fabs(axis.high - axis.low) / std::fabs(axis.interval) + 1), kMaxOwnTicks);
  return axis;
}

int kv_StatValueToDevice(const PlotDocument &doc, double value) {
  const bool rotated = doc.stat_rotated != 0;
  const double origin = rotated ? doc.Drawn.PlotRect[0] : doc.Drawn.PlotRect[1];
  const double extent =
      rotated ? doc.Drawn.PlotRect[2] - doc.Drawn.PlotRect[0] : doc.Drawn.PlotRect[3] - doc.Drawn.PlotRect[1];
  const double low = doc.Settled.ExtentYLow[1], high = doc.Settled.ExtentYHigh[1];
  if (doc.Settled.stat_logscale != 0) {
    if (value <= 0) return -1;
    // Relies on positive extents. With extents 1 to 100 and y from 300 to 100, the value 10 gives
    // 300 + 1 * -200 / 2 = 200.
    return kv_NearestInt(origin + kv_SafeRatio(std::log10(value / low) * extent, std::log10(high / low)));
  }
  return kv_NearestInt(origin + kv_SafeRatio((value - low) * extent, high - low));
}

}  // namespace kv_onedplot
