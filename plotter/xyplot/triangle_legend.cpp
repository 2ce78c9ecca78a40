#include "xyplot/triangle_legend.h"

#include <algorithm>
#include <cmath>

inline namespace kv_xyplot {

namespace {

struct Triangle {
  double x[3], y[3];
};

// The triangle of the plot rectangle (base corners and apex), grown about its centre so that each side moves out by
// `grow`: an equilateral triangle's centre lies a third of its height above the base.
Triangle Grown(const PlotDocument &doc, int grow) {
  const double x0 = doc.PlotRect[0], y0 = doc.PlotRect[1], x1 = doc.PlotRect[2], y1 = doc.PlotRect[3];
  const double cx = (x0 + x1) / 2, height = y0 - y1, cy = y0 - height / 3;
  const double k = height > 0 ? (height / 3 + grow) / (height / 3) : 1;
  return Triangle{{cx + k * (x0 - cx), cx + k * (x1 - cx), cx},
                  {cy + k * (y0 - cy), cy + k * (y0 - cy), cy + k * (y1 - cy)}};
}

// Whether the box and the triangle share a point: no axis of the box's edges or of the triangle's sides separates
// them.
bool Overlap(const RECT &box, const Triangle &t) {
  const double bx[4] = {1.0 * box.left, 1.0 * box.right, 1.0 * box.right, 1.0 * box.left};
  const double by[4] = {1.0 * box.top, 1.0 * box.top, 1.0 * box.bottom, 1.0 * box.bottom};
  double axes[5][2] = {{1, 0}, {0, 1}};
  for (int k = 0; k < 3; ++k) axes[k + 2][0] = t.y[(k + 1) % 3] - t.y[k], axes[k + 2][1] = t.x[k] - t.x[(k + 1) % 3];
  for (const auto &a : axes) {
    double loB = 1e300, hiB = -1e300, loT = 1e300, hiT = -1e300;
    for (int k = 0; k < 4; ++k)
      loB = std::min(loB, bx[k] * a[0] + by[k] * a[1]), hiB = std::max(hiB, bx[k] * a[0] + by[k] * a[1]);
    for (int k = 0; k < 3; ++k)
      loT = std::min(loT, t.x[k] * a[0] + t.y[k] * a[1]), hiT = std::max(hiT, t.x[k] * a[0] + t.y[k] * a[1]);
    if (hiB < loT || hiT < loB) return false;
  }
  return true;
}

bool Inside(const RECT &box, const RECT &room) {
  return box.left >= room.left && box.right <= room.right && box.top >= room.top && box.bottom <= room.bottom;
}

RECT Moved(const RECT &box, int left, int top) {
  return RECT{left, top, left + box.right - box.left, top + box.bottom - box.top};
}

}  // namespace

void kv_KeepLegendOffTriangle(const PlotDocument &doc, const RECT &room, int labelRoom, LegendLayout &layout) {
  RECT &box = layout.Box;
  const Triangle labelled = Grown(doc, labelRoom);
  if (doc.NumLegendEntries <= 0 || !Overlap(box, labelled)) return;
  const int width = box.right - box.left, apex = static_cast<int>((doc.PlotRect[0] + doc.PlotRect[2]) / 2);
  const bool leftFirst = (box.left + box.right) / 2 < apex;
  const int tops[2] = {box.top, static_cast<int>(doc.PlotRect[3])};
  for (const int top : tops)
    for (const bool left : {leftFirst, !leftFirst}) {
      // From the box's own place outwards, a unit at a time, while the box stays inside the room.
      const int step = left ? -1 : 1;
      for (int x = box.left; left ? x >= room.left : x + width <= room.right; x += step) {
        const RECT moved = Moved(box, x, top);
        if (!Overlap(moved, labelled) && Inside(moved, room)) {
          box = moved;
          return;
        }
      }
    }
}

}  // namespace kv_xyplot
