/*
 * Looks up Z at a point by bilinear interpolation in a grid or on the plane of a mesh triangle.
 * For a mesh, the search returns a 1-based triangle number, and the Z lookup then fetches that
 * triangle's corners again and solves its plane. Failures are reported as 0, and z is written just
 * before a return of 1, so a caller's value survives a miss.
 */
#include "contour/z_at_point.h"

#include <algorithm>
#include <cmath>

#include "documents/block_records.h"
#include "documents/document_table.h"
#include "scattered/mesh_edit.h"

inline namespace kv_contour {

namespace {

// Twice the signed area of the triangle p, a, b: positive when p lies left of the direction a to
// b, 0 on the line. For a = (0, 0), b = (1, 0), p = (0.5, 0.5) it is 0.25 + 0.25 = 0.5.
double SideOfEdge(double px, double py, double ax, double ay, double bx, double by) {
  return (ax - px) * (by - py) - (bx - px) * (ay - py);
}

// Corner c (0..2) of triangle t as x, y, z; false when the triangle names a node the document does not have.
bool Corners(const PlotDocument &doc, const MeshTriangle &t, const double *(&corner)[3]) {
  const size_t k = kv_ValuesPerNode(doc.DocumentKind);
  for (int c = 0; c < 3; ++c) {
    const int node = t.Node[c];
    if (node < 1 || node > doc.NumNodes) return false;
    // The corners point into PointData and are not copies, so they hold only as long as that array
    // stays in place.
    corner[c] = doc.PointData + static_cast<size_t>(node - 1) * k;
  }
  return true;
}

int32_t GridZ(const PlotDocument &doc, double x, double y, double &z) {
  if (doc.GridData == nullptr || doc.GridNx < 1 || doc.GridNy < 1) return 0;
  const double dx = (doc.GridXMax - doc.GridXMin) / doc.GridNx;
  const double dy = (doc.GridYMax - doc.GridYMin) / doc.GridNy;
  const double fi = doc.GridNx * (x - doc.GridXMin) / (doc.GridXMax - doc.GridXMin);
  const double fj = doc.GridNy * (y - doc.GridYMin) / (doc.GridYMax - doc.GridYMin);
  // A grid of zero width divides by zero above and gives an infinity or NaN. The 1e9 bound keeps
  // the casts to long within 32 bits.
  if (!std::isfinite(fi) || !std::isfinite(fj) || std::fabs(fi) > 1e9 || std::fabs(fj) > 1e9) return 0;
  // Truncation goes toward zero, so fi = -0.5 still gives column 1 and is extrapolated with tx =
  // -0.5, while fi = -1.5 gives column 0 and is refused.
  const long i0 = static_cast<long>(std::trunc(fi)) + 1;
  const long j0 = static_cast<long>(std::trunc(fj)) + 1;
  if (i0 < 1 || i0 > doc.GridNx + 1 || j0 < 1 || j0 > doc.GridNy + 1) return 0;
  // On the last node there is no next one. Using the same node twice makes the difference 0, so tx
  // has no effect and no value past the array is read.
  const long i1 = std::min<long>(i0 + 1, doc.GridNx + 1);
  const long j1 = std::min<long>(j0 + 1, doc.GridNy + 1);
  const long columns = doc.GridNx + 1;
  auto Z = [&](long i, long j) { return doc.GridData[(j - 1) * columns + (i - 1)]; };
  const double tx = ((x - doc.GridXMin) - (i0 - 1) * dx) / dx;
  const double ty = ((y - doc.GridYMin) - (j0 - 1) * dy) / dy;
  // Interpolates along x in both rows first, then between the two results along y.
  const double z0 = Z(i0, j0) + (Z(i1, j0) - Z(i0, j0)) * tx;
  const double z1 = Z(i0, j1) + (Z(i1, j1) - Z(i0, j1)) * tx;
  z = z0 + (z1 - z0) * ty;
  return 1;
}

}  // namespace

int32_t kv_FindTriangleAt(int document, double x, double y) {
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || !kv_KindTraits(doc->DocumentKind).triangulated || doc->TriangleData == nullptr ||
      doc->PointData == nullptr)
    return 0;
  for (int t = 1; t <= doc->NumTriangles; ++t) {
    const double *c[3];
    if (!Corners(*doc, doc->TriangleData[t - 1], c)) continue;
    // The box test avoids most of the edge arithmetic. It also bounds a triangle whose corners lie
    // on one line, where the three side tests are all 0 along the whole line.
    if (x < std::min({c[0][0], c[1][0], c[2][0]}) || x > std::max({c[0][0], c[1][0], c[2][0]})) continue;
    if (y < std::min({c[0][1], c[1][1], c[2][1]}) || y > std::max({c[0][1], c[1][1], c[2][1]})) continue;
    // A side value of 0 counts as inside, so a point on a shared edge goes to the triangle with
    // the lower number.
    if (SideOfEdge(x, y, c[0][0], c[0][1], c[1][0], c[1][1]) < 0) continue;
    if (SideOfEdge(x, y, c[1][0], c[1][1], c[2][0], c[2][1]) >= 0 &&
        SideOfEdge(x, y, c[2][0], c[2][1], c[0][0], c[0][1]) >= 0)
      return t;
  }
  return 0;
}

int32_t kv_ZAtXY(int document, double x, double y, double &z) {
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return 0;
  if (doc->DocumentKind == kKindGrid) return GridZ(*doc, x, y, z);
  if (doc->DocumentKind != kKindScattered) return 0;
  const int t = kv_FindTriangleAt(document, x, y);
  if (t == 0) return 0;
  const MeshTriangle &triangle = doc->TriangleData[t - 1];
  const double *c[3];
  if (!Corners(*doc, triangle, c)) return 0;
  auto squared = [](const double *a, double bx, double by) {
    return (a[0] - bx) * (a[0] - bx) + (a[1] - by) * (a[1] - by);
  };
  // The squared length of the shortest side. The factor 1e-8 on squares means a distance below
  // 1/10000 of that side counts as being on the corner.
  const double e =
      std::min({squared(c[1], c[0][0], c[0][1]), squared(c[2], c[1][0], c[1][1]), squared(c[0], c[2][0], c[2][1])});
  for (const double *corner : c)
    if (squared(corner, x, y) < 1e-8 * e) {
      z = corner[2];
      return 1;
    }
  double normal[3], d = 0;
  kv_GetTrianglePlane(document, triangle, normal, d);
  // The plane is normal . p = d. With no Z part in the normal it stands upright and has no single
  // Z at (x, y).
  if (normal[2] == 0) return 0;
  z = (d - normal[0] * x - normal[1] * y) / normal[2];
  return 1;
}

}  // namespace kv_contour
