/*
 * Cuts segments and polygons down to a rectangle whose right and bottom edges lie outside it,
 * using integer orientation tests to decide which edges a segment crosses. kv_ClipLineToRect moves
 * one end at a time, and kv_ClipPolygonToPlotRect runs it over each side of a polygon and rebuilds
 * the point list. kv_FillClippedPolygon works separately, letting GDI regions do the cutting.
 */
#include "drawing/clipping.h"

#include "drawing/line_state.h"

#include <cmath>
#include <vector>

inline namespace kv_drawing {

namespace {

// Moves p onto the first edge of the rectangle that p-q crosses beyond which p lies; false when there is none.
bool clipEnd(POINT &p, const POINT &q, const RECT &r) {
  // dx and dy keep the original slope while p moves, so a p left over one edge can be moved again
  // by a later test. In a rectangle of 0..20 both ways, p = (-10, 15) with q = (10, 5) lands on
  // (0, 10).
  const long long dx = static_cast<long long>(p.x) - q.x, dy = static_cast<long long>(p.y) - q.y;
  const POINT bottomLeft = {r.left, r.bottom - 1}, topLeft = {r.left, r.top};
  const POINT bottomRight = {r.right - 1, r.bottom - 1}, topRight = {r.right - 1, r.top};
  bool moved = false;
  if (p.x < r.left && dx != 0 && kv_SegmentsIntersect(p, q, bottomLeft, topLeft)) {
    p = {r.left, static_cast<LONG>(dy * (r.left - q.x) / dx + q.y)};
    moved = true;
  }
  if (p.x >= r.right && dx != 0 && kv_SegmentsIntersect(p, q, bottomRight, topRight)) {
    p = {r.right - 1, static_cast<LONG>(dy * (r.right - 1 - q.x) / dx + q.y)};
    moved = true;
  }
  if (p.y < r.top && dy != 0 && kv_SegmentsIntersect(p, q, topLeft, topRight)) {
    p = {static_cast<LONG>(dx * (r.top - q.y) / dy + q.x), r.top};
    moved = true;
  }
  if (p.y >= r.bottom && dy != 0 && kv_SegmentsIntersect(p, q, bottomLeft, bottomRight)) {
    p = {static_cast<LONG>(dx * (r.bottom - 1 - q.y) / dy + q.x), r.bottom - 1};
    moved = true;
  }
  return moved;
}

bool samePoint(const POINT &a, const POINT &b) { return a.x == b.x && a.y == b.y; }

}  // namespace

int kv_SegmentOrientation(const POINT &a, const POINT &b, const POINT &p) {
  // Differences and products are taken in 64 bits, as 32-bit coordinates could overflow.
  const long long left = (static_cast<long long>(b.x) - a.x) * (static_cast<long long>(p.y) - a.y);
  const long long right = (static_cast<long long>(b.y) - a.y) * (static_cast<long long>(p.x) - a.x);
  return left > right ? 1 : -1;
}

int kv_SegmentsIntersect(const POINT &a, const POINT &b, const POINT &c, const POINT &d) {
  // An orientation is 1 or -1, never 0, so a product of -1 means that the two points lie on
  // different sides.
  return kv_SegmentOrientation(a, b, c) * kv_SegmentOrientation(a, b, d) <= 0 &&
                 kv_SegmentOrientation(c, d, a) * kv_SegmentOrientation(c, d, b) <= 0
             ? 1
             : 0;
}

void kv_ClipLineToRect(POINT &p0, POINT &p1, const RECT &rect, int &result) {
  result = 0;
  if (!kv_PointInRect(rect, p0.x, p0.y)) {
    if (!clipEnd(p0, p1, rect)) {
      result = -1;
      return;
    }
    result = 1;
  }
  // p0 may already have been moved when this end fails, so after -1 the points are not necessarily
  // the ones passed in.
  if (!kv_PointInRect(rect, p1.x, p1.y)) {
    if (!clipEnd(p1, p0, rect)) {
      result = -1;
      return;
    }
    result += 2;
  }
}

void kv_ClipPolygonToPlotRect(const PlotDocument &doc, int &count, POINT *points) {
  if (count <= 0) return;
  const double x0 = doc.Drawn.PlotRect[0], y0 = doc.Drawn.PlotRect[1], x1 = doc.Drawn.PlotRect[2],
               y1 = doc.Drawn.PlotRect[3];
  // PlotRect holds left, bottom, right, top, hence the changed order here.
  const RECT rect = {static_cast<LONG>(x0), static_cast<LONG>(y1), static_cast<LONG>(x1), static_cast<LONG>(y0)};
  auto clamp = [&](POINT &p) {
    if (p.x < x0) p.x = static_cast<LONG>(x0);
    if (p.x > x1 + 1) p.x = static_cast<LONG>(x1 + 1);
    if (p.y < y1) p.y = static_cast<LONG>(y1);
    if (p.y > y0 + 1) p.y = static_cast<LONG>(y0 + 1);
  };
  std::vector<POINT> work;
  work.reserve(2 * static_cast<size_t>(count));
  bool clipped = false;
  for (int i = 0; i < count; ++i) {
    POINT a = points[i], b = points[(i + 1) % count];
    int result = 0;
    kv_ClipLineToRect(a, b, rect, result);
    if (result != 0) clipped = true;
    if (result == -1) {
      // A side that misses the rectangle is pushed onto its border instead of dropped, so the
      // outline stays closed around the corners.
      clamp(a);
      clamp(b);
    }
    // Each side adds at most two points, which is why the caller's array needs twice the count; a
    // point equal to the one before is left out.
    if (work.empty() || !samePoint(a, work.back())) work.push_back(a);
    if (!samePoint(b, work.back())) work.push_back(b);
  }
  if (work.empty()) {
    count = 0;
  } else if (clipped) {
    std::copy(work.begin(), work.end(), points);
    count = static_cast<int>(work.size());
  }
}

void kv_FillClippedPolygon(const DrawContext &context, HDC hdc, const POINT *points, int count) {
  if (!context.clip) {
    Polygon(hdc, points, count);
    return;
  }
  HRGN shape = CreatePolygonRgn(points, count, WINDING);
  HRGN clip = CreateRectRgnIndirect(&context.lines.clipRect);
  // CombineRgn needs an existing region to write its result into.
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  if (shape && clip && both) {
    int kind = CombineRgn(both, shape, clip, RGN_AND);
    if (kind != NULLREGION && kind != ERROR) PaintRgn(hdc, both);
  }
  for (HRGN region : {shape, clip, both})
    if (region) DeleteObject(region);
}

}  // namespace kv_drawing
