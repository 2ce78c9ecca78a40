// Shaded bands: the band of a value and the scan-line fill of a triangle whose pixels take the band of the value
// interpolated across it.
#ifndef KORVEX_CONTOURPLOT_BAND_FILL_H
#define KORVEX_CONTOURPLOT_BAND_FILL_H

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "contourplot/contour_context.h"
#include "view3d/level_index.h"

inline namespace kv_contourplot {

// The fractional band index of a value: by the level interval, or among the custom levels.
inline double kv_BandIndex(const ContourContext &c, double w) {
  if (c.doc.CustomLevels != 0) return kv_LevelIndexOfValue(c.doc, w);
  const double f = (w - c.levelLow) / c.contourInterval;
  return std::isnan(f) ? 0 : std::clamp(f, -32768.0, 32767.0);
}
// The palette index of a fractional band index, limited to the palette; 0 for NaN.
inline int kv_BandOf(const ContourContext &c, double f) {
  const int last = c.numPaletteColors - 1;
  if (!(f >= 1) || last <= 0) return 0;
  return f >= last ? last : static_cast<int>(f);
}

// The palette band of a colour value.
inline int kv_BandOfValue(const ContourContext &c, double w) {
  return c.doc.CustomLevels != 0 ? c.levelBands.Band(w) : kv_BandOf(c, kv_BandIndex(c, w));
}

// The plot's top and bottom device rows, between which the bands are painted.
inline int kv_BandTopRow(const ContourContext &c) { return c.yDirection < 0 ? c.yMinPx : c.yMaxPx; }
inline int kv_BandBottomRow(const ContourContext &c) { return c.yDirection < 0 ? c.yMaxPx : c.yMinPx; }

// Paints length pixels of row y from x on in the colour of a band (one pixel as SetPixel does, a longer run in
// one stroke), under the target's clip region.
void kv_PaintBandRun(const ContourContext &c, int x, int y, int length, int band);
// Deletes the band brushes.
void kv_ReleaseBandBrushes(const ContourContext &c);

// Band pixels gathered by device row and painted in runs of one band when the walk leaves their row, when too
// many are held, or at the end; the pixel painted last wins, as when each is painted at once. Pixels outside the
// columns left..right or the rows top..bottom are painted at once. While it lives the triangle fill paints into it.
class BandRows {
 public:
  BandRows(ContourContext &c, int left, int right, int top, int bottom);
  ~BandRows();
  BandRows(const BandRows &) = delete;
  BandRows &operator=(const BandRows &) = delete;

  // Pixels x..x + length - 1 of row y in the band.
  void paint(int x, int y, int length, int band);
  // Paints and forgets the rows before y in the walk's direction (+1 down the device, -1 up).
  void leave(int y, int direction) { flush(false, y, direction); }

 private:
  // Paints and forgets every row (all) or those before y in the direction.
  void flush(bool all, int y, int direction);

  ContourContext &c_;
  const int left_, right_, top_, bottom_;
  std::vector<std::vector<int>> rows_;   // [y - top]: the band of each column, -1 none; empty when not held
  std::vector<int> held_;                // the device rows held
  std::vector<std::vector<int>> spare_;  // storage of rows painted, for the next rows
};

// A vertex of a shaded triangle: device point, window value z and colour value w.
struct ShadedVertex {
  int x, y;
  double z, w;
};

// The device x where the edge from a to b (a.y != b.y) crosses row y.
inline int kv_EdgeX(const ShadedVertex &a, const ShadedVertex &b, int y) {
  return a.x +
         kv_ClampedPlotCoordinate(static_cast<double>(static_cast<long long>(b.x - a.x) * (y - a.y)) / (b.y - a.y));
}

// Whether the triangle lies within one pixel each way: then only the pixel of v1 is painted.
inline bool kv_TinyTriangle(const ShadedVertex &v1, const ShadedVertex &v2, const ShadedVertex &v3) {
  return std::abs(v2.x - v1.x) <= 1 && std::abs(v3.x - v1.x) <= 1 && std::abs(v3.x - v2.x) <= 1 &&
         std::abs(v2.y - v1.y) <= 1 && std::abs(v3.y - v1.y) <= 1 && std::abs(v3.y - v2.y) <= 1;
}

// Fills the triangle (y ascending from v1 to v3) pixel by pixel in the bands of w, painting only where the
// interpolated z lies in the displayed Z window. A triangle within one pixel paints the pixel of v1, inside the
// window only when windowTiny.
void kv_FillShadedTriangle(const ContourContext &c, const ShadedVertex &v1, const ShadedVertex &v2,
                           const ShadedVertex &v3, bool windowTiny = false);

// The pixels kv_FillShadedTriangle paints when all of them lie inside the Z window, rows unlimited: cover(y, x,
// length) for each row's span, which reaches from the lesser edge to one past the greater, or is the one pixel where
// the edges meet.
template <class Cover>
void kv_TriangleCover(const ShadedVertex &v1, const ShadedVertex &v2, const ShadedVertex &v3, Cover cover) {
  if (v1.y == v2.y && v2.y == v3.y) return;
  if (kv_TinyTriangle(v1, v2, v3)) return cover(v1.y, v1.x, 1);
  auto span = [&](int y, int a, int b) { a == b ? cover(y, a, 1) : cover(y, std::min(a, b), std::abs(b - a) + 2); };
  for (int y = v1.y; y <= v2.y; ++y) span(y, v1.y == v2.y ? v2.x : kv_EdgeX(v1, v2, y), kv_EdgeX(v1, v3, y));
  for (int y = v2.y + 1; y <= v3.y; ++y) span(y, kv_EdgeX(v1, v3, y), kv_EdgeX(v2, v3, y));
}

}  // namespace kv_contourplot

#endif
