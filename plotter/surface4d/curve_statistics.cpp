#include "surface4d/curve_statistics.h"

#include <algorithm>
#include <cmath>

#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"

namespace {

// A running sum that stops growing before it would pass the sum limit.
struct StoppingSum {
  double sum = 0;
  bool stopped = false;
  // The overflow test is made for every point; the value is added only when it enters.
  void Offer(double v, bool enters) {
    if (stopped) return;
    if (std::fabs(sum) > kSumLimit - std::fabs(v))
      stopped = true;
    else if (enters)
      sum += v;
  }
};

// One pass over a curve's values; Cut and Signs are the rules' cutoff and signs, fixed for the loop.
template <bool Cut, bool Signs>
void Gather(PlotDocument &doc, int c, const CurvePassRules &rules, CurveFacts &f) {
  CurveValues values = kv_CurveValues(doc, c);
  double *xs = values.x, *ys = values.y;
  constexpr bool cut = Cut;
  const double lo = rules.cutoff_low, hi = rules.cutoff_high;

  double x_min = 0, x_max = 0, y_min = 0, y_max = 0, x_at_min = 0, x_at_max = 0;
  StoppingSum sum_x, sum_y;
  GuardedSquares squares;
  double y_total = 0, first_y = 0, area = 0, length = 0, prev_x = 0, prev_y = 0;
  double step_low = 0, step_high = 0;
  bool first_step_negative = false;
  long long inside = 0;
  bool have_prev_inside = false;
  double prev_in_x = 0, prev_in_y = 0;
  int n = 0;

  for (int i = 0; i < values.count; ++i) {
    double x = xs[i], y = ys[i];
    if (!(std::fabs(x) >= kTinyValueLimit)) xs[i] = x = 0.0;
    if (!(std::fabs(y) >= kTinyValueLimit)) ys[i] = y = 0.0;
    if (rules.fold_polar && y < 0) {
      xs[i] = x = x + rules.fold_angle;
      ys[i] = y = -y;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) continue;

    if (n == 0) {
      x_min = x_max = x_at_min = x_at_max = f.first_x = x;
      y_min = y_max = first_y = y;
    } else {
      x_min = std::min(x_min, x);
      x_max = std::max(x_max, x);
      if (y < y_min) {
        y_min = y;
        x_at_min = x;
      }
      if (y > y_max) {
        y_max = y;
        x_at_max = x;
      }
      double step = x - prev_x;
      if (n == 1) {
        f.smallest_step = step;
        f.evenly_spaced = step != 0;
        step_low = std::fabs(0.995 * step);
        step_high = std::fabs(1.005 * step);
        first_step_negative = step < 0;
      } else {
        f.smallest_step = std::min(f.smallest_step, step);
        // Within 0.5 % of the first step and of its sign; a zero step falls below step_low.
        double size = std::fabs(step);
        if (f.evenly_spaced && (!(size >= step_low && size <= step_high) || (step < 0) != first_step_negative))
          f.evenly_spaced = false;
      }
      if (step < 0) f.descends = true;
    }
    if (Signs && x > 0) {
      if (!f.has_positive_x) {
        f.has_positive_x = true;
        f.first_positive_x = f.positive_x_low = f.positive_x_high = x;
      }
      f.positive_x_low = std::min(f.positive_x_low, x);
      f.positive_x_high = std::max(f.positive_x_high, x);
    }
    if (Signs && x >= 0) {
      if (!f.has_nonnegative_x) {
        f.has_nonnegative_x = true;
        f.first_nonnegative_x = f.nonnegative_x_low = f.nonnegative_x_high = x;
      }
      f.nonnegative_x_low = std::min(f.nonnegative_x_low, x);
      f.nonnegative_x_high = std::max(f.nonnegative_x_high, x);
    }
    if (Signs && y > 0 && !f.has_positive_y) {
      f.has_positive_y = true;
      f.first_positive_y = y;
    }

    const bool enters = !cut || (lo <= y && y <= hi);
    // Y range of the axis extents.
    if (cut) {
      if (enters) {
        f.y_range_low = f.has_y_range ? std::min(f.y_range_low, y) : y;
        f.y_range_high = f.has_y_range ? std::max(f.y_range_high, y) : y;
        f.has_y_range = true;
      }
    } else if (n == 0) {
      f.y_range_low = f.y_range_high = y;
      f.has_y_range = true;
    } else {
      // On a logarithmic Y axis the low end takes the values in turn until one is positive; only positive values
      // widen the range.
      if (rules.log_y && f.y_range_low <= 0) f.y_range_low = y;
      if (!rules.log_y || y > 0) {
        f.y_range_low = std::min(f.y_range_low, y);
        f.y_range_high = std::max(f.y_range_high, y);
      }
    }

    sum_x.Offer(x, enters);
    sum_y.Offer(y, enters);
    if (enters) {
      ++inside;
      y_total += y;
      squares.Add(y);
      if (have_prev_inside) {
        area += (y + prev_in_y) * 0.5 * (x - prev_in_x);
        double dx = std::fabs(x - prev_in_x), dy = std::fabs(y - prev_in_y);
        if (dx != 0 || dy != 0) length += std::sqrt(dx * dx + dy * dy);
      }
      have_prev_inside = true;
      prev_in_x = x;
      prev_in_y = y;
    }
    prev_x = x;
    prev_y = y;
    ++n;
  }
  f.count = n;
  f.last_x = prev_x;
  f.last_y = prev_y;

  doc.CurveXMin[c] = x_min;
  doc.CurveXMax[c] = x_max;
  doc.CurveYMin[c] = y_min;
  doc.CurveYMax[c] = y_max;
  doc.CurveXAtYMin[c] = x_at_min;
  doc.CurveXAtYMax[c] = x_at_max;
  doc.CurveSumX[c] = sum_x.sum;
  doc.CurveSumY[c] = sum_y.sum;
  doc.CurveArea[c] = area;
  doc.CurveLength[c] = length;
  doc.CurveStdDev[c] = 0;

  // A curve of fewer than two points counts its points whatever the cutoff; its mean is its one value.
  long long count = n < 2 ? n : inside;
  if (n < 2) {
    doc.CurveMean[c] = n == 1 ? first_y : 0;
  } else if (count > 0) {
    double mean = y_total / count;
    if (!std::isfinite(mean)) {  // the plain sum overflowed: divide each value before adding
      mean = 0;
      for (int i = 0; i < values.count; ++i) {
        double y = ys[i];
        if (std::isfinite(xs[i]) && std::isfinite(y) && (!cut || (lo <= y && y <= hi))) mean += y / count;
      }
    }
    doc.CurveMean[c] = mean;
  } else {
    doc.CurveMean[c] = 0;
  }
  doc.CurveRms[c] = count > 0 ? squares.Root(static_cast<double>(count), kStdDevOverflow) : 0;

  if (count > 1) {
    GuardedSquares deviations;
    const double mean = doc.CurveMean[c];
    for (int i = 0; i < values.count && !deviations.overflowed(); ++i) {
      double y = ys[i];
      if (!std::isfinite(xs[i]) || !std::isfinite(y)) continue;
      if (!cut || (lo <= y && y <= hi)) deviations.AddDeviation(y - mean);
    }
    doc.CurveStdDev[c] = deviations.Root(static_cast<double>(count - 1), kStdDevOverflow);
  }
}

void Statistics(PlotDocument &doc, int c, const CurvePassRules &rules, CurveFacts &f) {
  bool signs = rules.signs || rules.log_y;
  if (rules.cutoff)
    signs ? Gather<true, true>(doc, c, rules, f) : Gather<true, false>(doc, c, rules, f);
  else
    signs ? Gather<false, true>(doc, c, rules, f) : Gather<false, false>(doc, c, rules, f);
}

}  // namespace

void kv_CurveStatistics(PlotDocument &doc, int curves, const CurvePassRules &rules, CurveFacts facts[]) {
  int first = 0;
  for (int c = 1; c <= curves; ++c) {
    facts[c] = CurveFacts();
    Statistics(doc, c, rules, facts[c]);
    if (facts[c].count < 1) continue;
    if (first == 0) {
      first = c;
      doc.CurveXMin[0] = doc.CurveXMin[c];
      doc.CurveXMax[0] = doc.CurveXMax[c];
      doc.CurveYMin[0] = doc.CurveYMin[c];
      doc.CurveYMax[0] = doc.CurveYMax[c];
      doc.CurveXAtYMin[0] = doc.CurveXAtYMin[c];
      doc.CurveXAtYMax[0] = doc.CurveXAtYMax[c];
      continue;
    }
    doc.CurveXMin[0] = std::min(doc.CurveXMin[0], doc.CurveXMin[c]);
    doc.CurveXMax[0] = std::max(doc.CurveXMax[0], doc.CurveXMax[c]);
    if (doc.CurveYMin[c] < doc.CurveYMin[0]) {
      doc.CurveYMin[0] = doc.CurveYMin[c];
      doc.CurveXAtYMin[0] = doc.CurveXAtYMin[c];
    }
    if (doc.CurveYMax[c] > doc.CurveYMax[0]) {
      doc.CurveYMax[0] = doc.CurveYMax[c];
      doc.CurveXAtYMax[0] = doc.CurveXAtYMax[c];
    }
  }
}
