#include "xyplot/xy_extents.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "axes/calendar_steps.h"
#include "axes/normal_math.h"
#include "axes/number_format.h"
#include "axes/rounding.h"
#include "axes/tick_spacing.h"
#include "documents/value_limits.h"
#include "drawing/draw_result.h"
#include "plotaxes/axis_geometry.h"
#include "xyplot/xy_preparation.h"
#include "documents/curve_visibility.h"
#include "documents/scale_type_names.h"

inline namespace kv_xyplot {

namespace {

constexpr double kLogTolerance = 1.001;
constexpr double kSnapTolerance = 4e-16;
constexpr double kUnitRoundoff = std::numeric_limits<double>::epsilon();
constexpr double kPi = 3.14159265358979323846;
// Date steps of this many days and more step by the calendar.
constexpr double kCalendarStepDays = 15;

// The record, the result the fixing stores into, and this drawing's own tick method, intervals and counts of X and Y
// ([1], [2]): the record's, or what the drawing falls back to where the record's cannot work (automatic ticks, a
// doubled or calendar-snapped interval), which the record never takes in place of the user's setting.
struct Fixing {
  const PlotDocument &doc;
  DrawResult &result;
  int tickMethod;
  double interval[3];
  int32_t count[3];
  bool kept;  // the extents stay as they stand (the record's KeepTickStep, unless the ticks fall back to automatic)
};

bool PiFormat(int format) { return format == kFormatPiMultiples || format == kFormatPiFractions; }
bool DateFormat(int format) { return format == kFormatDate || format == kFormatDateTime; }

// The rounding of logarithmic ends: 0 to 1, 2, 5 x 10^k; 1 and 2 to the nearest tenth or hundredth of the decade.
int LogRoundingMode(const PlotDocument &doc, double lo, double hi) {
  if (doc.Zoomed) return std::round(std::log10(lo)) == std::round(std::log10(hi)) ? 1 : 0;
  return doc.ManualScaleFlags != 0 ? 2 : 0;
}

// Rounds the ends of a logarithmic axis outward (mode -1 whole decades, 0 1-2-5, 1 and 2 finer; tripartite to
// decades in mode 0); returns |log10(hi / lo)| + 1.
double FixLogAxis(double &lo, double &hi, int mode, bool decades) {
  const bool descending = lo > hi;
  double &low = descending ? hi : lo;
  double &high = descending ? lo : hi;
  if (mode <= 0) {
    low = kv_RoundLogEnd(low, false, decades || mode < 0);
    high = kv_RoundLogEnd(high, true, decades || mode < 0);
  } else {
    // To a whole unit of the decade, outward: the nearest one unless it falls inside the end's value.
    constexpr double kInside = 1e-12;
    for (double *end : {&low, &high}) {
      const double u = std::pow(10.0, std::floor(std::log10(*end)) - mode);
      double rounded = std::round(*end / u) * u;
      if (end == &low && rounded > *end * (1 + kInside)) rounded -= u;
      if (end == &high && rounded < *end * (1 - kInside)) rounded += u;
      *end = rounded;
    }
  }
  if (lo == hi) {
    const double apart = std::pow(10.0, std::floor(std::log10(lo)) - std::max(mode, 1));
    lo -= descending ? -apart : apart;
    hi += descending ? -apart : apart;
  }
  return std::fabs(std::log10(hi / lo)) + 1;
}

// Data lying wholly within a hundredth of the axis from one of its ends would run along the plot's frame, which is
// drawn over the curves: that end moves one step of the axis's table outward; ends the table gave alike first get a
// step between them. `place` maps a value to its place
// along the axis; `beyond(end, up)` is the next table value past the end, up or down.
template <class Place, class Beyond>
void KeepOffTheFrame(double dataLo, double dataHi, double &lo, double &hi, Place place, Beyond beyond) {
  constexpr double kFrameShare = 0.01;
  const bool descending = lo > hi || (lo == hi && dataLo > dataHi);
  double &low = descending ? hi : lo;
  double &high = descending ? lo : hi;
  if (low == high) high = beyond(high, true);  // data within the table's tolerance of one value: no axis yet
  const double room = kFrameShare * std::fabs(place(high) - place(low));
  const auto along = [&](double end) {
    return std::fabs(place(dataLo) - place(end)) <= room && std::fabs(place(dataHi) - place(end)) <= room;
  };
  if (along(low))
    low = beyond(low, false);
  else if (along(high))
    high = beyond(high, true);
}

// The value one rounding step past a logarithmic end, up or down: the next 1-2-5 value (decade in `decades`) in mode
// 0 and below, the next unit of the end's decade in the finer modes.
double PastLogEnd(double end, bool up, int mode, bool decades) {
  if (mode <= 0) {
    constexpr double kPast = kLogTolerance * 1.01;  // beyond the end's own tolerance
    return kv_RoundLogEnd(up ? end * kPast : end / kPast, up, decades || mode < 0);
  }
  const double unit = std::pow(10.0, std::floor(std::log10(end)) - mode);
  return up ? end + unit : end - unit;
}

// A logarithmic axis with its pi formats; returns |log10(hi / lo)| + 1. Its ends are rounded, set ones too: data
// along an end move it one step further.
double LogAxis(double &lo, double &hi, int mode, bool decades, int format) {
  const double unit = PiFormat(format) ? kPi : 1.0;
  lo /= unit, hi /= unit;
  const double dataLo = lo, dataHi = hi;
  FixLogAxis(lo, hi, mode, decades);
  KeepOffTheFrame(
      dataLo, dataHi, lo, hi, [](double v) { return std::log10(v); },
      [mode, decades](double end, bool up) { return PastLogEnd(end, up, mode, decades); });
  lo *= unit, hi *= unit;
  return std::fabs(std::log10(hi / lo)) + 1;
}

// A probability axis ends at values of its table, set extents too: data along an end move it as automatic ones do.
void ProbabilityAxis(double &lo, double &hi, int flags) {
  const bool descending = lo > hi;
  const double dataLo = lo, dataHi = hi;
  lo = kv_ProbabilityTickValue(lo, descending ? 1 : 0, flags);
  hi = kv_ProbabilityTickValue(hi, descending ? 0 : 1, flags);
  constexpr double kPast = 1e-3;  // beyond the table's own tolerance
  KeepOffTheFrame(
      dataLo, dataHi, lo, hi, [flags](double v) { return kv_InverseNormal(v, flags); },
      [flags](double end, bool up) { return kv_ProbabilityTickValue(end * (up ? 1 + kPast : 1 - kPast), up, flags); });
}

// Divisions of a triangle side by the tick mode: given count, given interval, or 5 of 20.
int TriangleDivisions(Fixing &f, int which) {
  if (f.tickMethod == 1 && f.count[which] > 0) {
    f.interval[which] = 100.0 / f.count[which];
    return f.count[which];
  }
  if (f.tickMethod == 2 && f.interval[which] > 0) return std::max(1, kv_TruncInt(100.0 / f.interval[which]));
  f.interval[which] = 20;
  return 5;
}

// The fixed ticks of a probability axis or of a triangle diagram's side `which`; false for other axes.
bool FixedTicks(Fixing &f, bool probability, int which, double &lo, double &hi, double &step, int &ticks) {
  if (probability) {
    step = hi >= lo ? 1 : -1;
    ProbabilityAxis(lo, hi, f.doc.ProbabilityFlags);
    ticks = 2;
    return true;
  }
  if (f.doc.ScaleType != kTriangleScale) return false;
  lo = 0, hi = 100;
  ticks = TriangleDivisions(f, which);
  step = 100.0 / ticks;
  return true;
}

// The whole steps from lo to hi, plus one when they fall short of hi.
int StepsCovering(double lo, double hi, double step) {
  const int n = kv_TruncInt((hi - lo) / step);
  return lo + n * step < hi - std::fabs(hi - lo) * kSnapTolerance ? n + 1 : n;
}

// The tick positions of an extent from its first end by the step: the whole steps it holds and the end itself, no
// tick beyond the other end (an extent left as set may end between ticks). The span of ends far from zero is only
// as exact as their last places.
int TicksWithin(double lo, double hi, double step) {
  const double span = std::fabs(hi - lo);
  const double slack = span * 1e-9 + std::max(std::fabs(lo), std::fabs(hi)) * 4 * kUnitRoundoff;
  return kv_TruncInt((span + slack) / step + 1);
}

// The step of times of day in automatic mode, 0 when the format or range has none.
double TimeStep(int format, double r) {
  if ((format == kFormatTimeHours || format == kFormatElapsed) && r > 0.25 && r <= 48)
    return r <= 0.5 ? 1.0 / 12 : r <= 1 ? 1.0 / 6 : r <= 3 ? 0.25 : r <= 6 ? 0.5 : r <= 12 ? 1 : 2;
  if (format == kFormatTimeDays && r > 0.01 && r <= 2) {
    const double minute = 1.0 / 1440;
    return r <= 1.0 / 48   ? 5 * minute
           : r <= 1.0 / 24 ? 10 * minute
           : r <= 1.0 / 8  ? 15 * minute
           : r <= 0.25     ? 30 * minute
           : r <= 0.5      ? 60 * minute
                           : 120 * minute;
  }
  return 0;
}

double Choose(const Fixing &f, double &lo, double &hi, int count, int format) {
  int32_t divisions = count;
  return std::fabs(kv_ChooseTickSpacing(f.tickMethod, lo, hi, divisions, format));
}

// The step of a linear axis (which 1 X, 2 Y) by the tick mode; snaps the extent where the mode says so and keeps
// the step in the document's tick interval.
double LinearAxis(Fixing &f, int which, int format, int autoCount, double &lo, double &hi) {
  const PlotDocument &doc = f.doc;
  const bool manual = doc.ManualScaleFlags != 0;
  const double r = std::fabs(hi - lo);
  double &interval = f.interval[which];
  double step = 0;
  if (DateFormat(format) && r > (which == 1 ? 30 : 60)) {
    if (f.tickMethod == 2) {
      step = interval = kv_SnapDateStep(interval, which != 2);
      if (!manual) {
        const int n = kv_TruncInt((hi - lo) / step - 0.5);
        f.count[which] = lo + step * (n + 1) < hi ? n + 2 : n + 1;
      }
      if (which == 2) hi = lo + f.count[which] * step;
    } else {
      // Set extents stay as set: the calendar's rounding of the ends is only for the step.
      double a = lo, b = hi;
      step = Choose(f, manual ? a : lo, manual ? b : hi, which == 1 ? 10 : manual ? -1 : autoCount, format);
      interval = step;
    }
    return step;
  }
  if (which == 1 && f.tickMethod == 0 && !f.kept && (step = TimeStep(format, r)) > 0) {
    kv_SnapOutward(lo, hi, step);
    interval = step;
    return step;
  }
  const bool kept = f.kept;
  if (f.tickMethod == 2) {
    step = interval;
    if (!kept && manual && !doc.Zoomed)
      hi = lo + StepsCovering(lo, hi, step) * step;
    else if (!kept)
      kv_SnapOutward(lo, hi, step);
    f.count[which] = StepsCovering(lo, hi, step);
    return step;
  }
  if (f.tickMethod == 1) {
    step = Choose(f, lo, hi, f.count[which], format);
    interval = step;
    return step;
  }
  // Kept extents too take a round step for what they span, as a drag zoom's do.
  step = Choose(f, lo, hi, manual ? -1 : autoCount, format);
  if (doc.ScaleType == kMercatorScale) step = std::min(step, which == 1 ? 20.0 : 5.0);
  interval = step;
  // Data narrower than the finest step their values read apart by stand in the middle of their axis, not on an end.
  if (!kept && !manual && step > std::fabs(hi - lo)) {
    const double half = (hi >= lo ? 0.5 : -0.5) * step;
    lo -= half, hi += half;
  }
  if (!kept && !(DateFormat(format) && manual)) kv_SnapOutward(lo, hi, step);
  return step;
}

// The ticks of an extent: end to end, or over kept extents of a linear axis the multiples of the step inside them.
// A logarithmic or probability axis steps by decades or fixed values, so its run ends at the extent's end.
TickRun RunOver(double lo, double hi, double step, int ticks, bool linear, bool kept) {
  if (!linear) return TickRun{lo, hi, ticks, false};
  if (!kept || !(step != 0)) return TickRun{lo, lo + (ticks - 1) * step, ticks, false};
  const OwnTicks own = kv_OwnTickRun(lo, hi, std::fabs(step), hi >= lo ? 1 : -1);
  const double last = own.first + (own.count - 1) * (hi >= lo ? 1 : -1) * std::fabs(step);
  const double tolerance = std::fabs(hi - lo) * kSnapTolerance * 4;
  const bool endToEnd = std::fabs(own.first - lo) <= tolerance && std::fabs(last - hi) <= tolerance;
  if (endToEnd) return TickRun{lo, lo + (own.count - 1) * step, own.count, false};
  return TickRun{own.first, last, own.count, true};
}

// Whether an axis ticks at the multiples of its step inside its extents: kept extents, and set extents of dates,
// which stay as set, on steps shorter than the calendar's (those step from date to date), or running from a later
// calendar date within its day (a zoom's) to an earlier one, which the calendar does not walk: plain steps from there
// would fall within days, where no label reads as its value.
bool TicksInside(const PlotDocument &doc, bool kept, int format, double step, double first) {
  if (!DateFormat(format)) return kept;
  const bool withinDay = format == kFormatDate && step < 0 && first != std::floor(first);
  return (kept || doc.ManualScaleFlags != 0) && (std::fabs(step) < kCalendarStepDays || withinDay);
}

// The tick runs of the layout's axes; kept extents of linear axes tick inside. The second Y axis keeps a run of its
// own only as an independent axis, which then ticks from end to end as the first does.
void SetRuns(const PlotDocument &doc, bool kept, XYTicks &t) {
  const int scale = doc.ScaleType;
  const bool linearX =
      !kv_LogXScale(scale) && !kv_ProbabilityXScale(scale) && scale != kPolarScale && scale != kTriangleScale;
  const bool linearY = !kv_LogYScale(scale) && !kv_ProbabilityYScale(scale) && scale != kTriangleScale;
  const bool ownSecond = t.lastAxis != t.firstAxis && doc.YAxisType != 1;
  t.xRun =
      RunOver(t.xMin, t.xMax, t.xStep, t.xTicks, linearX, TicksInside(doc, kept, doc.NumberFormatX, t.xStep, t.xMin));
  t.yRun = RunOver(t.yMin, t.yMax, t.yStep, t.yTicks, linearY,
                   !ownSecond && TicksInside(doc, kept, doc.NumberFormatY, t.yStep, t.yMin));
  t.y2Run = RunOver(t.y2Min, t.y2Max, t.y2Step, t.yRun.inset ? t.yRun.count : t.yTicks, linearY, false);
}

// The tick method this drawing uses. Stored intervals that cannot work are drawn as automatic ticks: none at all, or
// more than 2000 ticks; so are stored counts of more than 2000 ticks (a settings or document file may bring any
// count). Intervals too fine for the extent's resolution are doubled for this drawing.
int TickMethodInForce(Fixing &f, double xRange, double yRange) {
  const PlotDocument &doc = f.doc;
  if (doc.TickMethod == 1 && (f.count[1] > kMaxTickCount || f.count[2] > kMaxTickCount)) {
    winport_log("Tick counts above 2000 are drawn as automatic ticks");
    f.kept = false;
    return 0;
  }
  if (doc.TickMethod != 2) return doc.TickMethod;
  if (!(f.interval[1] > 0) || !(f.interval[2] > 0)) {
    f.kept = false;
    return 0;
  }
  for (int which = 1; which <= 2; ++which)
    while ((which == 1 ? xRange : yRange) / 2147483647.0 > f.interval[which]) f.interval[which] *= 2;
  if (xRange / f.interval[1] > kMaxTickCount || yRange / f.interval[2] > kMaxTickCount) {
    winport_log("Tick intervals giving more than 2000 ticks are drawn as automatic ticks");
    f.kept = false;
    return 0;
  }
  return 2;
}

// The bar chart's spacing of X ticks: the first curve's X step, doubled until at most 16 bars.
int BarChartCount(const PlotDocument &doc, double lo, double hi, double &spacing) {
  const int first = kv_ShownCurves(doc).first;
  spacing = 1.0;
  if (doc.NumPoints[first] >= 2 && doc.XData != nullptr) {
    const size_t column = static_cast<size_t>(first - 1) * static_cast<size_t>(doc.CurvePoints);
    const double d = std::fabs(doc.XData[column + 1] - doc.XData[column]);
    if (d > 0) spacing = d;
  }
  int count = kv_NearestInt((hi - lo) / spacing);
  if (count > 16) {
    if (doc.ManualScaleFlags != 0) return -1;
    while (count > 16) spacing *= 2, count = kv_NearestInt((hi - lo) / spacing);
  }
  return count;
}

void XAxis(Fixing &f, XYTicks &t) {
  const PlotDocument &doc = f.doc;
  const int scale = doc.ScaleType;
  if (kv_LogXScale(scale)) {
    if (scale == kGrainSizeScale) {
      const bool ascending = (static_cast<uint32_t>(doc.GrainSizeOpts) & 0x80000000u) != 0;
      const double lo = std::min(t.xMin, t.xMax), hi = std::max(t.xMin, t.xMax);
      t.xMin = ascending ? lo : hi;
      t.xMax = ascending ? hi : lo;
    }
    const int mode = scale == kTripartiteScale ? 0 : LogRoundingMode(doc, t.xMin, t.xMax);
    t.xTicks = kv_NearestInt(LogAxis(t.xMin, t.xMax, mode, scale == kTripartiteScale, doc.NumberFormatX));
    t.xStep = t.xMax >= t.xMin ? 1 : -1;
    return;
  }
  if (scale == kPolarScale) {
    double step = kPi / 4;
    int n = 8;
    if (f.tickMethod == 1 && f.count[1] > 0) {
      n = f.count[1];
      step = 2 * kPi / n;
    } else if (f.tickMethod == 2) {
      step = f.interval[1] <= 0 ? kPi / 8 : std::min(f.interval[1], 2 * kPi);
      n = static_cast<int>(2 * kPi / step);
    }
    t.xTicks = n;
    t.xStep = step;
    f.interval[1] = step;
    return;
  }
  if (FixedTicks(f, kv_ProbabilityXScale(scale), 1, t.xMin, t.xMax, t.xStep, t.xTicks)) return;
  int count = 10;
  if (scale == kBarChartScale && f.tickMethod == 0) {
    if (t.xMin == t.xMax) t.xMin -= 0.5, t.xMax += 0.5;
    double spacing;
    count = BarChartCount(doc, t.xMin, t.xMax, spacing);
  }
  const double step = LinearAxis(f, 1, doc.NumberFormatX, count, t.xMin, t.xMax);
  t.xStep = t.xMax >= t.xMin ? step : -step;
  t.xTicks = step > 0 ? std::max(2, TicksWithin(t.xMin, t.xMax, step)) : 2;
}

// The size whose shape the automatic Y count follows: a fixed-size plot's own, in thousandths of an inch, the same
// on every output; a plot that fills its output, the output rectangle's.
struct Shape {
  double width, height;
};

Shape CountShape(const PlotDocument &doc, const RECT &output) {
  const bool fixed = doc.UserSize != 0 && doc.PlotWidth > 0 && doc.PlotHeight > 0 && std::isfinite(doc.PlotWidth) &&
                     std::isfinite(doc.PlotHeight);
  const double w = fixed ? std::round(doc.PlotWidth * 1000) : output.right - output.left;
  const double h = fixed ? std::round(doc.PlotHeight * 1000) : output.bottom - output.top;
  return Shape{std::max(1.0, w), std::max(0.0, h)};
}

void YAxis(Fixing &f, const RECT &output, XYTicks &t) {
  const PlotDocument &doc = f.doc;
  const int scale = doc.ScaleType;
  if (kv_LogYScale(scale)) {
    const int mode = doc.YAxisType == 2 ? -1 : scale == kTripartiteScale ? 0 : LogRoundingMode(doc, t.yMin, t.yMax);
    t.yTicks = static_cast<int>(LogAxis(t.yMin, t.yMax, mode, scale == kTripartiteScale, doc.NumberFormatY));
    t.yStep = t.yMax >= t.yMin ? 1 : -1;
    return;
  }
  if (FixedTicks(f, kv_ProbabilityYScale(scale), 2, t.yMin, t.yMax, t.yStep, t.yTicks)) return;
  int count = 6;
  if (scale == kLinearScale || scale == kBarChartScale || DateFormat(doc.NumberFormatY)) {
    const Shape shape = CountShape(doc, output);
    const double rows = std::trunc(std::round(shape.height * (t.xTicks - 1.0)) / shape.width);
    count = static_cast<int>(std::clamp(rows + 1, 5.0, 20.0));
  }
  const double step = LinearAxis(f, 2, doc.NumberFormatY, count, t.yMin, t.yMax);
  if (scale == kMercatorScale) t.yMin = std::max(t.yMin, -85.0), t.yMax = std::min(t.yMax, 85.0);
  t.yStep = t.yMax >= t.yMin ? step : -step;
  t.yTicks = step > 0 ? TicksWithin(t.yMin, t.yMax, step) : 2;
}

// The second Y axis: a linear map of the first, or an axis of its own with its zero line on the first's.
void SecondYAxis(const Fixing &f, XYTicks &t) {
  const PlotDocument &doc = f.doc;
  const int scale = doc.ScaleType;
  if (t.lastAxis == t.firstAxis) {
    t.y2Min = t.yMin, t.y2Max = t.yMax, t.y2Step = t.yStep;
    return;
  }
  if (doc.YAxisType == 1) {
    if (kv_ProbabilityYScale(scale)) {
      t.y2Min = t.yMin, t.y2Max = t.yMax, t.y2Step = t.yStep;
      return;
    }
    t.y2Min = doc.YPoly2 * t.yMin + doc.YPoly1;
    t.y2Max = doc.YPoly2 * t.yMax + doc.YPoly1;
    t.y2Step = doc.YPoly2 * t.yStep;
    if (doc.GridType == 2 && (scale == kLinearScale || scale == kLogLinearScale || scale == kBarChartScale ||
                              scale == kProbabilityLinearScale)) {
      t.y2Step = Choose(f, t.y2Min, t.y2Max, t.yTicks, doc.NumberFormatY);
      kv_SnapOutward(t.y2Min, t.y2Max, t.y2Step);
    }
    return;
  }
  t.y2Min = doc.Settled.ExtentYLow[t.lastAxis], t.y2Max = doc.Settled.ExtentYHigh[t.lastAxis];
  if (kv_LogYScale(scale)) {
    if (t.y2Min > 0 && t.y2Max > 0) {
      LogAxis(t.y2Min, t.y2Max, -1, true, doc.NumberFormatY);
      // Both axes span the same number of decades.
      const double r1 = t.yMax / t.yMin, r2 = t.y2Max / t.y2Min;
      if (r1 < r2) t.yMax = t.yMin * r2;
      if (r2 < r1) t.y2Max = t.y2Min * r1;
      t.yTicks = static_cast<int>(std::log10(t.yMax / t.yMin) + 1);
    }
    t.y2Step = t.yStep;
    return;
  }
  const double y1Lo = t.yMin, y1Hi = t.yMax;
  if (y1Lo < 0 && y1Hi > 0 && doc.ManualScaleFlags == 0 && t.yStep != 0) {
    if (t.y2Min == t.y2Max) t.y2Min = y1Lo, t.y2Max = y1Hi;
    const double f1 = -y1Lo / (y1Hi - y1Lo), g1 = 1 - f1;
    const double span2 = t.y2Max - t.y2Min;
    const double f2 = span2 != 0 ? -t.y2Min / span2 : 0, g2 = 1 - f2;
    if (f2 == 0)
      t.y2Min = -span2 * f1 / g1;
    else if (g2 == 0)
      t.y2Max = span2 * g1 / f1;
    else if (f1 != f2) {
      const double low = -(f1 / g1) * t.y2Max;
      if (low > t.y2Min)
        t.y2Max = std::fabs(t.y2Min) * g1 / f1;
      else
        t.y2Min = low;
    }
    const double step2 = Choose(f, t.y2Min, t.y2Max, t.yTicks - 1, doc.NumberFormatY);
    const double a = std::round(std::fabs(y1Lo) / std::fabs(t.yStep)), b = std::round(y1Hi / std::fabs(t.yStep));
    t.y2Min = -a * step2;
    t.y2Max = b * step2;
  }
  t.y2Step = Choose(f, t.y2Min, t.y2Max, t.yTicks - 1, doc.NumberFormatY);
  if (scale == kMercatorScale) t.y2Min = std::max(t.y2Min, -85.0), t.y2Max = std::min(t.y2Max, 85.0);
}

}  // namespace

bool kv_LogXScale(int scale) {
  return scale == kLogLinearScale || scale == kLogLogScale || scale == kTripartiteScale || scale == kGrainSizeScale ||
         scale == kLogProbabilityScale;
}
bool kv_LogYScale(int scale) {
  return scale == kLinearLogScale || scale == kLogLogScale || scale == kTripartiteScale ||
         scale == kProbabilityLogScale;
}
bool kv_ProbabilityXScale(int scale) {
  return scale == kProbabilityLinearScale || scale == kProbabilityLogScale || scale == kProbabilityProbabilityScale;
}
bool kv_ProbabilityYScale(int scale) {
  return scale == kLinearProbabilityScale || scale == kLogProbabilityScale || scale == kProbabilityProbabilityScale;
}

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
  double a = std::round(lo / step) * step, b = std::round(hi / step) * step;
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

int kv_FixXYExtents(const PlotDocument &doc, DrawResult &result, const RECT &output, XYTicks &t) {
  const int scale = doc.ScaleType;
  kv_LayoutYAxes(doc, t.firstAxis, t.lastAxis);
  t.xMin = doc.Settled.ExtentXLow, t.xMax = doc.Settled.ExtentXHigh;
  t.yMin = doc.Settled.ExtentYLow[t.firstAxis], t.yMax = doc.Settled.ExtentYHigh[t.firstAxis];
  const bool logX = kv_LogXScale(scale), logY = kv_LogYScale(scale);
  if ((logX && !(t.xMin > 0 && t.xMax > 0)) || (logY && !(t.yMin > 0 && t.yMax > 0))) return 0;
  Fixing f{doc,
           result,
           doc.TickMethod,
           {0, doc.Settled.TickInterval[1], doc.Settled.TickInterval[2]},
           {0, doc.Settled.NumTicks[1], doc.Settled.NumTicks[2]},
           doc.Settled.KeepTickStep != 0};
  f.tickMethod = TickMethodInForce(f, std::fabs(t.xMax - t.xMin), std::fabs(t.yMax - t.yMin));
  const bool kept = f.kept;
  XAxis(f, t);
  YAxis(f, output, t);
  f.kept = false;
  result.Settled.KeepTickStep = 0;
  SecondYAxis(f, t);
  for (int which = 1; which <= 2; ++which) kv_StoreTicks(doc, result, which, f.interval[which], f.count[which]);
  SetRuns(doc, kept, t);
  result.Settled.ExtentXLow = t.xMin, result.Settled.ExtentXHigh = t.xMax;
  result.Settled.ExtentYLow[t.firstAxis] = t.yMin, result.Settled.ExtentYHigh[t.firstAxis] = t.yMax;
  result.Settled.ExtentYLow[t.lastAxis] = t.lastAxis == t.firstAxis ? t.yMin : t.y2Min;
  result.Settled.ExtentYHigh[t.lastAxis] = t.lastAxis == t.firstAxis ? t.yMax : t.y2Max;
  return 1;
}

}  // namespace kv_xyplot
