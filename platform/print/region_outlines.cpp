#include "print/region_outlines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace wp::print {

namespace {

using Vertex = std::pair<int, int>;  // x, y
using Edge = std::pair<Vertex, Vertex>;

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

// The edges between the rows above and below y where only one of them is covered, directed so that the region lies
// on their right on the page (y down): along +x over an area that begins there, along -x under one that ends there.
void AddRowEdges(int y, const std::vector<gdi::PixelRun> &above, const std::vector<gdi::PixelRun> &below,
                 std::vector<Edge> &edges) {
  std::vector<int> xs;
  for (const auto *runs : {&above, &below})
    for (const gdi::PixelRun &r : *runs) xs.insert(xs.end(), {r.x1, r.x2});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  const auto covers = [](const std::vector<gdi::PixelRun> &runs, size_t &k, int x) {
    while (k < runs.size() && runs[k].x2 <= x) ++k;
    return k < runs.size() && runs[k].x1 <= x;
  };
  size_t a = 0, b = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const bool up = covers(above, a, xs[i]), down = covers(below, b, xs[i]);
    if (up == down) continue;
    const Vertex from{xs[i], y}, to{xs[i + 1], y};
    // Pieces side by side of one direction make one edge.
    Edge edge = down ? Edge{from, to} : Edge{to, from};
    if (!edges.empty() && down && edges.back().second == from && edges.back().first.second == y)
      edges.back().second = to;
    else if (!edges.empty() && !down && edges.back().first == from && edges.back().second.second == y)
      edges.back().first = to;
    else
      edges.push_back(edge);
  }
}

}  // namespace

std::vector<Outline> regionOutlines(const gdi::Region &region, double tolerance) {
  std::vector<Edge> edges;
  const auto &bands = region.bands();
  const std::vector<gdi::PixelRun> none;
  for (size_t k = 0; k < bands.size(); ++k) {
    const gdi::Region::Band &band = bands[k];
    const bool joinsAbove = k > 0 && bands[k - 1].y2 == band.y1;
    AddRowEdges(band.y1, joinsAbove ? bands[k - 1].runs : none, band.runs, edges);
    if (k + 1 == bands.size() || bands[k + 1].y1 != band.y2) AddRowEdges(band.y2, band.runs, none, edges);
    for (const gdi::PixelRun &r : band.runs) {
      edges.push_back(Edge{{r.x1, band.y2}, {r.x1, band.y1}});
      edges.push_back(Edge{{r.x2, band.y1}, {r.x2, band.y2}});
    }
  }
  std::multimap<Vertex, size_t> leaving;
  for (size_t k = 0; k < edges.size(); ++k) leaving.emplace(edges[k].first, k);
  std::vector<Outline> outlines;
  while (!leaving.empty()) {
    // Round one loop; where two corners meet, either way round gives the same region filled even-odd.
    gdi::Contour loop;
    Vertex at = leaving.begin()->first;
    for (auto next = leaving.begin(); next != leaving.end(); next = leaving.find(at)) {
      loop.push_back(gdi::PointF{double(at.first), double(at.second)});
      at = edges[next->second].second;
      leaving.erase(next);
    }
    // Straightened from its first corner to the one farthest from it and back.
    size_t far = 0;
    for (size_t i = 1; i < loop.size(); ++i)
      if (std::hypot(loop[i].x - loop[0].x, loop[i].y - loop[0].y) >
          std::hypot(loop[far].x - loop[0].x, loop[far].y - loop[0].y))
        far = i;
    loop.push_back(loop.front());
    Outline outline{RECT{at.first, at.second, at.first, at.second}, {loop.front()}};
    Straighten(loop, 0, far, tolerance, outline.corners);
    Straighten(loop, far, loop.size() - 1, tolerance, outline.corners);
    outline.corners.pop_back();  // the first again
    for (const gdi::PointF &p : loop) {
      outline.box.left = std::min<LONG>(outline.box.left, static_cast<LONG>(p.x));
      outline.box.top = std::min<LONG>(outline.box.top, static_cast<LONG>(p.y));
      outline.box.right = std::max<LONG>(outline.box.right, static_cast<LONG>(p.x));
      outline.box.bottom = std::max<LONG>(outline.box.bottom, static_cast<LONG>(p.y));
    }
    outlines.push_back(std::move(outline));
  }
  return outlines;
}

}  // namespace wp::print
