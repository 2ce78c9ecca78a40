// Rules shared by every branch of the data-extents routine: the constants, the tiny-value flush, the guarded sums
// of squares, the default and fitted contour levels, the scale-factor step and the common ending.
#ifndef KORVEX_SURFACE4D_EXTENT_RULES_H
#define KORVEX_SURFACE4D_EXTENT_RULES_H

#include <cmath>

#include "documents/plot_document.h"

// One unit in the last place below the nearest double to 1.7e-308 (subnormal).
inline constexpr double kTinyValueLimit = 0x0.c396c98f8d898p-1022;
// -1.0e37 held in single precision: grid values not above it are missing.
inline constexpr double kMissingValueLimit = -9.999999933815813e36;
inline constexpr double kSumLimit = 1.0e308;
inline constexpr double kDeviationLimit = 1.0000000000000003e154;
// Stored as a standard deviation (and most roots mean square) that would overflow.
inline constexpr double kStdDevOverflow = 1.7779999999999998e308;
// Stored as the root mean square of a grid that would overflow.
inline constexpr double kGridRmsOverflow = 1.7699999999999997e308;

// The flush: a value whose magnitude is not at least kTinyValueLimit (a NaN included) becomes +0.0.
inline void kv_FlushTiny(double &v) {
  if (!(std::fabs(v) >= kTinyValueLimit)) v = 0.0;
}

// A value that takes part in extents and statistics. Infinite values cannot be placed on an axis, so they are
// left out wherever the extents are measured; the data keep them.
inline bool kv_Usable(double v) { return std::isfinite(v); }

// The sum of squares of a root mean square, stopping at the first overflow.
class GuardedSquares {
 public:
  void Add(double z) {
    if (overflow_) return;
    double q = z * z;
    if (kSumLimit - q >= sum_)
      sum_ += q;
    else
      overflow_ = true;
  }
  // The sum of squared deviations of a standard deviation: |d| above the deviation limit also overflows.
  void AddDeviation(double d) {
    if (overflow_) return;
    if (std::fabs(d) > kDeviationLimit)
      overflow_ = true;
    else
      Add(d);
  }
  // Whether a block's sum of squares can be added whole: the sum stays within half the limit, so no square of
  // the block could have overflowed it on the way.
  bool Fits(double block_sum) const { return overflow_ || block_sum <= 0.5 * kSumLimit - sum_; }
  void AddBlock(double block_sum) {
    if (!overflow_) sum_ += block_sum;
  }
  bool overflowed() const { return overflow_; }
  double sum() const { return sum_; }
  // sqrt(sum / divisor), or the overflow value after an overflow; 0 for no values.
  double Root(double divisor, double overflow_value) const {
    if (overflow_) return overflow_value;
    return divisor > 0 ? std::sqrt(sum_ / divisor) : 0.0;
  }

 private:
  double sum_ = 0;
  bool overflow_ = false;
};

// Truncation toward zero of a quotient, kept in double so that no quotient overflows an integer.
inline double kv_TruncQuotient(double a, double b) { return std::trunc(a / b); }

// The default levels over DataMin..DataMax (levels inside the range); add_one_for_lines: the count gains 1 when
// ContourMethod is 1. With a step that cannot be had the document gets one level and keeps its low and high.
void kv_DefaultLevels(PlotDocument &doc, bool add_one_for_lines);

// The fitted levels, with NumLevels as the target count (used when the low and high are both 0).
void kv_FittedLevels(PlotDocument &doc);

// Levels where the document has none: the default levels over a range, one level (low and high kept) for a
// single value.
void kv_LevelsWhenMissing(PlotDocument &doc, bool add_one_for_lines);

// The level rules of the gridded, scattered and XYZV-point branches: missing levels are made (the custom flag
// cleared, contour lines getting one more), fitted levels replace a low and high that are both 0, and levels of
// the user's own are kept.
void kv_SettleLevels(PlotDocument &doc);

// The scale-factor step with the branch's own Z pair.
void kv_ScaleFactorStep(PlotDocument &doc, double z_low, double z_high);

// The ending of every branch: the status text cleared and the document's date formats checked against its new
// extents.
void kv_FinishExtents(const PlotDocument &doc);

// Half the length of the cross product of (b - a) and (c - a): the area of a triangle in space.
inline double kv_TriangleArea(const double *a, const double *b, const double *c) {
  double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
  double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
  double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
}

#endif
