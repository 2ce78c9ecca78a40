/*
 * Sizes and clears the cell arrays behind the shaded view's depth buffer, and trims line segments
 * to a data Z range. Trimming moves the pixel position and the depth along with Z, so a cut
 * segment can go on to the depth-testing line rasteriser.
 */
#include "meshview/mesh_pixels.h"
#include "support/device_coordinates.h"

#include <new>

inline namespace kv_meshview {

bool MeshPixels::make(int right, int bottom, bool withIntensity, int cellSide) {
  if (right < 0 || bottom < 0 || cellSide < 1) return false;
  // The last column is inclusive: right = 9 with cells of 4 pixels needs 9 / 4 + 1 = 3 columns.
  const int across = right / cellSide + 1, down = bottom / cellSide + 1;
  const size_t count = static_cast<size_t>(across) * static_cast<size_t>(down);
  try {
    depth.assign(count, static_cast<double>(-1.0e38f));
    owner.assign(count, 0);
    color.assign(count, -1);
    if (withIntensity) intensity.assign(count, 0.0);
  } catch (const std::bad_alloc &) {
    depth = {}, owner = {}, color = {}, intensity = {};
    return false;
  }
  R = right, B = bottom, cell = cellSide, columns = across, rows = down;
  return true;
}

namespace {

// Moves end p of p..q to where Z equals `bound` (each product divided afterwards, so that whole results stay whole).
void MoveTo(DepthPoint &p, const DepthPoint &q, double bound) {
  const double rise = bound - q.Z, span = p.Z - q.Z;
  p.X = kv_TruncatedPlotCoordinate(rise * (p.X - q.X) / span + q.X);
  p.Y = kv_TruncatedPlotCoordinate(rise * (p.Y - q.Y) / span + q.Y);
  p.d = q.d + rise * (p.d - q.d) / span;
  p.Z = bound;
}

}  // namespace

bool kv_ClipSegmentToZRange(DepthPoint &a, DepthPoint &b, double zmin, double zmax) {
  for (DepthPoint *p : {&a, &b}) {
    DepthPoint &q = p == &a ? b : a;
    if (p->Z > zmax) {
      // Two ends at one Z would make the span zero in MoveTo. A sloping segment wholly beyond a
      // limit has its first end moved onto that limit, and the second end then follows to the same
      // point.
      if (p->Z == q.Z) return false;
      MoveTo(*p, q, zmax);
    }
    if (p->Z < zmin) {
      if (p->Z == q.Z) return false;
      MoveTo(*p, q, zmin);
    }
  }
  return true;
}

}  // namespace kv_meshview
