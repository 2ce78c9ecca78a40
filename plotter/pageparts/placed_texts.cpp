#include "pageparts/placed_texts.h"

#include <algorithm>
#include <cmath>

#include "support/device_coordinates.h"

inline namespace kv_pageparts {

namespace {

constexpr double kRadiansPerTenth = 3.14159265358979323846 / 1800;

// The extent of the quad's corners along the direction (ax, ay).
void Span(const TextQuad &q, double ax, double ay, double &low, double &high) {
  low = high = q.corner[0].x * ax + q.corner[0].y * ay;
  for (const POINT &p : q.corner) {
    const double v = p.x * ax + p.y * ay;
    low = std::min(low, v), high = std::max(high, v);
  }
}

// Whether one of a's edge normals parts the two quads by gap or more.
bool Parted(const TextQuad &a, const TextQuad &b, double gap) {
  for (int k = 0; k < 4; ++k) {
    const POINT &p = a.corner[k], &q = a.corner[(k + 1) % 4];
    const double nx = -static_cast<double>(q.y - p.y), ny = static_cast<double>(q.x - p.x), length = std::hypot(nx, ny);
    if (length == 0) continue;
    double aLow, aHigh, bLow, bHigh;
    Span(a, nx / length, ny / length, aLow, aHigh);
    Span(b, nx / length, ny / length, bLow, bHigh);
    if (aHigh + gap <= bLow || bHigh + gap <= aLow) return true;
  }
  return false;
}

}  // namespace

TextQuad kv_BoxQuad(const RECT &box) {
  return TextQuad{{{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}}};
}

TextQuad kv_TurnedRunQuad(POINT anchor, SIZE size, int escapement) {
  const double phi = escapement * kRadiansPerTenth;
  const double ux = std::cos(phi), uy = -std::sin(phi);  // along the line, y down
  const double vx = -uy, vy = ux;                        // from the letters' tops to their feet
  const double half = size.cx / 2.0, across = size.cy;
  const auto at = [&](double along, double down) {
    return POINT{kv_ClampedPlotCoordinate(anchor.x + along * ux + down * vx),
                 kv_ClampedPlotCoordinate(anchor.y + along * uy + down * vy)};
  };
  return TextQuad{{at(-half, 0), at(half, 0), at(half, across), at(-half, across)}};
}

bool kv_QuadsMeet(const TextQuad &a, const TextQuad &b, double gap) { return !Parted(a, b, gap) && !Parted(b, a, gap); }

}  // namespace kv_pageparts
