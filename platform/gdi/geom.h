// Shapes in device pixel space: a pixel (x, y) is sampled at the point (x, y); shapes are sets of closed contours.
#pragma once

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wp::gdi {

inline bool isInt(int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

// The int nearest to v: 64-bit sums of coordinates saturate at the int range instead of wrapping.
inline int saturatedInt(int64_t v) { return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v); }
// A computed coordinate rounded to the nearest int, saturated at the int range; NaN gives 0.
inline int saturatedInt(double v) {
  if (!(v == v)) return 0;
  if (v <= INT_MIN) return INT_MIN;
  if (v >= INT_MAX) return INT_MAX;
  return static_cast<int>(std::lround(v));
}

// Whether the far edges of a rectangle, x + w and y + h, are ints, computed in 64 bits: a rectangle past them
// cannot be addressed.
inline bool addressable(int64_t x, int64_t y, int64_t w, int64_t h) { return isInt(x + w) && isInt(y + h); }

struct PointF {
  double x, y;
};
using Contour = std::vector<PointF>;
using Shape = std::vector<Contour>;

// A run of pixels [x1, x2) of a row.
struct PixelRun {
  int x1, x2;
  bool operator==(const PixelRun &) const = default;
};

// Receives the pixel runs [x1, x2) of row y that a rasteriser produces, rows in increasing order.
class SpanSink {
 public:
  virtual void span(int y, int x1, int x2) = 0;
  // The same runs (increasing, disjoint) on every row from y1 to y2, exclusive: row by row unless the sink can take
  // them as a block.
  virtual void rows(int y1, int y2, const PixelRun *runs, size_t count) {
    for (int y = y1; y < y2; ++y)
      for (size_t i = 0; i < count; ++i) span(y, runs[i].x1, runs[i].x2);
  }

 protected:
  ~SpanSink() = default;
};

// Calls sink.span for every run of pixels inside the shape: a pixel is inside when its sample point is, taking the
// left and top edges in and the right and bottom edges out. Rows outside [top, bottom) are skipped.
void scanShape(const Shape &shape, bool winding, int top, int bottom, SpanSink &sink);

// The stroke of a closed axis-aligned rectangle (four corners) under a pen of the width with mitred corners: the
// ring between the rectangle grown and shrunk by half the width, row by row as its bands, each pixel once, the
// pixels scanShape gives for the stroke's outline; a rectangle of no width or height is the band along its line.
// False, painting nothing, for a single point and any other contour.
bool scanRectangleStroke(const Contour &corners, double width, int top, int bottom, SpanSink &sink);

// The stroke of a two-point figure along one column under an undashed pen of the width, `shape` its outline from
// strokePolyline: each row between the two points is one run as wide as the pen, set without a scan; only the rows
// of the caps beyond them go through scanShape. The pixels scanShape gives for the shape. False, painting nothing,
// for any other figure.
bool scanColumnStroke(const Shape &shape, const Contour &figure, double width, int top, int bottom, SpanSink &sink);

}  // namespace wp::gdi
