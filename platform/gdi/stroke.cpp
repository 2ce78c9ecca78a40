/*
 * Builds wide strokes from simple overlapping polygons: a quad for each segment, then a patch for
 * each corner that turns and a circle for each round cap. Every piece goes out with the same
 * orientation, so a winding fill shows their union however much they overlap. Dashing runs before
 * stroking and cuts a path into open pieces that can each be stroked as a polyline. Curves become
 * points spaced by arc or control-polygon length. No state is kept between calls; results go into
 * the return value or are appended to the caller's container.
 */
#include "gdi/stroke.h"

#include <algorithm>
#include <cmath>

#include "winport/gdi_objects.h"

namespace wp::gdi {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Shoelace sum, twice the area; only its sign is used. It is positive for (0,0), (1,0), (1,1).
double signedArea(const Contour &c) {
  double a = 0;
  for (size_t i = 0, n = c.size(); i < n; ++i) {
    const PointF &p = c[i], &q = c[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

// Two overlapping pieces of opposite orientation would sum to winding 0 and leave a hole, so
// negative ones are reversed.
void addPositive(Shape &out, Contour c) {
  if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
  out.push_back(std::move(c));
}

// Aims at 1.5 units of arc per segment, with at least 2 segments, at least one per 45 degrees and
// at most 512. A full circle of radius 3 gives ceil(12.57) = 13, which closedSegments raises to
// 16.
int segmentsForRadius(double r, double angle) {
  const double n = std::ceil(r * std::fabs(angle) / 1.5);
  return static_cast<int>(std::clamp(n, std::max(2.0, std::ceil(std::fabs(angle) / (kPi / 4))), 512.0));
}

// Whole circles and ellipses get a multiple of four vertices, so they keep their symmetry.
int closedSegments(double r) { return (segmentsForRadius(r, 2 * kPi) + 3) / 4 * 4; }

Contour circle(PointF c, double r) {
  const int n = closedSegments(r);
  Contour out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// Drops only exact, consecutive repeats. A closed figure also loses a last point equal to its
// first, because callers add the closing segment themselves.
Contour withoutRepeats(const Contour &points, bool closed) {
  Contour p;
  p.reserve(points.size());
  for (const PointF &q : points)
    if (p.empty() || q.x != p.back().x || q.y != p.back().y) p.push_back(q);
  if (closed && p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) p.pop_back();
  return p;
}

// The points must differ, or this divides by zero; callers pass neighbours from withoutRepeats.
PointF unit(PointF a, PointF b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  return {dx / len, dy / len};
}

void join(Shape &out, PointF v, PointF d1, PointF d2, const StrokeStyle &s) {
  const double hw = s.width / 2;
  const double cross = d1.x * d2.y - d1.y * d2.x, dot = d1.x * d2.x + d1.y * d2.y;
  // Going straight on leaves no gap to fill. A reversal has a cross product near zero too, but its
  // dot product is negative, so it continues.
  if (std::fabs(cross) < 1e-12 && dot > 0) return;
  if (s.join == PS_JOIN_ROUND) {
    addPositive(out, circle(v, hw));
    return;
  }
  // Picks the outer side of the turn, where the two quads leave a wedge open. Turning from (1,0)
  // to (0,1) gives cross 1 and side -1, so the offsets are (0,-hw) and (hw,0).
  const double side = cross > 0 ? -1 : 1;
  const PointF n1{-d1.y * hw * side, d1.x * hw * side}, n2{-d2.y * hw * side, d2.x * hw * side};
  const PointF o1{v.x + n1.x, v.y + n1.y}, o2{v.x + n2.x, v.y + n2.y};
  const PointF u{n1.x + n2.x, n1.y + n2.y};
  const double u2 = u.x * u.x + u.y * u.y;
  // 2 * hw / |u| is the miter length over the stroke width, about 1.41 for a right angle. In a
  // full reversal u vanishes, so the test on u2 prevents a division by zero and the bevel is used.
  if (s.join == PS_JOIN_MITER && u2 > 1e-12 && 2 * hw / std::sqrt(u2) <= s.miterLimit) {
    const double k = 2 * hw * hw / u2;
    addPositive(out, {v, o1, {v.x + u.x * k, v.y + u.y * k}, o2});
  } else {
    addPositive(out, {v, o1, o2});
  }
}

}  // namespace

void strokePolyline(const Contour &points, bool closed, const StrokeStyle &s, Shape &out) {
  const Contour p = withoutRepeats(points, closed);
  const double hw = s.width / 2;
  if (p.empty() || hw <= 0) return;
  // A lone point has no direction: a flat cap draws nothing, and a square cap is aligned to the
  // axes.
  if (p.size() == 1) {
    if (s.cap == PS_ENDCAP_ROUND) addPositive(out, circle(p[0], hw));
    if (s.cap == PS_ENDCAP_SQUARE)
      addPositive(out, {{p[0].x - hw, p[0].y - hw},
                        {p[0].x + hw, p[0].y - hw},
                        {p[0].x + hw, p[0].y + hw},
                        {p[0].x - hw, p[0].y + hw}});
    return;
  }
  const size_t n = p.size(), segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    PointF a = p[i], b = p[(i + 1) % n];
    const PointF d = unit(a, b);
    // Square caps need no polygon of their own: the end segments grow by half the width. A single
    // segment grows at both ends.
    if (!closed && s.cap == PS_ENDCAP_SQUARE) {
      if (i == 0) a = {a.x - d.x * hw, a.y - d.y * hw};
      if (i + 1 == segments) b = {b.x + d.x * hw, b.y + d.y * hw};
    }
    const PointF nn{-d.y * hw, d.x * hw};
    addPositive(
        out, {{a.x + nn.x, a.y + nn.y}, {b.x + nn.x, b.y + nn.y}, {b.x - nn.x, b.y - nn.y}, {a.x - nn.x, a.y - nn.y}});
  }
  // An open line of 5 points has joins at points 1 to 3 only; a closed one has them at all 5.
  for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
    const PointF &prev = p[(i + n - 1) % n], &v = p[i], &next = p[(i + 1) % n];
    join(out, v, unit(prev, v), unit(v, next), s);
  }
  if (!closed && s.cap == PS_ENDCAP_ROUND) {
    addPositive(out, circle(p.front(), hw));
    addPositive(out, circle(p.back(), hw));
  }
}

void dashPolyline(const Contour &points, bool closed, const std::vector<double> &pattern, std::vector<Contour> &out) {
  Contour p = withoutRepeats(points, closed);
  if (closed && p.size() > 1) p.push_back(p.front());
  double total = 0;
  for (double v : pattern) total += v;
  // With a total of zero the loop below would never use up a segment's length.
  if (p.size() < 2 || pattern.empty() || total <= 0) return;
  size_t index = 0;
  double left = pattern[0];
  Contour current;
  if (left > 0) current.push_back(p[0]);
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    PointF a = p[i];
    const PointF b = p[i + 1];
    double len = std::hypot(b.x - a.x, b.y - a.y);
    while (len > 0) {
      const double take = std::min(left, len);
      const double t = take / len;
      const PointF m{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if ((index & 1) == 0) current.push_back(m);
      len -= take;
      left -= take;
      a = m;
      if (left <= 0) {
        if ((index & 1) == 0 && current.size() > 1) out.push_back(current);
        current.clear();
        index = (index + 1) % pattern.size();
        left = pattern[index];
        // If this entry is zero long, the next pass adds the same point again; the pair is kept,
        // and strokePolyline treats it as a single point.
        if ((index & 1) == 0) current.push_back(a);
      }
    }
  }
  if (current.size() > 1) out.push_back(current);
}

Contour ellipseContour(double l, double t, double r, double b) {
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = std::fabs(r - l) / 2, ry = std::fabs(b - t) / 2;
  const int n = closedSegments(std::max(rx, ry));
  Contour out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    // Y grows downwards, so subtracting the sine makes increasing angles run counter-clockwise on
    // the screen.
    out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  return out;
}

Contour arcContour(double l, double t, double r, double b, PointF from, PointF to, bool clockwise) {
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = std::fabs(r - l) / 2, ry = std::fabs(b - t) / 2;
  // Dividing by the radii gives the ellipse's parameter, not the plain angle. With radii 20 and
  // 10, the offset (20,-10) gives 45 degrees, whose point (14.1,-7.1) lies on the same radial.
  auto angle = [&](PointF p) { return std::atan2(ry > 0 ? -(p.y - cy) / ry : 0.0, rx > 0 ? (p.x - cx) / rx : 0.0); };
  const double a0 = angle(from);
  double a1 = angle(to);
  // Shifts the end angle by whole turns until it lies strictly beyond the start in the chosen
  // direction; equal angles therefore become a full turn.
  if (clockwise) {
    while (a1 >= a0) a1 -= 2 * kPi;
  } else {
    while (a1 <= a0) a1 += 2 * kPi;
  }
  const int n = segmentsForRadius(std::max(rx, ry), a1 - a0);
  Contour out;
  out.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  return out;
}

void appendBezier(Contour &out, PointF p0, PointF p1, PointF p2, PointF p3) {
  const double len = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                     std::hypot(p3.x - p2.x, p3.y - p2.y);
  // The control polygon is never shorter than the curve, so chords average at most 2 units until
  // the cap of 1024.
  const int n = std::clamp(static_cast<int>(std::ceil(len / 2)), 1, 1024);
  for (int i = 1; i <= n; ++i) {
    const double u = double(i) / n, v = 1 - u;
    const double a = v * v * v, b = 3 * v * v * u, c = 3 * v * u * u, d = u * u * u;
    out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
}

Contour roundRectContour(double l, double t, double r, double b, double ew, double eh) {
  // Radii stop at half the box, so opposite corners cannot overlap. Unlike in ellipseContour, the
  // edges must come in order.
  const double rx = std::min(std::fabs(ew), r - l) / 2, ry = std::min(std::fabs(eh), b - t) / 2;
  const int n = segmentsForRadius(std::max(rx, ry), kPi / 2);
  // Ordered as the angle runs, from top right counter-clockwise; the straight sides arise between
  // one corner's last point and the next one's first.
  const PointF centres[4] = {{r - rx, t + ry}, {l + rx, t + ry}, {l + rx, b - ry}, {r - rx, b - ry}};
  Contour out;
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= n; ++i) {
      const double a = kPi / 2 * (corner + double(i) / n);
      out.push_back({centres[corner].x + rx * std::cos(a), centres[corner].y - ry * std::sin(a)});
    }
  }
  return out;
}

}  // namespace wp::gdi
