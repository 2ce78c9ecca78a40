// Kernels of the curve statistics over a block of a curve's values, reduced in vector lanes: the extremes and
// steps, then the sums. The caller decides from the extremes whether the sums may be taken whole, without the
// per-value overflow tests of the point-by-point pass.
#ifndef KORVEX_SURFACE4D_CURVE_BLOCKS_H
#define KORVEX_SURFACE4D_CURVE_BLOCKS_H

inline namespace kv_surface4d {

// Extremes of the points x[0 .. count-1], y[0 .. count-1] and of the X steps from the point before (x[-1]).
// Values that are not finite are passed over in the extremes and make the sums of kv_SumBlock not finite.
struct BlockExtremes {
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  double step_min = 0, step_max = 0;  // signed X steps
  double smallest = 0;                // smallest size of a value, X or Y
};
// count is a multiple of 4, here and below.
BlockExtremes kv_BlockExtremes(const double *x, const double *y, int count);

struct BlockSums {
  double sum_x = 0, sum_y = 0, squares = 0;  // squares: of Y
  double area = 0, length = 0;               // trapezoid area under and length of the line from (x[-1], y[-1])
  bool finite() const;
};
BlockSums kv_BlockSums(const double *x, const double *y, int count);

// The sum of squared deviations of y[0 .. count-1] from mean.
double kv_DeviationSquares(const double *y, int count, double mean);

}  // namespace kv_surface4d

#endif
