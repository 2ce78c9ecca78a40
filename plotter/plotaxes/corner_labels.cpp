#include "plotaxes/corner_labels.h"

#include <algorithm>
#include <cmath>

inline namespace kv_plotaxes {

namespace {

struct Corners {
  double x[4], y[4];
};

// The four corners of the label's box, turned about its anchor as the font turns the text (device y grows down).
Corners BoxOf(const TurnedLabel &l) {
  const double angle = l.turn * 3.14159265358979 / 1800;
  const double ux = std::cos(angle), uy = -std::sin(angle);   // along the baseline
  const double vx = -std::sin(angle), vy = -std::cos(angle);  // from the bottom of the text to its top
  const double w = l.size.cx, h = l.size.cy;
  const double along = l.hAlign == 2 ? -w : l.hAlign == 6 ? -w / 2 : 0;
  const double across = l.vAlign == 8 ? h : 0;  // top-aligned text hangs below its anchor
  const double ox = l.anchor.x + along * ux + across * vx, oy = l.anchor.y + along * uy + across * vy;
  return Corners{{ox, ox + w * ux, ox + w * ux - h * vx, ox - h * vx},
                 {oy, oy + w * uy, oy + w * uy - h * vy, oy - h * vy}};
}

// Whether the projections of both boxes on the axis (ax, ay) stand at least `gap` apart.
bool ApartOn(const Corners &a, const Corners &b, double ax, double ay, double gap) {
  const double length = std::hypot(ax, ay);
  if (length == 0) return false;
  double loA = 1e300, hiA = -1e300, loB = 1e300, hiB = -1e300;
  for (int k = 0; k < 4; ++k) {
    const double pa = (a.x[k] * ax + a.y[k] * ay) / length, pb = (b.x[k] * ax + b.y[k] * ay) / length;
    loA = std::min(loA, pa), hiA = std::max(hiA, pa), loB = std::min(loB, pb), hiB = std::max(hiB, pb);
  }
  return loB - hiA >= gap || loA - hiB >= gap;
}

}  // namespace

bool kv_LabelsCrowd(const TurnedLabel &a, const TurnedLabel &b, int gap) {
  const Corners ca = BoxOf(a), cb = BoxOf(b);
  // Two rectangles stand apart when the edge directions of one of them separate them.
  for (const Corners *c : {&ca, &cb})
    for (int k = 0; k < 2; ++k)
      if (ApartOn(ca, cb, c->y[k] - c->y[k + 1], c->x[k + 1] - c->x[k], gap)) return false;
  return true;
}

void kv_MoveLabelClear(const TurnedLabel &fixed, TurnedLabel &movable, POINT direction, int gap, int reach) {
  const double length = std::hypot(direction.x, direction.y);
  if (length == 0) return;
  const POINT start = movable.anchor;
  for (int step = 1; step <= reach && kv_LabelsCrowd(fixed, movable, gap); ++step)
    movable.anchor = POINT{start.x + static_cast<LONG>(std::lround(step * direction.x / length)),
                           start.y + static_cast<LONG>(std::lround(step * direction.y / length))};
}

}  // namespace kv_plotaxes
