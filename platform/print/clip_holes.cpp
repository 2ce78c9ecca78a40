#include "print/clip_holes.h"

#include <algorithm>
#include <cmath>

namespace wp::print {

namespace {

// A run of one band of a hole; the runs of one stack each overlap the next one and no other run of its band.
struct Piece {
  int y1, y2;
  gdi::PixelRun run;
};

double DistanceToChord(const gdi::PointF &p, const gdi::PointF &a, const gdi::PointF &b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (length == 0) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / length;
}

// Appends the points of (first, last] that keep the polyline within `tolerance` of every point of it.
void Straighten(const gdi::Contour &points, size_t first, size_t last, double tolerance, gdi::Contour &out) {
  double farthest = 0;
  size_t at = first;
  for (size_t i = first + 1; i < last; ++i) {
    const double d = DistanceToChord(points[i], points[first], points[last]);
    if (d > farthest) farthest = d, at = i;
  }
  if (farthest > tolerance) {
    Straighten(points, first, at, tolerance, out);
    Straighten(points, at, last, tolerance, out);
  } else {
    out.push_back(points[last]);
  }
}

void AppendStraightened(const gdi::Contour &side, double tolerance, gdi::Contour &out) {
  out.push_back(side.front());
  Straighten(side, 0, side.size() - 1, tolerance, out);
}

bool Overlap(const gdi::PixelRun &a, const gdi::PixelRun &b) { return a.x1 < b.x2 && b.x1 < a.x2; }

// The holes as stacks of runs, band by band: a run goes on the stack of the run above it when each overlaps only
// the other.
std::vector<std::vector<Piece>> Stacks(const gdi::Region &holes) {
  std::vector<std::vector<Piece>> stacks;
  const gdi::Region::Band *above = nullptr;
  std::vector<size_t> stacksAbove;  // the stack of each run of the band above
  for (const gdi::Region::Band &band : holes.bands()) {
    const size_t n = band.runs.size();
    std::vector<int> overlapsAbove(n, 0), overlapsBelow(above ? above->runs.size() : 0, 0);
    std::vector<size_t> match(n, 0);
    if (above && above->y2 == band.y1)
      for (size_t k = 0, p = 0; k < n; ++k) {
        while (p < above->runs.size() && above->runs[p].x2 <= band.runs[k].x1) ++p;
        for (size_t q = p; q < above->runs.size() && above->runs[q].x1 < band.runs[k].x2; ++q)
          if (Overlap(above->runs[q], band.runs[k])) ++overlapsAbove[k], ++overlapsBelow[q], match[k] = q;
      }
    std::vector<size_t> stacksHere(n);
    for (size_t k = 0; k < n; ++k) {
      if (overlapsAbove[k] == 1 && overlapsBelow[match[k]] == 1) {
        stacksHere[k] = stacksAbove[match[k]];
      } else {
        stacksHere[k] = stacks.size();
        stacks.emplace_back();
      }
      stacks[stacksHere[k]].push_back(Piece{band.y1, band.y2, band.runs[k]});
    }
    stacksAbove = std::move(stacksHere);
    above = &band;
  }
  return stacks;
}

}  // namespace

std::vector<HoleOutline> holeOutlines(const gdi::Region &region, double tolerance) {
  std::vector<HoleOutline> outlines;
  if (region.empty()) return outlines;
  const gdi::Region holes = gdi::Region::combine(gdi::Region(region.bounds()), region, gdi::Region::Op::Diff);
  for (const std::vector<Piece> &stack : Stacks(holes)) {
    // Down the left edges, then up the right ones.
    gdi::Contour left, right;
    HoleOutline outline{RECT{stack.front().run.x1, stack.front().y1, stack.front().run.x2, stack.back().y2}, {}};
    for (const Piece &p : stack) {
      left.insert(left.end(),
                  {gdi::PointF{double(p.run.x1), double(p.y1)}, gdi::PointF{double(p.run.x1), double(p.y2)}});
      outline.box.left = std::min(outline.box.left, p.run.x1);
      outline.box.right = std::max(outline.box.right, p.run.x2);
    }
    for (auto p = stack.rbegin(); p != stack.rend(); ++p)
      right.insert(right.end(),
                   {gdi::PointF{double(p->run.x2), double(p->y2)}, gdi::PointF{double(p->run.x2), double(p->y1)}});
    AppendStraightened(left, tolerance, outline.corners);
    AppendStraightened(right, tolerance, outline.corners);
    outlines.push_back(std::move(outline));
  }
  return outlines;
}

}  // namespace wp::print
