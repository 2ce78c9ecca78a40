// The statistics of the curves of an XY document, with the facts about each curve that the XY extents need,
// gathered in one pass over the values (the standard deviation makes a second pass over Y only where a deviation
// could reach its limits).
#ifndef KORVEX_SURFACE4D_CURVE_STATISTICS_H
#define KORVEX_SURFACE4D_CURVE_STATISTICS_H

#include "documents/plot_document.h"

inline namespace kv_surface4d {

// How the values are cleaned and read while the statistics are made.
struct CurvePassRules {
  bool fold_polar = false;  // negative radii are folded
  double fold_angle = 0;    // 180 or pi
  bool cutoff = false;      // only Y inside [cutoff_low, cutoff_high] enters the statistics and Y ranges
  double cutoff_low = 0, cutoff_high = 0;
  bool log_y = false;  // the Y ranges keep to positive values
  bool signs = false;  // the positive and non-negative facts are wanted (logarithmic or N1.85 scales)
};

// What the XY extents need of a curve besides its statistics. Values that are not finite take no part. The
// positive and non-negative facts are gathered only when the rules ask for them.
struct CurveFacts {
  int count = 0;  // finite points
  double first_x = 0, last_x = 0;
  bool has_positive_x = false, has_nonnegative_x = false;
  double first_positive_x = 0, first_nonnegative_x = 0;
  double positive_x_low = 0, positive_x_high = 0;
  double nonnegative_x_low = 0, nonnegative_x_high = 0;
  double smallest_step = 0;   // signed X step, valid with two points or more
  bool descends = false;      // some X is below the one before it
  bool evenly_spaced = true;  // steps within 0.5 % of the first, same sign, never 0
  bool has_positive_y = false;
  double first_positive_y = 0, last_y = 0;
  bool has_y_range = false;  // some point lies inside the Y cutoff
  double y_range_low = 0, y_range_high = 0;
};

// Cleans the values of curves 1..curves (tiny values to 0, polar fold) and fills, for each curve, CurveXMin ..
// CurveSumY and facts[c], then the whole-document entries 0 of the extents over the curves that have points.
void kv_CurveStatistics(PlotDocument &doc, int curves, const CurvePassRules &rules, CurveFacts facts[]);

}  // namespace kv_surface4d

#endif
