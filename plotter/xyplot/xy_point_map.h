// Data points of one curve to device points on every scale type: the axis transforms computed once per curve,
// the triangle and polar transforms per point, values outside the Y cut-off, and polar points beyond the outer
// circle replaced by the crossing of their segment with it.
#ifndef KORVEX_XYPLOT_XY_POINT_MAP_H
#define KORVEX_XYPLOT_XY_POINT_MAP_H

#include <winport.h>

#include "axes/scale_transforms.h"
#include "documents/plot_document.h"

inline namespace kv_xyplot {

// The Y axis a curve is drawn on: the low word of its axis number, 1 when that is outside 1..8.
inline int kv_CurveYAxis(const PlotDocument &doc, int curve) {
  const int a = doc.AxisNum[curve] & 0xFFFF;
  return a >= 1 && a <= kMaxYAxes ? a : 1;
}

// Whether the Y cut-off is on and y lies outside its limits.
inline bool kv_OutsideYCutoff(const PlotDocument &doc, double y) {
  return doc.YCutoff != 0 && (y < doc.YCutoffMin || y > doc.YCutoffMax);
}

enum class PointFate {
  kDrawn,        // an ordinary device point
  kBreak,        // the scale cannot show it (or it lies outside the Y cut-off): the line breaks here
  kPassOver,     // a polar point outside the circle with no inside neighbour: not drawn
  kCrossingOut,  // a polar point outside, replaced by where the curve leaves the circle
  kCrossingIn,   // a polar point outside, replaced by where the curve comes back in
};

class CurvePointMap {
 public:
  // The record's curve; the plot rectangle and extents of the record as they are now.
  CurvePointMap(const PlotDocument &doc, int curve);
  // Maps point p (1-based) into pt. entering: a polar point outside is taken back in toward the next point even
  // when its previous point is inside (the curve's way back in after it left at this point).
  PointFate Map(int p, POINT &pt, bool entering = false) const;
  // Whether point p is a polar point outside the outer circle.
  bool OutsideCircle(int p) const;
  int Axis() const { return axis_; }

 private:
  PointFate MapPolar(int p, POINT &pt, bool entering) const;
  bool OutsidePolar(double r) const;
  double CrossingAngle(int p, int neighbour) const;

  const PlotDocument &doc_;
  const double *x_, *y_;  // the curve's values, point p at [p - 1]
  int count_, scale_, axis_;
  bool cutoff_;
  AxisTransform tx_{}, ty_{};
  double rmin_ = 0, rmax_ = 0;
};

}  // namespace kv_xyplot

#endif
