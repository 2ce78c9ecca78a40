#include "xyplot/xy_extents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "axes/scale_transforms.h"
#include "axes/tick_spacing.h"
#include "support/messages.h"

namespace {

constexpr double kLogTolerance = 1.001;
constexpr double kSnapTolerance = 4e-16;

int RoundHalfAway(double v) { return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// The rounding of logarithmic ends: 0 to 1, 2, 5 x 10^k; 1 and 2 to the nearest tenth or hundredth of the decade.
int LogRoundingMode(const PlotDocument &doc, double lo, double hi) {
  if (doc.Zoomed) return RoundHalfAway(std::log10(lo)) == RoundHalfAway(std::log10(hi)) ? 1 : 0;
  return doc.ManualScaleFlags != 0 ? 2 : 0;
}

// Rounds the ends of a logarithmic axis outward; returns the tick count before truncation or rounding.
double FixLogAxis(double &lo, double &hi, int mode) {
  const bool descending = lo > hi;
  double &low = descending ? hi : lo;
  double &high = descending ? lo : hi;
  if (mode == 0) {
    low = kv_RoundLogEnd(low, false, false);
    high = kv_RoundLogEnd(high, true, false);
  } else {
    for (double *end : {&lo, &hi}) {
      const double u = std::pow(10.0, std::floor(std::log10(*end)) - mode);
      const double rounded = RoundHalfAway(*end / u) * u;
      *end = (descending && end == &lo && rounded < *end) ? rounded + u : rounded;
    }
  }
  if (lo == hi) {
    const double apart = std::pow(10.0, std::floor(std::log10(lo)) - std::max(mode, 1));
    lo -= descending ? -apart : apart;
    hi += descending ? -apart : apart;
  }
  return std::fabs(std::log10(hi / lo)) + 1;
}

// The step of a linear axis by the tick mode: the stored interval (snapped extent), the asked number of divisions,
// or the chooser's own step for `count` divisions (snapped extent). Writes the interval back.
double FixLinearAxis(PlotDocument &doc, int which, int format, int count, double &lo, double &hi) {
  double step = 0;
  if (doc.TickMethod == 2 && doc.TickInterval[which] > 0 && std::fabs(hi - lo) / doc.TickInterval[which] <= 2000) {
    step = doc.TickInterval[which];
    kv_SnapOutward(lo, hi, step);
    return step;
  }
  if (doc.TickMethod == 2) doc.TickMethod = 0;  // an interval that gives more than 2000 ticks
  int32_t divisions = doc.TickMethod == 1 ? doc.NumTicks[which] : (doc.ManualScaleFlags != 0 ? -1 : count);
  step = std::fabs(kv_ChooseTickSpacing(lo, hi, divisions, format));
  if (step > 0 && doc.TickMethod != 1) kv_SnapOutward(lo, hi, step);
  doc.TickInterval[which] = step;
  return step;
}

}  // namespace

bool kv_LogXScale(int scale) { return scale == 3 || scale == 4 || scale == 5 || scale == 7 || scale == 10; }
bool kv_LogYScale(int scale) { return scale == 2 || scale == 4 || scale == 5 || scale == 12; }
bool kv_DrawnXYScale(int scale) { return scale >= 1 && scale <= 4; }

double kv_RoundLogEnd(double v, bool up, bool decadesOnly) {
  static const double kMantissas[] = {1, 2, 5};
  const int decade = static_cast<int>(std::floor(std::log10(v)));
  if (!up) {
    double best = std::pow(10.0, decade - 1);
    for (int d = decade - 1; d <= decade + 1; ++d)
      for (double m : kMantissas) {
        const double c = m * std::pow(10.0, d);
        if ((decadesOnly && m != 1) || c > v * kLogTolerance) continue;
        best = std::max(best, c);
      }
    return best;
  }
  double best = std::pow(10.0, decade + 2);
  for (int d = decade - 1; d <= decade + 1; ++d)
    for (double m : kMantissas) {
      const double c = m * std::pow(10.0, d);
      if ((decadesOnly && m != 1) || c < v / kLogTolerance) continue;
      best = std::min(best, c);
    }
  return best;
}

void kv_SnapOutward(double &lo, double &hi, double step) {
  if (!(step > 0)) return;
  const double tolerance = std::fabs(hi - lo) * kSnapTolerance;
  double a = RoundHalfAway(lo / step) * step, b = RoundHalfAway(hi / step) * step;
  if (lo <= hi) {
    if (a - lo > tolerance) a -= step;
    if (hi - b > tolerance) b += step;
  } else {
    if (lo - a > tolerance) a += step;
    if (b - hi > tolerance) b -= step;
  }
  lo = a;
  hi = b;
}

int kv_FixXYExtents(PlotDocument &doc, const RECT &output, XYTicks &t) {
  const int scale = doc.ScaleType;
  if (!kv_DrawnXYScale(scale)) {
    char text[80];
    std::snprintf(text, sizeof text, "The XY plot cannot lay out scale type %d", scale);
    kv_LogMessage(text);
    return 0;
  }
  t.xMin = doc.ExtentXLow, t.xMax = doc.ExtentXHigh;
  t.yMin = doc.ExtentYLow[1], t.yMax = doc.ExtentYHigh[1];
  const bool logX = kv_LogXScale(scale), logY = kv_LogYScale(scale);
  if ((logX && !(t.xMin > 0 && t.xMax > 0)) || (logY && !(t.yMin > 0 && t.yMax > 0))) {
    kv_LogMessage("A logarithmic axis has no extent above 0");
    return 0;
  }
  if (logX) {
    t.xTicks = RoundHalfAway(FixLogAxis(t.xMin, t.xMax, LogRoundingMode(doc, t.xMin, t.xMax)));
    t.xStep = t.xMax >= t.xMin ? 1 : -1;
  } else {
    const double step = FixLinearAxis(doc, 1, doc.NumberFormatX, 10, t.xMin, t.xMax);
    t.xStep = t.xMax >= t.xMin ? step : -step;
    t.xTicks = step > 0 ? std::max(2, RoundHalfAway(std::fabs(t.xMax - t.xMin) / step + 1)) : 2;
  }
  if (logY) {
    t.yTicks = static_cast<int>(FixLogAxis(t.yMin, t.yMax, LogRoundingMode(doc, t.yMin, t.yMax)));
    t.yStep = t.yMax >= t.yMin ? 1 : -1;
  } else {
    int count = 6;
    if (scale == 1) {
      const int w = std::max(1, static_cast<int>(output.right - output.left));
      const int h = static_cast<int>(output.bottom - output.top);
      count = std::clamp(RoundHalfAway(h * (t.xTicks - 1.0)) / w + 1, 5, 20);
    }
    const double step = FixLinearAxis(doc, 2, doc.NumberFormatY, count, t.yMin, t.yMax);
    t.yStep = t.yMax >= t.yMin ? step : -step;
    t.yTicks = step > 0 ? RoundHalfAway(std::fabs(t.yMax - t.yMin) / step + 1) : 2;
  }
  doc.ExtentXLow = t.xMin, doc.ExtentXHigh = t.xMax;
  doc.ExtentYLow[1] = t.yMin, doc.ExtentYHigh[1] = t.yMax;
  kv_SetAxisExtents(1, t.xMin, t.xMax, t.yMin, t.yMax);
  return 1;
}
