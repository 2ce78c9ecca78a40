// Helpers of the branches for point data (kinds 4, 7, 8, 9): the extents box of points, the flush of their
// coordinates and the surface area of their mesh.
#ifndef KORVEX_SURFACE4D_POINT_HELPERS_H
#define KORVEX_SURFACE4D_POINT_HELPERS_H

#include <algorithm>

#include "documents/plot_document.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"

inline namespace kv_surface4d {

// The smallest and largest X, Y, Z and amplitude of some points.
struct Box {
  double low[4] = {0, 0, 0, 0};
  double high[4] = {0, 0, 0, 0};
  bool empty = true;

  void Widen(const double *row, int dims = 3) {
    for (int d = 0; d < dims; ++d) {
      low[d] = empty ? row[d] : std::min(low[d], row[d]);
      high[d] = empty ? row[d] : std::max(high[d], row[d]);
    }
    empty = false;
  }
  void Join(const Box &other, int dims = 3) {
    if (other.empty) return;
    Widen(other.low, dims);
    Widen(other.high, dims);
  }
  // CurveXMin..CurveZMax of entry e (zeros for an empty box).
  void Store(PlotDocument &doc, int e) const {
    doc.CurveXMin[e] = low[0];
    doc.CurveXMax[e] = high[0];
    doc.CurveYMin[e] = low[1];
    doc.CurveYMax[e] = high[1];
    doc.CurveZMin[e] = low[2];
    doc.CurveZMax[e] = high[2];
  }
};

// The tiny-value flush of X, Y and Z of the first `count` rows (never the amplitude).
inline void kv_FlushCoordinates(const PointRows &rows, long long count) {
  for (long long k = 0; k < count; ++k) {
    double *row = rows.Row(k);
    kv_FlushTiny(row[0]);
    kv_FlushTiny(row[1]);
    kv_FlushTiny(row[2]);
  }
}

// A row takes part when its first `dims` values are finite.
inline bool kv_UsableRow(const double *row, int dims) {
  for (int d = 0; d < dims; ++d)
    if (!kv_Usable(row[d])) return false;
  return true;
}

// Equal extents are widened by 1 on each side.
inline void kv_WidenEqual(double &low, double &high) {
  if (low == high) {
    low -= 1;
    high += 1;
  }
}

// The box of the usable rows (their first `dims` values finite) among the first `count`, and how many there are.
Box kv_MeasureRows(const PointRows &rows, long long count, int dims, long long &usable);

// Mean, root mean square and standard deviation of one column over the usable rows (guarded sums; 0 for none).
struct ColumnStatistics {
  double mean = 0, rms = 0, stddev = 0;
};
ColumnStatistics kv_ColumnStatistics(const PointRows &rows, long long count, int dims, int column);

// The area of the document's triangles over the first `nodes` rows (X, Y, Z); triangles naming a node outside
// the rows or with an unusable node are left out.
double kv_MeshArea(const PlotDocument &doc, const PointRows &rows, long long nodes);

}  // namespace kv_surface4d

#endif
