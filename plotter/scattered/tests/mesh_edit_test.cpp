#include <cmath>

#include "mesh_fixture.h"
#include "scattered/mesh_edit.h"

namespace {

using MeshEdit = MeshTest;

TEST_F(MeshEdit, OrientationAndCrossings) {
  EXPECT_EQ(kv_OrientationSign({0, 0}, {1, 0}, {0, 1}), 1);
  EXPECT_EQ(kv_OrientationSign({0, 0}, {1, 0}, {0, -1}), -1);
  EXPECT_EQ(kv_OrientationSign({0, 0}, {1, 0}, {2, 0}), -1);  // collinear
  const PlanePoint p{0, 0}, q{10, 0};
  EXPECT_EQ(kv_SegmentsCross(p, q, {5, -1}, {5, 1}), 1);
  EXPECT_EQ(kv_SegmentsCross(p, q, {-5, -1}, {-5, 1}), 0);  // left of P
  EXPECT_EQ(kv_SegmentsCross(p, q, {5, 1}, {6, 2}), 0);     // above
  EXPECT_EQ(kv_SegmentsCross(p, q, {0, 0}, {3, 4}), 1);     // P is an end
  EXPECT_EQ(kv_SegmentsCross(p, q, {5, 0}, {5, 3}), 1);     // an end on the ray, the other above: counts
  EXPECT_EQ(kv_SegmentsCross(p, q, {5, -3}, {5, 0}), 0);    // the other below: does not
  EXPECT_EQ(kv_SegmentsCross(p, q, {12, -1}, {12, 1}), 0);  // beyond Q
}

// Three triangles whose centroids are (5, 5), (11, 5) and (5, -1).
void CentroidTriangles(MeshTest &test) {
  test.SetNodes(
      {{4, 4, 0}, {6, 5, 0}, {5, 6, 0}, {10, 4, 0}, {12, 5, 0}, {11, 6, 0}, {4, -2, 0}, {6, -1, 0}, {5, 0, 0}});
  // Hull segments held by each triangle, and one naming a triangle the mesh does not have.
  test.SetTriangles({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{1, 2, 1}, {4, 5, 2}, {7, 8, 3}, {3, 1, 7}});
}

TEST_F(MeshEdit, SquareBorderKeepsWhatLiesInside) {
  for (bool repeated : {false, true}) {
    CentroidTriangles(*this);
    if (repeated)
      SetBorder({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    else
      SetBorder({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    kv_ApplyMeshBorder(1);
    EXPECT_EQ(Triangles(), (std::vector<std::array<int, 3>>{{1, 2, 3}})) << repeated;
  }
}

TEST_F(MeshEdit, ConcaveBorderAndVertexOnTheRay) {
  // An L-shaped border: the notch at the top right removes the triangle there.
  SetNodes({{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {7, 7, 0}, {8, 7, 0}, {7, 8, 0}});
  SetTriangles({{1, 2, 3}, {4, 5, 6}});
  SetBorder({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}});
  kv_ApplyMeshBorder(1);
  EXPECT_EQ(Triangles(), (std::vector<std::array<int, 3>>{{1, 2, 3}}));
  // A diamond whose right vertex lies at the centroid's height: that vertex counts once.
  SetNodes({{-1, -1, 0}, {2, -1, 0}, {-1, 2, 0}});
  SetTriangles({{1, 2, 3}});
  SetBorder({{0, -5}, {5, 0}, {0, 5}, {-5, 0}});
  kv_ApplyMeshBorder(1);
  EXPECT_EQ(Doc().NumTriangles, 1);
}

TEST_F(MeshEdit, OnePointBorderRemovesEverything) {
  CentroidTriangles(*this);
  SetBorder({{5, 5}});
  kv_ApplyMeshBorder(1);
  EXPECT_EQ(Doc().NumTriangles, 0);
}

TEST_F(MeshEdit, BorderLeavesOtherKindsAlone) {
  CentroidTriangles(*this);
  SetBorder({{100, 100}, {101, 100}, {100, 101}});
  Doc().DocumentKind = kKindGrid;
  kv_ApplyMeshBorder(1);
  EXPECT_EQ(Doc().NumTriangles, 3);
}

TEST_F(MeshEdit, RemoveTriangles) {
  CentroidTriangles(*this);
  const int none[3] = {0, 0, 0}, middle[3] = {0, 1, 0}, all[3] = {1, 1, 1};
  kv_RemoveTriangles(1, 0, none);
  EXPECT_EQ(Doc().NumTriangles, 3);
  EXPECT_EQ(HoldingTriangles(), (std::vector<int>{1, 2, 3, 7}));
  kv_RemoveTriangles(1, 1, middle);
  EXPECT_EQ(Triangles(), (std::vector<std::array<int, 3>>{{1, 2, 3}, {7, 8, 9}}));
  EXPECT_EQ(HoldingTriangles(), (std::vector<int>{1, 0, 2, 0}));
  kv_RemoveTriangles(1, 2, all);
  EXPECT_EQ(Doc().NumTriangles, 0);
  EXPECT_EQ(HoldingTriangles(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(MeshEdit, TrianglePlane) {
  SetNodes({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {2, 2, 2}, {3, 3, 3}});
  double normal[3], constant;
  kv_GetTrianglePlane(1, {{1, 2, 3}}, normal, constant);
  EXPECT_NEAR(normal[0], 0, 1e-15);
  EXPECT_NEAR(normal[1], 0.70710678118654752, 1e-15);
  EXPECT_NEAR(normal[2], -0.70710678118654752, 1e-15);
  EXPECT_NEAR(constant, 0, 1e-15);
  EXPECT_NEAR((constant - normal[0] * 0.25 - normal[1] * 0.25) / normal[2], 0.25, 1e-15);
  kv_GetTrianglePlane(1, {{1, 4, 5}}, normal, constant);  // on one line
  EXPECT_EQ(normal[0], 0);
  EXPECT_EQ(normal[2], 0);
  kv_GetTrianglePlane(1, {{1, 2, 99}}, normal, constant);  // a node the document does not have
  EXPECT_EQ(normal[2], 0);
}

}  // namespace
