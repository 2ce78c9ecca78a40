/*
 * Moves an automatically placed legend off a triangular or round plot. The plot's shape becomes a
 * convex outline widened by the room its labels need; the legend box is then slid sideways, first
 * at its own height and then at a second one, until it no longer meets the outline. Where the
 * caller gives no room to search in, one is derived from the outline and the box. If no free place
 * is found, the box stays where it was.
 */
#include "xyplot/legend_clearance.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/convex_hull_2.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

inline namespace kv_xyplot {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;

// The hull's corners in order.
std::vector<Kernel::Point_2> Hull(const std::vector<POINT> &points) {
  // The hull drops duplicates and points lying on a side, so it can have fewer corners than the
  // input, down to a single one.
  std::vector<Kernel::Point_2> in, hull;
  for (const POINT &p : points) in.emplace_back(p.x, p.y);
  CGAL::convex_hull_2(in.begin(), in.end(), std::back_inserter(hull));
  return hull;
}

// Whether the box and the outline share a point: no axis of the box's edges or of the outline's sides separates them.
bool Overlap(const RECT &box, const Outline &o) {
  // The test is valid for convex outlines, which kv_OutlineAround produces. Touching counts as
  // overlap: a box ending at x = 10 and an outline starting at 10 are not separated. An empty
  // outline meets nothing.
  const size_t n = o.x.size();
  if (n == 0) return false;
  const double bx[4] = {1.0 * box.left, 1.0 * box.right, 1.0 * box.right, 1.0 * box.left};
  const double by[4] = {1.0 * box.top, 1.0 * box.top, 1.0 * box.bottom, 1.0 * box.bottom};
  std::vector<std::pair<double, double>> axes{{1, 0}, {0, 1}};
  // The axis is the side turned by a right angle. It is not brought to unit length, since both
  // projections are stretched equally and the comparison stays the same.
  for (size_t k = 0; k < n; ++k) axes.emplace_back(o.y[(k + 1) % n] - o.y[k], o.x[k] - o.x[(k + 1) % n]);
  for (const auto &[ax, ay] : axes) {
    double loB = 1e300, hiB = -1e300, loO = 1e300, hiO = -1e300;
    for (int k = 0; k < 4; ++k)
      loB = std::min(loB, bx[k] * ax + by[k] * ay), hiB = std::max(hiB, bx[k] * ax + by[k] * ay);
    for (size_t k = 0; k < n; ++k)
      loO = std::min(loO, o.x[k] * ax + o.y[k] * ay), hiO = std::max(hiO, o.x[k] * ax + o.y[k] * ay);
    if (hiB < loO || hiO < loB) return false;
  }
  return true;
}

bool Inside(const RECT &box, const RECT &room) {
  return box.left >= room.left && box.right <= room.right && box.top >= room.top && box.bottom <= room.bottom;
}

}  // namespace

// Scales the hull about the mean of its corners. For a square 0..20 the centre is 10 and the
// nearest side is 10 away, so growing by 5 gives the factor 1.5 and an outline of -5..25.
Outline kv_OutlineAround(const std::vector<POINT> &points, int grow) {
  const std::vector<Kernel::Point_2> hull = Hull(points);
  Outline outline;
  if (hull.empty()) return outline;
  double cx = 0, cy = 0;
  for (const auto &p : hull) cx += p.x(), cy += p.y();
  cx /= static_cast<double>(hull.size()), cy /= static_cast<double>(hull.size());
  // The nearest side to the centre moves out by `grow`; the others by at least as much.
  double nearest = 1e300;
  for (size_t k = 0; k < hull.size(); ++k) {
    const auto &a = hull[k], &b = hull[(k + 1) % hull.size()];
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (length > 0)
      nearest = std::min(nearest, std::fabs((b.x() - a.x()) * (a.y() - cy) - (a.x() - cx) * (b.y() - a.y())) / length);
  }
  // Points on one line give distance 0, and a single point leaves the starting value; neither can
  // be widened by scaling, so the factor stays 1.
  const double k = nearest > 0 && nearest < 1e300 ? 1 + grow / nearest : 1;
  for (const auto &p : hull) outline.x.push_back(cx + k * (p.x() - cx)), outline.y.push_back(cy + k * (p.y() - cy));
  return outline;
}

// A box that is already clear is accepted unmoved, even when it reaches outside the room. On
// failure the result is false and the box is unchanged.
bool kv_SlideBoxClear(RECT &box, const Outline &keepOff, const RECT &room, int middle, int otherTop) {
  if (!Overlap(box, keepOff)) return true;
  const int width = box.right - box.left, height = box.bottom - box.top;
  // The half of the plot in which the box lies decides the first direction. With left 10, right 30
  // and middle 100, its centre 20 sends it left. That direction is searched to its end before the
  // other, so the place found need not be the nearest one overall.
  const bool leftFirst = (box.left + box.right) / 2 < middle;
  for (const int top : {static_cast<int>(box.top), otherTop})
    for (const bool left : {leftFirst, !leftFirst})
      // From the box's own place outwards, a unit at a time, while the box stays inside the room.
      for (int x = box.left; left ? x >= room.left : x + width <= room.right; x += left ? -1 : 1) {
        const RECT moved{x, top, x + width, top + height};
        if (!Overlap(moved, keepOff) && Inside(moved, room)) {
          box = moved;
          return true;
        }
      }
  return false;
}

RECT kv_RoomAbout(const Outline &keepOff, const RECT &box) {
  // Without points there are no extremes to dereference below.
  if (keepOff.x.empty()) return box;
  const auto [left, right] = std::minmax_element(keepOff.x.begin(), keepOff.x.end());
  const auto [top, bottom] = std::minmax_element(keepOff.y.begin(), keepOff.y.end());
  // The extra unit leaves a gap, because touching counts as overlap. With the outline's left at
  // 100 and a box 30 wide, the room starts at 69 and the box fits from 69 to 99.
  const LONG width = box.right - box.left + 1, height = box.bottom - box.top + 1;
  return RECT{static_cast<LONG>(std::floor(*left)) - width, static_cast<LONG>(std::floor(*top)) - height,
              static_cast<LONG>(std::ceil(*right)) + width, static_cast<LONG>(std::ceil(*bottom)) + height};
}

void kv_KeepLegendOffTriangle(const PlotDocument &doc, const std::optional<RECT> &room, int labelRoom,
                              LegendLayout &layout) {
  if (doc.Drawn.NumLegendEntries <= 0 || (doc.LegendFlags & kLegendPlacedByUser) != 0) return;
  const double *r = doc.Drawn.PlotRect;
  const LONG x0 = static_cast<LONG>(r[0]), y0 = static_cast<LONG>(r[1]), x1 = static_cast<LONG>(r[2]),
             y1 = static_cast<LONG>(r[3]);
  // The base runs along y0 and the apex stands midway at y1, which also serves as the second
  // height to try.
  const Outline triangle = kv_OutlineAround({{x0, y0}, {x1, y0}, {(x0 + x1) / 2, y1}}, labelRoom);
  kv_SlideBoxClear(layout.Box, triangle, room.value_or(kv_RoomAbout(triangle, layout.Box)), (x0 + x1) / 2, y1);
}

void kv_KeepLegendOffCircle(const PlotDocument &doc, const std::optional<RECT> &room, int labelRoom,
                            LegendLayout &layout) {
  if (doc.Drawn.NumLegendEntries <= 0 || (doc.LegendFlags & kLegendPlacedByUser) != 0) return;
  const double *r = doc.Drawn.PlotRect;
  const double cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2, rx = std::fabs(r[2] - r[0]) / 2,
               ry = std::fabs(r[3] - r[1]) / 2;
  // The ellipse through points a fifteenth of a turn apart, each pushed out so that the sides lie outside it.
  constexpr int kCorners = 24;
  // The 24 corners are 15 degrees apart. A factor of 1 / cos(7.5 degrees), about 1.0086, puts them
  // at 100.86 for a radius of 100, so the middles of the sides touch the curve at 100 before
  // rounding.
  const double out = 1 / std::cos(std::numbers::pi / kCorners);
  std::vector<POINT> corners;
  for (int k = 0; k < kCorners; ++k) {
    const double a = 2 * std::numbers::pi * k / kCorners;
    corners.push_back(POINT{static_cast<LONG>(std::lround(cx + out * rx * std::cos(a))),
                            static_cast<LONG>(std::lround(cy + out * ry * std::sin(a)))});
  }
  const Outline circle = kv_OutlineAround(corners, labelRoom);
  // The second height is the smaller y, the upper edge whichever way round the rectangle is
  // stored.
  kv_SlideBoxClear(layout.Box, circle, room.value_or(kv_RoomAbout(circle, layout.Box)),
                   static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(std::min(r[1], r[3]))));
}

}  // namespace kv_xyplot
