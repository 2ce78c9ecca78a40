/*
 * Maps an angle and a radius to a point around the centre of the plot rectangle, and back. The
 * distance from the pole is the radius measured from the low extent, and a low extent above the
 * high one makes the radius shrink outwards. Going to the plot, the clockwise mirror comes before
 * the quarter turn; coming back, they are undone in the opposite order.
 */
#include "axes/polar_transforms.h"

#include <cmath>
#include <limits>

#include "axes/rounding.h"
#include "documents/document_table.h"

inline namespace kv_axes {

namespace {

constexpr double kPi = 3.141592653589793;
enum PlotRectIndex { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

}  // namespace

void kv_PolarToPlot(const PlotDocument &d, double angle, double radius, int32_t &px, int32_t &py) {
  bool degrees = d.PolarAngleUnit == 1;
  double a = angle;
  if ((d.PolarOptions & kPolarClockwise) != 0) a = (degrees ? 360.0 : 2.0 * kPi) - a;
  double lo = d.Settled.ExtentYLow[1], hi = d.Settled.ExtentYHigh[1];
  double range = std::fabs(hi - lo);
  // With extents running from 100 at the pole to 0 at the ring, a radius of 40 lies 60 out.
  double distance = lo < hi ? radius - lo : lo - radius;
  if (distance < 0.0) distance = 0.0;  // inside the centre radius: the pole
  double turn = degrees ? a * kPi / 180.0 : a;
  double e = distance * std::cos(turn);
  double f = distance * std::sin(turn);
  if ((d.PolarOptions & kPolarZeroAtTop) != 0) {
    double t = e;
    // A quarter turn anticlockwise: angle zero, at (1, 0), moves to (0, 1).
    e = -f;
    f = t;
  }
  const double *r = d.Drawn.PlotRect;
  // The rectangle spans two radii, so a distance equal to range reaches exactly half its width
  // from the centre.
  px = kv_ClampedPlotCoordinate((r[kX1] - r[kX0]) * kv_SafeRatio(e, 2.0 * range) + (r[kX0] + r[kX1]) * 0.5);
  py = kv_ClampedPlotCoordinate((r[kY1] - r[kY0]) * kv_SafeRatio(f, 2.0 * range) + (r[kY0] + r[kY1]) * 0.5);
}

void kv_PlotToPolar(int document, double px, double py, double &angle, double &radius) {
  const PlotDocument *doc = kv_ReadDocument(document);
  if (doc == nullptr) {
    angle = radius = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  kv_PlotToPolar(*doc, px, py, angle, radius);
}

void kv_PlotToPolar(const PlotDocument &d, double px, double py, double &angle, double &radius) {
  const double *r = d.Drawn.PlotRect;
  double lo = d.Settled.ExtentYLow[1], hi = d.Settled.ExtentYHigh[1];
  // hi - lo keeps its sign here, so a reversed radius axis flips both dx and dy. The 180 degrees
  // added further down turn the angle back: a point straight above the centre gives -90, then 90.
  double dx = kv_SafeRatio((px - (r[kX0] + r[kX1]) * 0.5) * 2.0 * (hi - lo), r[kX1] - r[kX0]);
  double dy = kv_SafeRatio((py - (r[kY0] + r[kY1]) * 0.5) * 2.0 * (hi - lo), r[kY1] - r[kY0]);
  if ((d.PolarOptions & kPolarZeroAtTop) != 0) {
    double t = dx;
    dx = dy;
    dy = -t;
  }
  // The result is in degrees even when PolarAngleUnit asks for another unit.
  double a = std::atan2(dy, dx) * 180.0 / kPi;
  if (lo > hi) a += 180.0;
  if (a < 0.0) a += 360.0;
  if ((d.PolarOptions & kPolarClockwise) != 0) a = 360.0 - a;
  // Must follow the steps that bring the angle into 0 to 360: 270 becomes -90, while 180 stays.
  if ((d.PolarOptions & kPolarSignedAngles) != 0 && a > 180.0) a -= 360.0;
  angle = a;
  double m = std::sqrt(dx * dx + dy * dy);
  radius = lo > hi ? lo - m : lo + m;
}

}  // namespace kv_axes
