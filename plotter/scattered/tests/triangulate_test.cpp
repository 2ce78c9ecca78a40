/*
 * Checks the triangulation driver on plain arrays, without any document. Triangulated runs it on
 * rows of doubles and gathers the outputs in a Mesh, which ExpectConsistent then tests for
 * orientation, node range and a closed hull. Numbers count from 0 here, for nodes and for holding
 * triangles. CGAL's exact predicates judge the geometry, so no tolerances are needed.
 */
#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "scattered/triangulate.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;

// The result starts at -1, which the driver does not return.
struct Mesh {
  int result = -1, capacity = 0;
  std::vector<MeshTriangle> triangles;
  std::vector<HullSegment> segments;
};

// The row count is the array length divided by per_point, so rows must hold whole rows. Afterwards
// capacity holds the number of triangles found, not the limit passed in.
Mesh Triangulated(const std::vector<double> &rows, int per_point = 3, int capacity = 1000000) {
  Mesh mesh;
  mesh.capacity = capacity;
  mesh.result = kv_Triangulate(static_cast<int>(rows.size() / per_point), per_point, rows.data(), mesh.capacity,
                               mesh.triangles, mesh.segments);
  return mesh;
}

Kernel::Point_2 At(const std::vector<double> &rows, int per_point, int node) {
  return {rows[node * per_point], rows[node * per_point + 1]};
}

// Every triangle counterclockwise with nodes in range; every hull segment an edge From -> To of its holding
// triangle, and the hull closed.
void ExpectConsistent(const Mesh &mesh, const std::vector<double> &rows, int per_point) {
  int count = static_cast<int>(rows.size() / per_point);
  for (const MeshTriangle &t : mesh.triangles) {
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(t.Node[k], 0);
      ASSERT_LT(t.Node[k], count);
    }
    EXPECT_EQ(CGAL::orientation(At(rows, per_point, t.Node[0]), At(rows, per_point, t.Node[1]),
                                At(rows, per_point, t.Node[2])),
              CGAL::LEFT_TURN);
  }
  // In a closed hull each node is left as often as it is reached, so both collections must match;
  // multisets also keep repeated nodes.
  std::multiset<int> starts, ends;
  for (const HullSegment &s : mesh.segments) {
    ASSERT_GE(s.Value[2], 0);
    // Checked before the number is used as an index in the next statement.
    ASSERT_LT(s.Value[2], static_cast<int>(mesh.triangles.size()));
    const MeshTriangle &t = mesh.triangles[s.Value[2]];
    bool edge = false;
    for (int k = 0; k < 3; ++k) edge = edge || (t.Node[k] == s.Value[0] && t.Node[(k + 1) % 3] == s.Value[1]);
    EXPECT_TRUE(edge);
    starts.insert(s.Value[0]);
    ends.insert(s.Value[1]);
  }
  EXPECT_EQ(starts, ends);
}

TEST(Triangulate, SquareAndTriangle) {
  std::vector<double> square = {0, 0, 9, 1, 0, 9, 1, 1, 9, 0, 1, 9};
  Mesh mesh = Triangulated(square);
  ASSERT_EQ(mesh.result, 1);
  // The four corners lie on one circle, so either diagonal is a valid Delaunay result; counts are
  // compared, not node numbers.
  EXPECT_EQ(mesh.capacity, 2);
  EXPECT_EQ(mesh.triangles.size(), 2u);
  EXPECT_EQ(mesh.segments.size(), 4u);
  ExpectConsistent(mesh, square, 3);

  std::vector<double> three = {0, 0, 1, 4, 0, 2, 1, 3, 3};
  mesh = Triangulated(three);
  ASSERT_EQ(mesh.result, 1);
  EXPECT_EQ(mesh.triangles.size(), 1u);
  EXPECT_EQ(mesh.segments.size(), 3u);
  ExpectConsistent(mesh, three, 3);
}

TEST(Triangulate, CapacityHandshake) {
  std::vector<double> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  // With no room allowed, the call fails but reports the 2 triangles needed, and passing that
  // number back succeeds.
  Mesh mesh = Triangulated(square, 3, 0);
  EXPECT_EQ(mesh.result, 0);
  EXPECT_EQ(mesh.capacity, 2);
  EXPECT_TRUE(mesh.triangles.empty());
  mesh = Triangulated(square, 3, mesh.capacity);
  EXPECT_EQ(mesh.result, 1);
}

TEST(Triangulate, FourthValueIsCarriedAlong) {
  std::vector<double> three = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2, 2, 0, 0};
  // Only the fourth values differ from the rows above, so both meshes must agree triangle by
  // triangle, in the same order.
  std::vector<double> four = {0, 0, 0, 7, 1, 0, 0, -3, 0, 1, 0, 1e300, 2, 2, 0, 5};
  Mesh a = Triangulated(three, 4), b = Triangulated(four, 4);
  ASSERT_EQ(a.result, 1);
  ASSERT_EQ(b.result, 1);
  ASSERT_EQ(a.triangles.size(), b.triangles.size());
  for (size_t t = 0; t < a.triangles.size(); ++t)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a.triangles[t].Node[k], b.triangles[t].Node[k]);
}

TEST(Triangulate, DegenerateInput) {
  // On one line: no triangle, no failure.
  Mesh line = Triangulated({0, 0, 0, 1, 1, 0, 2, 2, 0});
  EXPECT_EQ(line.result, 1);
  EXPECT_TRUE(line.triangles.empty());
  // Rows that cannot be placed take no part; of equal points the first row does.
  std::vector<double> rows = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, NAN, 5, 0, 3, INFINITY, 0, 1, 1, 0};
  // Row 3 repeats row 1, and rows 4 and 5 are not finite. Rows 0, 1, 2 and 6 remain as a square,
  // hence two triangles.
  Mesh mesh = Triangulated(rows);
  ASSERT_EQ(mesh.result, 1);
  EXPECT_EQ(mesh.triangles.size(), 2u);
  ExpectConsistent(mesh, rows, 3);
  for (const MeshTriangle &t : mesh.triangles)
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(t.Node[k] != 3 && t.Node[k] != 4 && t.Node[k] != 5);
}

// The Delaunay property on random sets: no point lies inside the circumcircle of any triangle.
TEST(Triangulate, RandomSetsAreDelaunay) {
  // The seed is set once, so the five rounds draw different sets from one repeatable sequence.
  std::mt19937 random(11);
  for (int round = 0; round < 5; ++round) {
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::vector<double> rows;
    for (int k = 0; k < 300; ++k) rows.insert(rows.end(), {coordinate(random), coordinate(random), 0});
    Mesh mesh = Triangulated(rows);
    ASSERT_EQ(mesh.result, 1);
    ExpectConsistent(mesh, rows, 3);
    // With h hull edges the count must be 598 - h, which would fail if a point were dropped or a
    // triangle lost.
    int hull = static_cast<int>(mesh.segments.size());
    EXPECT_EQ(static_cast<int>(mesh.triangles.size()), 2 * 300 - 2 - hull);  // Euler: every point a vertex
    for (const MeshTriangle &t : mesh.triangles) {
      Kernel::Point_2 a = At(rows, 3, t.Node[0]), b = At(rows, 3, t.Node[1]), c = At(rows, 3, t.Node[2]);
      // The triangle's own corners are tested too; they lie on the circle, so the check rejects
      // points inside rather than demanding points outside.
      for (int k = 0; k < 300; ++k)
        ASSERT_NE(CGAL::side_of_oriented_circle(a, b, c, At(rows, 3, k)), CGAL::ON_POSITIVE_SIDE);
    }
  }
}

}  // namespace
