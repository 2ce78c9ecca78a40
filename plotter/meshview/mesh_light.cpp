/*
 * Computes how brightly each mesh triangle is lit and builds the walls that drop from unpaired
 * mesh edges to the box floor. The light direction comes first, as it also sizes the arrays;
 * triangle intensities follow one by one, and the finishing step runs once all of them are in,
 * since it divides by the largest. The walls need the boundary edges found beforehand. When memory
 * runs short the view loses lighting detail or walls instead of failing.
 */
#include "meshview/mesh_light.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "view3d/projection.h"

inline namespace kv_meshview {

namespace {

// Packs a directed edge into one sortable number, start node in the upper half: 2->5 gives
// 0x0000000200000005, which differs from 5->2. Casting through uint32_t keeps a negative node
// number from spreading its sign into the other half.
uint64_t EdgeKey(int32_t a, int32_t b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

bool InBox(const MeshView &v, const MeshTriangle &t) {
  const PlotDocument &d = v.page.doc;
  for (int32_t n : t.Node) {
    if (n < 1 || n > d.NumNodes) return false;
    const double *p = v.node(n);
    // The limits are inclusive and exact, without the tolerance kv_MakeScreenTriangles can apply.
    // The negated form also rejects a NaN coordinate.
    if (!(p[0] >= d.Settled.ExtentXLow && p[0] <= d.Settled.ExtentXHigh && p[1] >= d.Settled.ExtentYLow[1] &&
          p[1] <= d.Settled.ExtentYHigh[1]))
      return false;
  }
  return true;
}

// The height is passed apart from the node so that the same X and Y can be projected at the mesh
// surface or at the box floor.
void Corner(const MeshView &v, int node, double z, ScreenTriangle &t, int c) {
  const Page3D &page = v.page;
  const double *p = v.node(node);
  double q[3];
  kv_Project3D(page.view, page.fx * p[0], page.fy * p[1], page.fz * z, q);
  v.toDevice(q, t.DeviceX[c], t.DeviceY[c]);
  t.Depth[c] = q[2];
}

}  // namespace

void kv_SetLightDirection(MeshView &v) {
  const PlotDocument &d = v.page.doc;
  const double a = d.Azimuth * M_PI / 180, e = d.Elevation * M_PI / 180;
  // Elevation 90 gives (0, 0, 1), and azimuth 0 with elevation 0 gives (-1, 0, 0).
  const double l[3] = {-std::cos(a) * std::cos(e), -std::sin(a) * std::cos(e), std::sin(e)};
  const double length = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
  for (int k = 0; k < 3; ++k) v.light[k] = l[k] / length;
  try {
    v.intensity.assign(static_cast<size_t>(d.NumTriangles), 0.0);
    if (v.lighting == 2) v.intensityPlane.assign(static_cast<size_t>(d.NumTriangles) * 4, 0.0);
  } catch (const std::bad_alloc &) {
    v.intensity = {}, v.intensityPlane = {};
    // Later steps index these arrays whenever lighting is on, so it must go off together with
    // them.
    v.lighting = 0;
  }
}

void kv_TriangleIntensity(MeshView &v, int m) {
  const Page3D &page = v.page;
  const PlotDocument &d = page.doc;
  const MeshTriangle &t = d.TriangleData[m - 1];
  const double *p1 = v.node(t.Node[0]), *p2 = v.node(t.Node[1]), *p3 = v.node(t.Node[2]);
  const double a[3] = {page.fx * (p1[0] - p2[0]), page.fy * (p1[1] - p2[1]), page.fz * (p1[2] - p2[2])};
  const double b[3] = {page.fx * (p3[0] - p2[0]), page.fy * (p3[1] - p2[1]), page.fz * (p3[2] - p2[2])};
  double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // A triangle without area has no normal; zeros leave it with the ambient part alone.
  for (double &c : n) c = length > 0 ? c / length : 0;
  // The absolute value makes the result independent of the triangle's winding. With LightingLevel
  // 0.3 and a product of 0.5 the intensity becomes 0.3 + 0.7 * 0.5 = 0.65.
  double i = std::clamp(std::fabs(n[0] * v.light[0] + n[1] * v.light[1] + n[2] * v.light[2]), 0.0, 1.0);
  i = d.LightingLevel + (1 - d.LightingLevel) * i;
  v.intensity[static_cast<size_t>(m - 1)] = i;
  v.intensityMax = std::max(v.intensityMax, i);
}

void kv_FinishIntensities(MeshView &v) {
  const PlotDocument &d = v.page.doc;
  // With a maximum of 0.8 an intensity of 0.4 becomes 0.5. The zero case is kept apart because it
  // would divide by zero.
  if (v.intensityMax == 0)
    std::fill(v.intensity.begin(), v.intensity.end(), 1.0);
  else if (v.intensityMax < 1)
    for (double &i : v.intensity) i = std::clamp(i / v.intensityMax, 0.0, 1.0);
  if (v.lighting != 2) return;
  std::vector<double> sum, count;
  try {
    sum.assign(static_cast<size_t>(d.NumNodes) + 1, 0.0);
    count.assign(sum.size(), 0.0);
  } catch (const std::bad_alloc &) {
    // The normalised triangle intensities are already complete here, so lighting can fall back to
    // one value per triangle.
    v.lighting = 1;
    return;
  }
  for (int m = 1; m <= d.NumTriangles; ++m)
    for (int32_t n : d.TriangleData[m - 1].Node)
      if (n >= 1 && n <= d.NumNodes)
        sum[static_cast<size_t>(n)] += v.intensity[static_cast<size_t>(m - 1)], count[static_cast<size_t>(n)] += 1;
  // A node used once already holds its mean, and an unused node stays 0 without a division by
  // zero. Entry 0 is unused, as nodes count from 1.
  for (size_t n = 0; n < sum.size(); ++n)
    if (count[n] > 1) sum[n] /= count[n];
  for (int m = 1; m <= d.NumTriangles; ++m) {
    const ScreenTriangle &t = v.triangles[static_cast<size_t>(m - 1)];
    // A hidden record has no device corners to lay a plane over, and its node numbers may be out
    // of range; a visible one has passed that check.
    if (t.Hidden != 0) continue;
    const int32_t *k = d.TriangleData[m - 1].Node;
    const double corner[3] = {sum[static_cast<size_t>(k[0])], sum[static_cast<size_t>(k[1])],
                              sum[static_cast<size_t>(k[2])]};
    kv_PlaneOverCorners(t, corner, &v.intensityPlane[static_cast<size_t>(m - 1) * 4]);
  }
}

void kv_FindBoundaryEdges(MeshView &v) {
  const PlotDocument &d = v.page.doc;
  try {
    std::vector<MeshEdge> edges;
    std::vector<char> shared, inBox;
    edges.reserve(static_cast<size_t>(d.NumTriangles) * 3);
    inBox.resize(static_cast<size_t>(d.NumTriangles));
    // The edges of the triangles in the box by their nodes, then their places: a binary search finds the first
    // edge of a later triangle that runs a given way.
    std::vector<std::pair<uint64_t, size_t>> byNodes;
    for (int m = 1; m <= d.NumTriangles; ++m) {
      const MeshTriangle &t = d.TriangleData[m - 1];
      inBox[static_cast<size_t>(m - 1)] = InBox(v, t);
      for (int e = 0; e < 3; ++e) {
        edges.push_back(MeshEdge{t.Node[e], t.Node[(e + 1) % 3]});
        if (inBox[static_cast<size_t>(m - 1)])
          byNodes.emplace_back(EdgeKey(t.Node[e], t.Node[(e + 1) % 3]), edges.size() - 1);
      }
    }
    std::sort(byNodes.begin(), byNodes.end());
    shared.assign(edges.size(), 0);
    // Each unshared edge of a triangle in the box pairs with the first edge of a later triangle in the box that
    // runs the other way, shared or not.
    for (size_t k = 0; k < edges.size(); ++k) {
      // Three edges are stored per triangle, so k / 3 is the triangle's index from 0.
      if (!inBox[k / 3] || shared[k]) continue;
      const uint64_t reverse = EdgeKey(edges[k].second, edges[k].first);
      // Searching from place (k / 3 + 1) * 3 admits later triangles only. For triangles (1,2,3)
      // and (2,1,4), edge 0 runs 1->2 and looks for 2->1 from place 3 on; it finds edge 3 and both
      // are marked shared.
      const auto f = std::lower_bound(byNodes.begin(), byNodes.end(), std::make_pair(reverse, (k / 3 + 1) * 3));
      if (f != byNodes.end() && f->first == reverse) shared[f->second] = shared[k] = 1;
    }
    for (size_t k = 0; k < edges.size(); ++k)
      if (!shared[k]) v.boundary.push_back(edges[k]);
  } catch (const std::bad_alloc &) { v.boundary = {}; }
}

void kv_MakeSideTriangles(MeshView &v) {
  try {
    v.sides.assign(v.boundary.size() * 2, ScreenTriangle{});
  } catch (const std::bad_alloc &) {
    // Both lists are emptied together, since each boundary edge e owns side records 2e and 2e + 1.
    v.boundary = {}, v.sides = {};
    return;
  }
  for (size_t e = 0; e < v.boundary.size(); ++e) {
    const int a = v.boundary[e].first, b = v.boundary[e].second;
    ScreenTriangle &up = v.sides[2 * e], &down = v.sides[2 * e + 1];
    // A skipped edge keeps its two zeroed records, so the numbering of the later ones does not
    // shift.
    if (a < 1 || b < 1 || a > v.page.doc.NumNodes || b > v.page.doc.NumNodes) continue;
    Corner(v, b, v.node(b)[2], up, 0);
    Corner(v, a, v.node(a)[2], up, 1);
    Corner(v, a, v.boxFloorZ, up, 2);
    // The corners on the common diagonal are copied, so that both halves of the wall meet at
    // identical coordinates.
    down.DeviceX[0] = up.DeviceX[2], down.DeviceY[0] = up.DeviceY[2], down.Depth[0] = up.Depth[2];
    Corner(v, b, v.boxFloorZ, down, 1);
    down.DeviceX[2] = up.DeviceX[0], down.DeviceY[2] = up.DeviceY[0], down.Depth[2] = up.Depth[0];
    kv_SetDepthPlane(up);
    kv_SetDepthPlane(down);
  }
}

}  // namespace kv_meshview
