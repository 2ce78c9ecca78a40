#include <algorithm>
#include <cmath>

#include "gdi/geom.h"

namespace wp::gdi {
namespace {

struct Edge {
  int y0, y1;  // rows [y0, y1) the edge crosses
  double x0, y0f, slope;
  int dir;
};

struct Crossing {
  double x;
  int dir;
};

[[gnu::noinline]] int farPixelAt(double x) {
  return static_cast<int>(std::clamp(std::ceil(x), -1073741824.0, 1073741824.0));
}

inline int pixelAt(double x) {
  if (x > -1073741824.0 && x < 1073741824.0) {  // ceil through the conversion toward zero: no libm call
    const int i = static_cast<int>(x);
    return i < x ? i + 1 : i;
  }
  return farPixelAt(x);
}

// Kept from call to call: shapes are mostly small and drawn by the thousand.
struct ScanBuffers {
  std::vector<Edge> edges;
  std::vector<const Edge *> active;
  std::vector<Crossing> xs;
  std::vector<PixelRun> runs;  // of the current row
};

// A lone axis-aligned rectangle, the commonest shape, needs no edge list: each of its rows is one run between its
// two vertical edges, as the general scan finds it. False for any other shape.
bool scanRectangle(const Shape &shape, int top, int bottom, SpanSink &sink) {
  if (shape.size() != 1 || shape[0].size() != 4) return false;
  const Contour &c = shape[0];
  for (const PointF &p : c)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const bool verticalFirst = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
  const bool horizontalFirst = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
  if (!verticalFirst && !horizontalFirst) return false;
  const double ry0 = std::ceil(std::min(c[0].y, c[2].y)), ry1 = std::ceil(std::max(c[0].y, c[2].y));
  if (ry0 >= ry1 || ry1 <= top || ry0 >= bottom) return true;
  const int x1 = pixelAt(std::min(c[0].x, c[2].x)), x2 = pixelAt(std::max(c[0].x, c[2].x));
  if (x1 >= x2) return true;
  const PixelRun run{x1, x2};
  sink.rows(static_cast<int>(std::max<double>(ry0, top)), static_cast<int>(std::min<double>(ry1, bottom)), &run, 1);
  return true;
}

// The left, top, right and bottom of an axis-aligned rectangle of four finite corners; false for other contours.
bool AxisAligned(const Contour &c, double &left, double &top, double &right, double &bottom) {
  if (c.size() != 4) return false;
  for (const PointF &p : c)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const bool verticalFirst = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
  const bool horizontalFirst = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
  if (!verticalFirst && !horizontalFirst) return false;
  left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
  top = std::min(c[0].y, c[2].y), bottom = std::max(c[0].y, c[2].y);
  return true;
}

int RowAt(double y, int top, int bottom) { return static_cast<int>(std::clamp<double>(std::ceil(y), top, bottom)); }

}  // namespace

bool scanRectangleStroke(const Contour &corners, double width, int top, int bottom, SpanSink &sink) {
  double l = 0, t = 0, r = 0, b = 0;
  if (!AxisAligned(corners, l, t, r, b) || !(width > 0) || (r == l && b == t)) return false;
  const double h = width / 2;
  // A rectangle of no width or no height is a line there and back: the pen's band along it, its ends flat.
  if (r == l || b == t) {
    const int x1 = pixelAt(r == l ? l - h : l), x2 = pixelAt(r == l ? l + h : r);
    const int y1 = RowAt(b == t ? t - h : t, top, bottom), y2 = RowAt(b == t ? t + h : b, top, bottom);
    const PixelRun run{x1, x2};
    if (x1 < x2) sink.rows(y1, y2, &run, 1);
    return true;
  }
  const int outerX1 = pixelAt(l - h), outerX2 = pixelAt(r + h), innerX1 = pixelAt(l + h), innerX2 = pixelAt(r - h);
  const int y0 = RowAt(t - h, top, bottom), y3 = RowAt(b + h, top, bottom);
  const int y1 = std::clamp(RowAt(t + h, top, bottom), y0, y3), y2 = std::clamp(RowAt(b - h, top, bottom), y1, y3);
  if (outerX1 >= outerX2) return true;
  // Rows of the top and bottom bands are one run; the rows between are two, or one where the sides meet.
  const PixelRun whole{outerX1, outerX2};
  if (innerX2 <= innerX1) {
    sink.rows(y0, y3, &whole, 1);
    return true;
  }
  PixelRun sides[2];
  size_t n = 0;
  if (outerX1 < innerX1) sides[n++] = PixelRun{outerX1, innerX1};
  if (innerX2 < outerX2) sides[n++] = PixelRun{innerX2, outerX2};
  sink.rows(y0, y1, &whole, 1);
  sink.rows(y1, y2, sides, n);
  sink.rows(y2, y3, &whole, 1);
  return true;
}

bool scanColumnStroke(const Shape &shape, const Contour &figure, double width, int top, int bottom, SpanSink &sink) {
  if (figure.size() != 2 || !(width > 0) || !std::isfinite(width)) return false;
  for (const PointF &p : figure)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const double x = figure[0].x, h = width / 2;
  if (figure[1].x != x || figure[1].y == figure[0].y) return false;
  // Between the points every row crosses the band's two sides, and the caps lie between them.
  const int bandTop = RowAt(std::min(figure[0].y, figure[1].y), top, bottom);
  const int bandBottom = RowAt(std::max(figure[0].y, figure[1].y), top, bottom);
  scanShape(shape, true, top, bandTop, sink);
  const PixelRun run{pixelAt(x - h), pixelAt(x + h)};
  if (run.x1 < run.x2) sink.rows(bandTop, bandBottom, &run, 1);
  scanShape(shape, true, bandBottom, bottom, sink);
  return true;
}

void scanShape(const Shape &shape, bool winding, int top, int bottom, SpanSink &sink) {
  if (scanRectangle(shape, top, bottom, sink)) return;
  // The library is loaded with its program, so its few thread-local bytes sit in the static block.
  thread_local ScanBuffers buffers __attribute__((tls_model("initial-exec")));
  std::vector<Edge> &edges = buffers.edges;
  std::vector<const Edge *> &active = buffers.active;
  std::vector<Crossing> &xs = buffers.xs;
  std::vector<PixelRun> &runs = buffers.runs;
  edges.clear();
  active.clear();
  for (const Contour &c : shape) {
    const size_t n = c.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      PointF a = c[i], b = c[(i + 1) % n];
      if (a.y == b.y || !std::isfinite(a.y) || !std::isfinite(b.y) || !std::isfinite(a.x) || !std::isfinite(b.x))
        continue;
      int dir = 1;
      if (a.y > b.y) {
        std::swap(a, b);
        dir = -1;
      }
      const double ry0 = std::ceil(a.y), ry1 = std::ceil(b.y);
      if (ry0 >= ry1 || ry1 <= top || ry0 >= bottom) continue;
      Edge e;
      e.y0 = static_cast<int>(std::max<double>(ry0, top));
      e.y1 = static_cast<int>(std::min<double>(ry1, bottom));
      e.x0 = a.x;
      e.y0f = a.y;
      e.slope = (b.x - a.x) / (b.y - a.y);
      e.dir = dir;
      edges.push_back(e);
    }
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge &l, const Edge &r) { return l.y0 < r.y0; });
  size_t next = 0;
  int y = edges.front().y0;
  while (next < edges.size() || !active.empty()) {
    if (active.empty() && y < edges[next].y0) y = edges[next].y0;
    while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge *e) { return e->y1 <= y; }), active.end());
    if (active.empty()) continue;
    xs.clear();
    for (const Edge *e : active) xs.push_back({e->x0 + (y - e->y0f) * e->slope, e->dir});
    if (xs.size() == 2) {  // most rows of most shapes
      if (xs[1].x < xs[0].x) std::swap(xs[0], xs[1]);
    } else {
      std::sort(xs.begin(), xs.end(), [](const Crossing &l, const Crossing &r) { return l.x < r.x; });
    }
    // While only vertical edges cross, and none starts or ends, the rows below have the same runs: one block.
    int last = y + 1;
    if (std::all_of(active.begin(), active.end(), [](const Edge *e) { return e->slope == 0; })) {
      last = next < edges.size() ? edges[next].y0 : bottom;
      for (const Edge *e : active) last = std::min(last, e->y1);
      last = std::max(last, y + 1);
    }
    const bool block = last > y + 1;
    runs.clear();
    auto emit = [&](int x1, int x2) {
      if (block)
        runs.push_back(PixelRun{x1, x2});
      else
        sink.span(y, x1, x2);
    };
    int count = 0;
    double start = 0;
    int runStart = 0, runEnd = 0;
    bool haveRun = false;
    for (const Crossing &c : xs) {
      const bool wasInside = winding ? count != 0 : (count & 1) != 0;
      count += winding ? c.dir : 1;
      const bool inside = winding ? count != 0 : (count & 1) != 0;
      if (!wasInside && inside) {
        start = c.x;
      } else if (wasInside && !inside) {
        const int x1 = pixelAt(start), x2 = pixelAt(c.x);
        if (x1 >= x2) continue;
        if (haveRun && x1 <= runEnd) {
          runEnd = std::max(runEnd, x2);
        } else {
          if (haveRun) emit(runStart, runEnd);
          runStart = x1;
          runEnd = x2;
          haveRun = true;
        }
      }
    }
    if (haveRun) emit(runStart, runEnd);
    if (block && !runs.empty()) sink.rows(y, last, runs.data(), runs.size());
    y = last;
  }
}

}  // namespace wp::gdi
