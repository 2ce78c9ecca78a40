#include "contourplot/level_bands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "view3d/level_index.h"

inline namespace kv_contourplot {

namespace {

// Doubles other than NaN in order as integers: -0 and +0 alike.
int64_t Key(double v) {
  int64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits >= 0 ? bits : -(bits & std::numeric_limits<int64_t>::max());
}

double FromKey(int64_t key) {
  const uint64_t bits = key >= 0 ? static_cast<uint64_t>(key) : static_cast<uint64_t>(-key) | (uint64_t{1} << 63);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// The span of the levels when they ascend and it is finite, so that the level index rises with the value; else NaN.
double AscendingSpan(const PlotDocument &doc) {
  const int n = std::clamp(doc.NumLevels, 1, kMaxContourLevels);
  const double *level = doc.ContourLevelValue;  // [1..n]
  for (int k = 1; k < n; ++k)
    if (!(level[k] <= level[k + 1])) return NAN;
  return std::isfinite(level[n] - level[1]) ? level[n] - level[1] : NAN;
}

}  // namespace

int LevelBands::RuleBand(double w) const {
  const double f = kv_LevelIndexOfValue(*doc_, w);
  if (!(f >= 1) || last_ <= 0) return 0;
  return f >= last_ ? last_ : static_cast<int>(f);
}

void LevelBands::Build(const PlotDocument &doc, int colours) {
  doc_ = &doc;
  last_ = colours - 1;
  starts_.clear();
  const double span = AscendingSpan(doc);
  ordered_ = doc.CustomLevels != 0 && !std::isnan(span);
  // The level index rises at least 1 / span a unit of value and its interpolation rounds by some 1e-13.
  resolution_ = ordered_ ? 1e-12 * span : 0;
  if (doc.ManualScaleFlags != 0) {
    // Outside the extents held by hand the rule takes other formulas.
    low_ = doc.Settled.ExtentZLow, high_ = doc.Settled.ExtentZHigh;
    ordered_ = ordered_ && low_ <= high_;
  } else {
    low_ = -HUGE_VAL, high_ = HUGE_VAL;
  }
  if (!ordered_) return;
  first_ = RuleBand(low_);
  const int top = RuleBand(high_);
  // The least value of each higher band, by halving the doubles between low_ (below the band) and high_ (in it).
  for (int band = first_ + 1; band <= top; ++band) {
    int64_t below = Key(low_), in = Key(high_);
    while (static_cast<uint64_t>(in) - static_cast<uint64_t>(below) > 1) {
      const int64_t middle =
          below + static_cast<int64_t>((static_cast<uint64_t>(in) - static_cast<uint64_t>(below)) / 2);
      (RuleBand(FromKey(middle)) >= band ? in : below) = middle;
    }
    starts_.push_back(FromKey(in));
  }
}

int LevelBands::Band(double w) const {
  if (!(ordered_ && low_ <= w && w <= high_)) return RuleBand(w);
  return first_ + static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), w) - starts_.begin());
}

int LevelBands::Band(double w, int near) const {
  if (!(ordered_ && low_ <= w && w <= high_)) return RuleBand(w);
  const int top = first_ + static_cast<int>(starts_.size());
  int band = std::clamp(near, first_, top);
  while (band < top && w >= starts_[static_cast<size_t>(band - first_)]) ++band;
  while (band > first_ && w < starts_[static_cast<size_t>(band - first_ - 1)]) --band;
  return band;
}

}  // namespace kv_contourplot
