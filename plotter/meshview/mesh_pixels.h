// The per-pixel arrays of the shaded mesh view over device columns 0..R and rows 0..B, and the two rasterisers
// that offer pixels to a rule: the scan conversion of a device-space triangle and a depth-interpolating line.
#ifndef KORVEX_MESHVIEW_MESH_PIXELS_H
#define KORVEX_MESHVIEW_MESH_PIXELS_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "meshview/mesh_view.h"

inline namespace kv_meshview {

constexpr int32_t kPaletteWord = 0x01000000;  // a colour word naming entry k of the contour palette: this + k

// One entry per cell of cell x cell device pixels (one pixel but on metafiles, kv_PixelCell).
struct MeshPixels {
  int R = -1, B = -1;  // last device column and row
  int cell = 1;
  int columns = 0, rows = 0;  // cells
  std::vector<double> depth;
  std::vector<int32_t> owner;
  std::vector<int32_t> color;     // -1 nothing drawn
  std::vector<double> intensity;  // interpolated lighting only

  // Allocates and clears the arrays for columns 0..right and rows 0..bottom; false when the memory cannot be had.
  bool make(int right, int bottom, bool withIntensity, int cellSide = 1);
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x <= R && y <= B; }
  // The entry of the cell that holds device pixel (x, y).
  size_t at(int x, int y) const {
    if (cell != 1) x /= cell, y /= cell;
    return static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x);
  }
};

// The first multiple of step at or after v (v >= 0).
inline int kv_NextMultiple(int v, int step) { return (v + step - 1) / step * step; }

// Scan-converts a triangle row by row and offers each covered pixel (x, row) with its depth and, when `values` is
// set, the value interpolated from the triangle's ValuePlane (`corner` when that plane is degenerate); `mapValue`
// turns an interpolated value into what is offered. Rows and columns beyond 0..rowLimit / 0..columnLimit are not
// offered (the pixel rules would drop them), and of the others only those that are multiples of step.
template <class Rule, class Map>
void kv_FillScreenTriangle(const ScreenTriangle &t, int columnLimit, int rowLimit, int step, bool values, double corner,
                           Map mapValue, Rule rule) {
  const int first = kv_NextMultiple(std::max(0, kv_Nearest(t.DeviceYMin)), step);
  const int last = std::min(rowLimit, kv_Nearest(t.DeviceYMax));
  const double *n = t.Normal, *vp = t.ValuePlane;
  auto depthAt = [&](double x, double r) {
    return n[2] == 0 ? t.Depth[0] : (t.PlaneConstant - n[0] * x - n[1] * r) / n[2];
  };
  auto valueAt = [&](double x, double r) { return vp[2] == 0 ? corner : (vp[3] - vp[0] * x - vp[1] * r) / vp[2]; };
  for (int r = first; r <= last; r += step) {
    double left = std::max({t.DeviceX[0], t.DeviceX[1], t.DeviceX[2]});
    double right = std::min({t.DeviceX[0], t.DeviceX[1], t.DeviceX[2]});
    for (int e = 0; e < 3; ++e) {
      const double xa = t.DeviceX[e], ya = t.DeviceY[e], xb = t.DeviceX[(e + 1) % 3], yb = t.DeviceY[(e + 1) % 3];
      if ((r < ya && r < yb) || (r > ya && r > yb)) continue;
      if (ya != yb) {
        const double x = xa + (xb - xa) * (r - ya) / (yb - ya);
        left = std::min(left, x), right = std::max(right, x);
      } else {
        left = std::min({left, xa, xb}), right = std::max({right, xa, xb});
      }
    }
    const int xl = kv_Nearest(left), xr = kv_Nearest(right);
    const double zL = depthAt(left, r), vL = values ? valueAt(left, r) : 0;
    if (xl == xr) {
      if (xl >= 0 && xl <= columnLimit && xl % step == 0) rule(xl, r, zL, values ? mapValue(vL) : 0.0);
      continue;
    }
    if (xl > xr) continue;
    const double zR = depthAt(right, r), vR = values ? valueAt(right, r) : 0;
    const double width = right - left;
    for (int x = kv_NextMultiple(std::max(0, xl), step), end = std::min(columnLimit, xr); x <= end; x += step) {
      const double f = (x - left) / width;
      rule(x, r, zL + f * (zR - zL), values ? mapValue(vL + f * (vR - vL)) : 0.0);
    }
  }
}

// An end of a line in device space: integer pixel, depth and data Z.
struct DepthPoint {
  int X, Y;
  double d, Z;
};

// Bresenham from a to b offering every pixel with its interpolated depth and Z; nothing when a and b coincide.
template <class Rule>
void kv_RasterizeDepthLine(const DepthPoint &a, const DepthPoint &b, Rule rule) {
  const int dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
  if (dx + dy == 0) return;
  const int sx = b.X < a.X ? -1 : 1, sy = b.Y < a.Y ? -1 : 1;
  int x = a.X, y = a.Y;
  rule(x, y, a.d, a.Z);
  if (dx < dy) {
    int e = 2 * dx - dy;
    while (y != b.Y) {
      y += sy;
      if (e < 0) {
        e += 2 * dx;
      } else {
        x += sx;
        e += 2 * dx - 2 * dy;
      }
      const double run = y - a.Y, span = b.Y - a.Y;
      rule(x, y, a.d + run * (b.d - a.d) / span, a.Z + run * (b.Z - a.Z) / span);
    }
  } else {
    int e = 2 * dy - dx;
    while (x != b.X) {
      x += sx;
      if (e < 0) {
        e += 2 * dy;
      } else {
        y += sy;
        e += 2 * dy - 2 * dx;
      }
      const double run = x - a.X, span = b.X - a.X;
      rule(x, y, a.d + run * (b.d - a.d) / span, a.Z + run * (b.Z - a.Z) / span);
    }
  }
}

// Moves the ends of a segment so that their Z lies in zmin..zmax; false when the segment lies at one Z outside it.
bool kv_ClipSegmentToZRange(DepthPoint &a, DepthPoint &b, double zmin, double zmax);

}  // namespace kv_meshview

#endif
