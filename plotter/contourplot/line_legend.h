// The legend of contour-line plots: the level values in the colours of their lines, in lanes beside, above or
// below the plot.
#ifndef KORVEX_CONTOURPLOT_LINE_LEGEND_H
#define KORVEX_CONTOURPLOT_LINE_LEGEND_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

struct LineLevel;

class LineLegend {
 public:
  explicit LineLegend(ContourContext &c) : c_(c) {}
  // The starting corner and lanes; empties the legend rectangle.
  void place();
  // The entry of a level, when its level is one the legend shows.
  void entry(const LineLevel &level);

 private:
  ContourContext &c_;
  int x_ = 0, y_ = 0, start_ = 0, limit_ = 0;
  bool across_ = false;
};

}  // namespace kv_contourplot

#endif
