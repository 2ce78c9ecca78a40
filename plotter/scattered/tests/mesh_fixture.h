// Scattered-points documents for the mesh tests: document 1, active, with its blocks made by the document routines.
#ifndef KORVEX_SCATTERED_TESTS_MESH_FIXTURE_H
#define KORVEX_SCATTERED_TESTS_MESH_FIXTURE_H

#include <array>
#include <vector>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/tests/document_fixture.h"

// Fills document 1 directly for the mesh tests. The setters store the counts first and then
// allocate, because the allocation calls are given no sizes of their own. They return void, as
// ASSERT requires, so a failed allocation ends the setter but not the test.
class MeshTest : public DocumentTest {
 public:
  // Looks the document up on each call, so no pointer to it is kept here.
  PlotDocument &Doc() { return *g_DocTable[1]; }

  void SetNodes(const std::vector<std::array<double, 3>> &nodes, int kind = kKindScattered) {
    Doc().DocumentKind = kind;
    Doc().NumNodes = Doc().NumUniqueNodes = static_cast<int>(nodes.size());
    int result = 0;
    kv_AllocPointArray(1, 1, result);
    ASSERT_EQ(result, 0);
    // The fourth value of a kKindXYZV row is skipped, not written.
    int stride = kind == kKindXYZV ? 4 : 3;
    for (size_t k = 0; k < nodes.size(); ++k)
      for (int j = 0; j < 3; ++j) Doc().PointData[k * stride + j] = nodes[k][j];
  }
  // The triangles and the hull segments (from, to, holding triangle).
  void SetTriangles(const std::vector<std::array<int, 3>> &triangles,
                    const std::vector<std::array<int, 3>> &hull = {}) {
    // Node and triangle numbers are stored as given, counted from 1 and unchecked, so a test may
    // name a triangle that does not exist.
    Doc().NumTriangles = static_cast<int>(triangles.size());
    Doc().NumHullSegments = static_cast<int>(hull.size());
    int result = 0;
    kv_AllocTriangleArrays(1, result);
    ASSERT_EQ(result, 0);
    for (size_t t = 0; t < triangles.size(); ++t)
      for (int k = 0; k < 3; ++k) Doc().TriangleData[t].Node[k] = triangles[t][k];
    for (size_t h = 0; h < hull.size(); ++h)
      for (int k = 0; k < 3; ++k) Doc().HullData[h].Value[k] = hull[h][k];
  }
  std::vector<int> HoldingTriangles() {
    std::vector<int> list;
    for (int h = 0; h < Doc().NumHullSegments; ++h) list.push_back(Doc().HullData[h].Value[2]);
    return list;
  }
  // Points are stored as X, Y pairs exactly as passed; a repeated first point is kept.
  void SetBorder(const std::vector<std::array<double, 2>> &points) {
    Doc().NumBorderPoints = static_cast<int>(points.size());
    int result = 0;
    kv_AllocBorderArray(1, result);
    ASSERT_EQ(result, 0);
    for (size_t k = 0; k < points.size(); ++k) {
      Doc().BorderData[2 * k] = points[k][0];
      Doc().BorderData[2 * k + 1] = points[k][1];
    }
  }
  // Returns a copy, which later edits of the mesh leave unchanged.
  std::vector<std::array<int, 3>> Triangles() {
    std::vector<std::array<int, 3>> list;
    for (int t = 0; t < Doc().NumTriangles; ++t)
      list.push_back({Doc().TriangleData[t].Node[0], Doc().TriangleData[t].Node[1], Doc().TriangleData[t].Node[2]});
    return list;
  }
};

#endif
