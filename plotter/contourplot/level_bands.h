// The palette band of a colour value among the user's own levels, found without a search per value: where the band
// rises with the value (levels in ascending order, and inside the Z extents when they are held by hand), the least
// value of each band is worked out once a drawing, so that a value's band is a count of those at or below it, and
// the bands along a run of values that rise or fall are walked from one to the next.
#ifndef KORVEX_CONTOURPLOT_LEVEL_BANDS_H
#define KORVEX_CONTOURPLOT_LEVEL_BANDS_H

#include <vector>

#include "documents/plot_document.h"

class LevelBands {
 public:
  // For the document's own levels and a palette of `colours` bands (band k for level index k, limited to the
  // palette). Without own levels nothing is worked out.
  void Build(const PlotDocument &doc, int colours);

  // The band of value w, as kv_BandOf(kv_LevelIndexOfValue(w)) gives it.
  int Band(double w) const;
  // The same, walked from band `near` (the band of a value close to w).
  int Band(double w, int near) const;
  // Whether the band rises with the value all through lo..hi, so that every value between two of one band is of it.
  bool Rising(double lo, double hi) const { return ordered_ && low_ <= lo && hi <= high_; }
  // A step of value that moves the level index far more than rounding does where the band rises.
  double Resolution() const { return resolution_; }

 private:
  // The band by the level rule itself.
  int RuleBand(double w) const;

  const PlotDocument *doc_ = nullptr;
  int last_ = 0;          // the last band of the palette
  bool ordered_ = false;  // the band rises with the value from low_ to high_
  double low_ = 0, high_ = 0;
  int first_ = 0;  // the band of low_
  double resolution_ = 0;
  std::vector<double> starts_;  // [k]: the least value of band first_ + 1 + k or above
};

#endif
