#include "surface4d/curve_statistics.h"

#include <algorithm>
#include <cmath>

#include "surface4d/curve_blocks.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"

inline namespace kv_surface4d {

namespace {

// Points read a block at a time: a block whose values are all finite goes through the vector kernels whole when
// its extremes show that no sum can reach its limit inside it; any other block is read point by point.
constexpr int kBlockPoints = 512;

// Half the sum limit: a block whose sum stays below it cannot have tripped a per-value test.
constexpr double kBlockSumLimit = 0.5 * kSumLimit;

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
  // Whether a block of `count` values of at most `largest` in size cannot stop the sum on the way.
  bool Fits(double largest, int count) const { return stopped || std::fabs(sum) + count * largest <= kBlockSumLimit; }
  void AddBlock(double block_sum) {
    if (!stopped) sum += block_sum;
  }
};

// The flush of one value in place, written only when it changes the stored bits.
void FlushInPlace(double &v) {
  if (!(std::fabs(v) >= kTinyValueLimit) && (v != 0 || std::signbit(v))) v = 0.0;
}

// The count, mean and sum of squared deviations of the values entering, merged a value or a block at a time (so
// that the standard deviation needs no second pass), with the largest value in size.
struct Spread {
  long long count = 0;
  double mean = 0, squares = 0, largest = 0;
  void Add(double y) {
    ++count;
    const double delta = y - mean;
    mean += delta / count;
    squares += delta * (y - mean);
    largest = std::max(largest, std::fabs(y));
  }
  void AddBlock(long long block_count, double block_mean, double block_squares, double block_largest) {
    const double total = static_cast<double>(count + block_count), delta = block_mean - mean;
    mean += delta * (block_count / total);
    squares += block_squares + delta * delta * (count * (block_count / total));
    count += block_count;
    largest = std::max(largest, block_largest);
  }
  // Whether no deviation from a mean of the values could pass the deviation limit, nor their squares the sum
  // limit: the point-by-point sum would then have stopped nowhere.
  bool Safe(long long n) const {
    const double bound = 2.5 * largest;
    return count == n && bound <= kDeviationLimit && bound * bound * static_cast<double>(n) <= 0.5 * kSumLimit;
  }
};

// The statistics of one curve; Cut and Signs are the rules' cutoff and signs, fixed for the pass. Without either
// (and without the polar fold) whole blocks go through the vector kernels.
template <bool Cut, bool Signs>
class CurvePass {
 public:
  CurvePass(PlotDocument &doc, int c, const CurvePassRules &rules, CurveFacts &f)
      : doc_(doc), c_(c), rules_(rules), f_(f), values_(kv_CurveValues(doc, c)) {}

  void Run() {
    const bool blocks = !Cut && !Signs && !rules_.fold_polar;
    const int count = values_.count;
    for (int begin = 0; begin < count; begin += kBlockPoints) {
      const int end = std::min(begin + kBlockPoints, count);
      int i = begin;
      if (blocks) {
        while (i < end && !(n_ >= 2 && prev_index_ == i - 1)) Point(i++);
        const int whole = i + (end - i) / 4 * 4;
        if (whole > i && Block(i, whole)) i = whole;
      }
      while (i < end) Point(i++);
    }
    Store();
  }

 private:
  // One point: flushed, folded, then read into the extremes, facts and sums.
  void Point(int i) {
    double *xs = values_.x, *ys = values_.y;
    double x = xs[i], y = ys[i];
    if (!(std::fabs(x) >= kTinyValueLimit)) xs[i] = x = 0.0;
    if (!(std::fabs(y) >= kTinyValueLimit)) ys[i] = y = 0.0;
    if (rules_.fold_polar && y < 0) {
      xs[i] = x = x + rules_.fold_angle;
      ys[i] = y = -y;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return;

    if (n_ == 0) {
      x_min_ = x_max_ = x_at_min_ = x_at_max_ = f_.first_x = x;
      y_min_ = y_max_ = first_y_ = y;
    } else {
      x_min_ = std::min(x_min_, x);
      x_max_ = std::max(x_max_, x);
      if (y < y_min_) {
        y_min_ = y;
        x_at_min_ = x;
      }
      if (y > y_max_) {
        y_max_ = y;
        x_at_max_ = x;
      }
      double step = x - prev_x_;
      if (n_ == 1) {
        f_.smallest_step = step;
        f_.evenly_spaced = step != 0;
        steps_.low = std::fabs(0.995 * step);
        steps_.high = std::fabs(1.005 * step);
        steps_.negative = step < 0;
      } else {
        f_.smallest_step = std::min(f_.smallest_step, step);
        // Within 0.5 % of the first step and of its sign; a zero step falls below the low size.
        double size = std::fabs(step);
        if (f_.evenly_spaced && (!(size >= steps_.low && size <= steps_.high) || (step < 0) != steps_.negative))
          f_.evenly_spaced = false;
      }
      if (step < 0) f_.descends = true;
    }
    if (Signs && x > 0) {
      if (!f_.has_positive_x) {
        f_.has_positive_x = true;
        f_.first_positive_x = f_.positive_x_low = f_.positive_x_high = x;
      }
      f_.positive_x_low = std::min(f_.positive_x_low, x);
      f_.positive_x_high = std::max(f_.positive_x_high, x);
    }
    if (Signs && x >= 0) {
      if (!f_.has_nonnegative_x) {
        f_.has_nonnegative_x = true;
        f_.first_nonnegative_x = f_.nonnegative_x_low = f_.nonnegative_x_high = x;
      }
      f_.nonnegative_x_low = std::min(f_.nonnegative_x_low, x);
      f_.nonnegative_x_high = std::max(f_.nonnegative_x_high, x);
    }
    if (Signs && y > 0 && !f_.has_positive_y) {
      f_.has_positive_y = true;
      f_.first_positive_y = y;
    }

    const bool enters = !Cut || (rules_.cutoff_low <= y && y <= rules_.cutoff_high);
    // Y range of the axis extents.
    if (Cut) {
      if (enters) {
        f_.y_range_low = f_.has_y_range ? std::min(f_.y_range_low, y) : y;
        f_.y_range_high = f_.has_y_range ? std::max(f_.y_range_high, y) : y;
        f_.has_y_range = true;
      }
    } else if (n_ == 0) {
      f_.y_range_low = f_.y_range_high = y;
      f_.has_y_range = true;
    } else {
      // On a logarithmic Y axis the low end takes the values in turn until one is positive; only positive values
      // widen the range.
      if (rules_.log_y && f_.y_range_low <= 0) f_.y_range_low = y;
      if (!rules_.log_y || y > 0) {
        f_.y_range_low = std::min(f_.y_range_low, y);
        f_.y_range_high = std::max(f_.y_range_high, y);
      }
    }

    sum_x_.Offer(x, enters);
    sum_y_.Offer(y, enters);
    if (enters) {
      ++inside_;
      y_total_ += y;
      squares_.Add(y);
      spread_.Add(y);
      if (have_prev_inside_) {
        area_ += (y + prev_in_y_) * 0.5 * (x - prev_in_x_);
        double dx = std::fabs(x - prev_in_x_), dy = std::fabs(y - prev_in_y_);
        if (dx != 0 || dy != 0) length_ += std::sqrt(dx * dx + dy * dy);
      }
      have_prev_inside_ = true;
      prev_in_x_ = x;
      prev_in_y_ = y;
    }
    prev_x_ = x;
    prev_y_ = y;
    prev_index_ = i;
    ++n_;
  }

  // Points begin .. end-1 through the kernels, after at least two points, the last of them at begin-1, every
  // point entering. False leaves the pass as it was (the values flushed).
  bool Block(int begin, int end) {
    double *xs = values_.x + begin, *ys = values_.y + begin;
    const int count = end - begin;
    BlockExtremes e = kv_BlockExtremes(xs, ys, count);
    if (!(e.smallest >= kTinyValueLimit)) {
      for (int i = 0; i < count; ++i) {
        FlushInPlace(xs[i]);
        FlushInPlace(ys[i]);
      }
      e = kv_BlockExtremes(xs, ys, count);
    }
    const double largest_x = std::max(-e.x_min, e.x_max), largest_y = std::max(-e.y_min, e.y_max);
    if (!sum_x_.Fits(largest_x, count) || !sum_y_.Fits(largest_y, count)) return false;
    const BlockSums s = kv_BlockSums(xs, ys, count);
    if (!s.finite() || !squares_.Fits(s.squares)) return false;
    const double block_mean = s.sum_y / count;
    spread_.AddBlock(count, block_mean, kv_DeviationSquares(ys, count, block_mean), largest_y);

    sum_x_.AddBlock(s.sum_x);
    sum_y_.AddBlock(s.sum_y);
    squares_.AddBlock(s.squares);
    x_min_ = std::min(x_min_, e.x_min);
    x_max_ = std::max(x_max_, e.x_max);
    // The first point at the block's extreme holds the X at it.
    if (e.y_min < y_min_) {
      y_min_ = e.y_min;
      x_at_min_ = xs[std::find(ys, ys + count, e.y_min) - ys];
    }
    if (e.y_max > y_max_) {
      y_max_ = e.y_max;
      x_at_max_ = xs[std::find(ys, ys + count, e.y_max) - ys];
    }
    f_.smallest_step = std::min(f_.smallest_step, e.step_min);
    if (e.step_min < 0) f_.descends = true;
    // Every step within the sizes of the first step's rule and of its sign.
    const bool even = steps_.negative ? e.step_min >= -steps_.high && e.step_max <= -steps_.low && e.step_max < 0
                                      : e.step_min >= steps_.low && e.step_max <= steps_.high;
    if (!even) f_.evenly_spaced = false;
    f_.y_range_low = y_min_;
    f_.y_range_high = y_max_;
    inside_ += count;
    y_total_ += s.sum_y;
    area_ += s.area;
    length_ += s.length;
    prev_in_x_ = prev_x_ = xs[count - 1];
    prev_in_y_ = prev_y_ = ys[count - 1];
    prev_index_ = end - 1;
    n_ += count;
    return true;
  }

  void Store() {
    f_.count = n_;
    f_.last_x = prev_x_;
    f_.last_y = prev_y_;
    PlotDocument &doc = doc_;
    const int c = c_;
    doc.CurveXMin[c] = x_min_;
    doc.CurveXMax[c] = x_max_;
    doc.CurveYMin[c] = y_min_;
    doc.CurveYMax[c] = y_max_;
    doc.CurveXAtYMin[c] = x_at_min_;
    doc.CurveXAtYMax[c] = x_at_max_;
    doc.CurveSumX[c] = sum_x_.sum;
    doc.CurveSumY[c] = sum_y_.sum;
    doc.CurveArea[c] = area_;
    doc.CurveLength[c] = length_;
    doc.CurveStdDev[c] = 0;

    // A curve of fewer than two points counts its points whatever the cutoff; its mean is its one value.
    long long count = n_ < 2 ? n_ : inside_;
    if (n_ < 2) {
      doc.CurveMean[c] = n_ == 1 ? first_y_ : 0;
    } else if (count > 0) {
      double mean = y_total_ / count;
      if (!std::isfinite(mean)) {  // the plain sum overflowed: divide each value before adding
        mean = 0;
        for (int i = 0; i < values_.count; ++i)
          if (Counted(i)) mean += values_.y[i] / count;
      }
      doc.CurveMean[c] = mean;
    } else {
      doc.CurveMean[c] = 0;
    }
    doc.CurveRms[c] = count > 0 ? squares_.Root(static_cast<double>(count), kStdDevOverflow) : 0;
    if (count > 1) doc.CurveStdDev[c] = Deviations(doc.CurveMean[c], count).Root(count - 1.0, kStdDevOverflow);
  }

  bool Counted(int i) const {
    double y = values_.y[i];
    return std::isfinite(values_.x[i]) && std::isfinite(y) &&
           (!Cut || (rules_.cutoff_low <= y && y <= rules_.cutoff_high));
  }

  // The squared deviations from the mean: the running spread when no deviation can reach its limits, else a
  // second pass that stops at the first overflow.
  GuardedSquares Deviations(double mean, long long count) const {
    GuardedSquares deviations;
    if (spread_.Safe(count)) {
      deviations.AddBlock(spread_.squares);
      return deviations;
    }
    for (int i = 0; i < values_.count && !deviations.overflowed(); ++i)
      if (Counted(i)) deviations.AddDeviation(values_.y[i] - mean);
    return deviations;
  }

  PlotDocument &doc_;
  const int c_;
  const CurvePassRules &rules_;
  CurveFacts &f_;
  const CurveValues values_;

  int n_ = 0;
  int prev_index_ = -1;
  double x_min_ = 0, x_max_ = 0, y_min_ = 0, y_max_ = 0, x_at_min_ = 0, x_at_max_ = 0, first_y_ = 0;
  StoppingSum sum_x_, sum_y_;
  GuardedSquares squares_;
  Spread spread_;
  double y_total_ = 0, area_ = 0, length_ = 0, prev_x_ = 0, prev_y_ = 0;
  struct {
    double low = 0, high = 0;
    bool negative = false;
  } steps_;  // the first X step's sizes and sign
  long long inside_ = 0;
  bool have_prev_inside_ = false;
  double prev_in_x_ = 0, prev_in_y_ = 0;
};

void Statistics(PlotDocument &doc, int c, const CurvePassRules &rules, CurveFacts &f) {
  bool signs = rules.signs || rules.log_y;
  if (rules.cutoff)
    signs ? CurvePass<true, true>(doc, c, rules, f).Run() : CurvePass<true, false>(doc, c, rules, f).Run();
  else
    signs ? CurvePass<false, true>(doc, c, rules, f).Run() : CurvePass<false, false>(doc, c, rules, f).Run();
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

}  // namespace kv_surface4d
