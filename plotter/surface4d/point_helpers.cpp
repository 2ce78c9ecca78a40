/*
 * Measures point rows: the box of the rows that take part, the statistics of one column, and the
 * area of the triangles laid over them. Each function tests the rows again with kv_UsableRow, so a
 * box and its statistics cover the same rows only when both get the same count and dims.
 */
#include "surface4d/point_helpers.h"

inline namespace kv_surface4d {

double kv_MeshArea(const PlotDocument &doc, const PointRows &rows, long long nodes) {
  double area = 0;
  int triangles = kv_TriangleCount(doc);
  for (int t = 0; t < triangles; ++t) {
    const MeshTriangle &tri = doc.TriangleData[t];
    const double *corner[3];
    bool usable = true;
    for (int k = 0; k < 3 && usable; ++k) {
      long long node = tri.Node[k];
      // Nodes are numbered from 1, so node 3 is row 2, and the range test has to come before the
      // row is read. Only X, Y and Z are tested: an infinite amplitude does not drop a triangle.
      usable = node >= 1 && node <= nodes && kv_UsableRow(rows.Row(node - 1), 3);
      if (usable) corner[k] = rows.Row(node - 1);
    }
    if (usable) area += kv_TriangleArea(corner[0], corner[1], corner[2]);
  }
  return area;
}

Box kv_MeasureRows(const PointRows &rows, long long count, int dims, long long &usable) {
  Box box;
  usable = 0;
  for (long long k = 0; k < count; ++k) {
    if (!kv_UsableRow(rows.Row(k), dims)) continue;
    box.Widen(rows.Row(k), dims);
    ++usable;
  }
  return box;
}

ColumnStatistics kv_ColumnStatistics(const PointRows &rows, long long count, int dims, int column) {
  ColumnStatistics result;
  double sum = 0;
  long long n = 0;
  GuardedSquares squares;
  for (long long k = 0; k < count; ++k) {
    const double *row = rows.Row(k);
    if (!kv_UsableRow(row, dims)) continue;
    sum += row[column];
    squares.Add(row[column]);
    ++n;
  }
  if (n == 0) return result;
  result.mean = sum / n;
  result.rms = squares.Root(static_cast<double>(n), kStdDevOverflow);
  // The deviations need the finished mean, hence a second pass. Values 1, 2, 3 give sqrt(2 / 2) =
  // 1.
  if (n > 1) {
    GuardedSquares deviations;
    for (long long k = 0; k < count; ++k)
      if (kv_UsableRow(rows.Row(k), dims)) deviations.AddDeviation(rows.Row(k)[column] - result.mean);
    result.stddev = deviations.Root(static_cast<double>(n - 1), kStdDevOverflow);
  }
  return result;
}

}  // namespace kv_surface4d
