#include "surface4d/point_helpers.h"

double kv_MeshArea(const PlotDocument &doc, const PointRows &rows, long long nodes) {
  double area = 0;
  int triangles = kv_TriangleCount(doc);
  for (int t = 0; t < triangles; ++t) {
    const MeshTriangle &tri = doc.TriangleData[t];
    const double *corner[3];
    bool usable = true;
    for (int k = 0; k < 3 && usable; ++k) {
      long long node = tri.Node[k];
      usable = node >= 1 && node <= nodes && kv_UsableRow(rows.Row(node - 1), 3);
      if (usable) corner[k] = rows.Row(node - 1);
    }
    if (usable) area += kv_TriangleArea(corner[0], corner[1], corner[2]);
  }
  return area;
}
