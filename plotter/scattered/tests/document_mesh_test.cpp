/*
 * Triangulates document 1 as a whole and checks the mesh, result codes, message boxes and scale
 * factors left behind. Each test fills the document through the fixture, runs the triangulation,
 * then reads back triangles and hull segments, whose numbers count from 1. Full grids are expected
 * to be split cell by cell in a fixed order, so exact node numbers are compared; other point sets
 * are held to general rules such as orientation and node range. Steps within a test share one
 * document, so a border or flag set earlier still applies to later runs.
 */
#include <cmath>
#include <random>
#include <vector>

#include "support/preferences.h"
#include "mesh_fixture.h"
#include "scattered/document_mesh.h"

namespace {

using DocumentMesh = MeshTest;

// Nodes run column by column, so node j * rows + r + 1 lies at X = j, Y = r: in Grid(3, 3), node 5
// is (1, 1).
std::vector<std::array<double, 3>> Grid(int columns, int rows) {
  std::vector<std::array<double, 3>> nodes;
  for (int j = 0; j < columns; ++j)
    for (int r = 0; r < rows; ++r) nodes.push_back({double(j), double(r), double(j * r)});
  return nodes;
}

int Triangulate(int show_errors = 0) {
  // No test expects 99, so a call that left the result unwritten would be noticed.
  int result = 99;
  kv_TriangulateDocument(result, 1, show_errors);
  return result;
}

TEST_F(DocumentMesh, RegularGridIsSplitDirectly) {
  for (bool moved : {false, true}) {
    auto nodes = Grid(3, 3);
    if (moved) nodes[4][1] = 1.4;  // Y values are not compared
    SetNodes(nodes);
    ASSERT_EQ(Triangulate(), 1);
    // Two by two cells make 2 * 4 = 8 triangles, and the outline also has 8 edges.
    ASSERT_EQ(Doc().NumTriangles, 8);
    ASSERT_EQ(Doc().NumHullSegments, 8);
    // The first cell has corners 1, 4, 5, 2 and is cut along 1-5, lower right half first.
    EXPECT_EQ(Triangles()[0], (std::array<int, 3>{1, 4, 5}));
    EXPECT_EQ(Triangles()[1], (std::array<int, 3>{1, 5, 2}));
    const HullSegment &first = Doc().HullData[0];
    EXPECT_EQ(first.Value[0], 1);
    EXPECT_EQ(first.Value[1], 4);
    EXPECT_EQ(first.Value[2], 1);
    // Every hull segment is an edge of its holding triangle, counted from 1.
    for (int s = 0; s < Doc().NumHullSegments; ++s) {
      const HullSegment &h = Doc().HullData[s];
      const auto t = Triangles()[h.Value[2] - 1];
      bool edge = false;
      // The wrap covers the edge from the last corner to the first, and direction counts: triangle
      // 1, 4, 5 has 5 -> 1 but not 1 -> 5.
      for (int k = 0; k < 3; ++k) edge = edge || (t[k] == h.Value[0] && t[(k + 1) % 3] == h.Value[1]);
      EXPECT_TRUE(edge) << s;
    }
    EXPECT_EQ(Doc().MeshEdited, 0);
  }
}

// Every stored triangle counterclockwise with its nodes in range; every hull segment an edge of its holding triangle.
void ExpectValidMesh(MeshTest &test) {
  PlotDocument &d = test.Doc();
  // This layout holds for three-value rows; a kind with four values per node would need another
  // stride.
  auto x = [&](int node) { return d.PointData[3 * (node - 1)]; };
  auto y = [&](int node) { return d.PointData[3 * (node - 1) + 1]; };
  for (int t = 0; t < d.NumTriangles; ++t) {
    const int *n = d.TriangleData[t].Node;
    // The range must hold before x and y use these numbers as indexes. A failed ASSERT ends this
    // helper, not the test that called it.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(n[k] >= 1 && n[k] <= d.NumNodes) << t;
    double cross = (x(n[1]) - x(n[0])) * (y(n[2]) - y(n[0])) - (y(n[1]) - y(n[0])) * (x(n[2]) - x(n[0]));
    ASSERT_GT(cross, 0) << t;
  }
  for (int s = 0; s < d.NumHullSegments; ++s) {
    const HullSegment &h = d.HullData[s];
    ASSERT_TRUE(h.Value[2] >= 1 && h.Value[2] <= d.NumTriangles) << s;
    const int *n = d.TriangleData[h.Value[2] - 1].Node;
    bool edge = false;
    for (int k = 0; k < 3; ++k) edge = edge || (n[k] == h.Value[0] && n[(k + 1) % 3] == h.Value[1]);
    ASSERT_TRUE(edge) << s;
  }
}

TEST_F(DocumentMesh, LargeRegularBlockIsSplitDirectly) {
  std::vector<std::array<double, 3>> nodes;
  // A fixed seed keeps the scattered heights the same from run to run on a given library.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> height(0, 1999);
  // These take nodes 1 to 200 at X -50 to -10.2, which makes 201 the block's first node.
  for (int k = 0; k < 200; ++k) nodes.push_back({-50 + 0.2 * k, height(random), 0});
  for (int j = 0; j < 30; ++j)
    for (int r = 0; r < 2000; ++r) nodes.push_back({double(j), double(r), 1});
  for (int k = 0; k < 200; ++k) nodes.push_back({30.5 + 0.2 * k, height(random), 0});
  SetNodes(nodes);
  ASSERT_EQ(Triangulate(), 1);
  ExpectValidMesh(*this);
  // The block's cells follow the leading part's triangles in the grid order: cell (1, 1) first.
  int leading = Doc().NumTriangles - 2 * 29 * 1999;
  // Stays 0 if the cell is never found, which fails the first check after the loop.
  int first_block = 0;
  for (int t = 0; t < Doc().NumTriangles; ++t) {
    const int *n = Doc().TriangleData[t].Node;
    // Columns are 2000 nodes long, so 2201 is the right-hand neighbour of 201 and 2202 the node
    // above that.
    if (n[0] == 201 && n[1] == 2201 && n[2] == 2202) first_block = t + 1;
  }
  EXPECT_GT(first_block, 1);
  // The bound counts all triangles outside the block, those to its right included, so some of them
  // must come after the block's first cell.
  EXPECT_LT(first_block, leading);
  // A grid of 50,001 points or more still takes the direct split.
  SetNodes(Grid(3, 16667));
  ASSERT_EQ(Triangulate(), 1);
  EXPECT_EQ(Triangles()[0], (std::array<int, 3>{1, 16668, 16669}));
}

TEST_F(DocumentMesh, ShortLastColumnGoesToTheTriangulation) {
  auto nodes = Grid(3, 3);
  // Drops (2, 2), leaving 8 nodes and an incomplete last column.
  nodes.pop_back();
  SetNodes(nodes);
  ASSERT_EQ(Triangulate(), 1);
  ExpectValidMesh(*this);
  // Euler's relation for n points that are all vertices, with h hull edges: 2n - 2 - h. Here h is
  // 7, giving 7 triangles.
  EXPECT_EQ(Doc().NumTriangles, 2 * 8 - 2 - Doc().NumHullSegments);
  for (const auto &t : Triangles())
    for (int node : t) EXPECT_TRUE(node >= 1 && node <= 8);
}

// Equal X gives -3, equal Y gives -4, and a slanted line or fewer than three points gives -1.
// Moving the middle point by 0.00001 is already enough for a mesh.
TEST_F(DocumentMesh, PointsThatCannotBeTriangulated) {
  struct Case {
    std::vector<std::array<double, 3>> nodes;
    int result;
  } cases[] = {
      {{{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 5, 0}}, -3},
      {{{0, 3, 0}, {1, 3, 0}, {2, 3, 0}, {5, 3, 0}}, -4},
      {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, -1},
      {{{0, 2, 0}, {1, 1, 0}, {2, 0, 0}}, -1},
      {{{0, 0, 0}, {1, 1.00001, 0}, {2, 2, 0}}, 1},
      {{{0, 0, 0}, {1, 1, 0}}, -1},
  };
  for (const Case &c : cases) {
    SetNodes(c.nodes);
    // Clears the count left by the case before.
    Doc().NumTriangles = 0;
    EXPECT_EQ(Triangulate(), c.result);
  }
}

TEST_F(DocumentMesh, MessagesOnlyWhenAsked) {
  SetNodes({{1, 0, 0}, {1, 1, 0}, {1, 2, 0}});
  // A negative start value shows that a failing run stores its time too.
  Doc().TriangulationTime = -5;
  EXPECT_EQ(Triangulate(0), -3);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_GE(Doc().TriangulationTime, 0);
  EXPECT_EQ(Triangulate(1), -3);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "All points are collinear. Cannot triangulate.");
  // The 5 must be overwritten with 0 even when there is no document to work on.
  int result = 5;
  kv_TriangulateDocument(result, 9, 1);  // no document there
  EXPECT_EQ(result, 0);
  EXPECT_EQ(boxes_.back(), "Error triangulating data.");
}

// Points left out for NaN or infinite X or Y are told apart from points on one line.
TEST_F(DocumentMesh, TooFewFinitePointsAreSaidToBeSo) {
  // Only nodes 1 and 3 are finite, too few for a triangle.
  SetNodes({{0, 0, 0}, {NAN, 1, 0}, {1, 0, 0}, {INFINITY, 5, 0}});
  EXPECT_EQ(Triangulate(1), kPointsNotFinite);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("finite"), std::string::npos);
  EXPECT_EQ(boxes_[0].find("collinear"), std::string::npos);
  // Also two usable points, but none was left out, so the collinear code is expected instead.
  SetNodes({{0, 0, 0}, {1, 1, 0}});
  EXPECT_EQ(Triangulate(), kPointsCollinear);
}

TEST_F(DocumentMesh, StoredValuesAreNotChanged) {
  std::vector<std::array<double, 3>> nodes = {
      {0.3, 7.1, 1}, {2.7, 0.9, 2}, {11.3, 3.3, 3}, {5.1, 9.9, 4}, {7.7, 1.1, 5}};
  SetNodes(nodes);
  Doc().LogFlags3D = 0x300;  // both axes logarithmic
  ASSERT_EQ(Triangulate(), 1);
  for (size_t k = 0; k < nodes.size(); ++k) {
    // Compared exactly, since even a round trip through logarithms could change the last bits.
    EXPECT_EQ(Doc().PointData[3 * k], nodes[k][0]);
    EXPECT_EQ(Doc().PointData[3 * k + 1], nodes[k][1]);
  }
}

TEST_F(DocumentMesh, BorderOfTwoOrMorePointsIsApplied) {
  SetNodes(Grid(4, 4));
  // kv_ApplyMeshBorder called directly with one point would remove every triangle, so the
  // whole-document run has to skip it.
  SetBorder({{0, 0}});
  ASSERT_EQ(Triangulate(), 1);
  EXPECT_EQ(Doc().NumTriangles, 18);  // one point: not applied
  // The first column's centroids lie at X 1/3 and 2/3, giving 6 triangles; in the second, 4/3 is
  // inside 1.5 and 5/3 is not, giving 3.
  SetBorder({{-1, -1}, {1.5, -1}, {1.5, 4}, {-1, 4}});
  ASSERT_EQ(Triangulate(), 1);
  // The first column of cells, and the upper-left triangle of each cell of the second (centroid X 4/3).
  EXPECT_EQ(Doc().NumTriangles, 9);
}

TEST_F(DocumentMesh, HostilePoints) {
  // Nodes 2 and 4 cannot be placed; the others form a square and must keep their original numbers.
  SetNodes({{0, 0, 0}, {NAN, 1, 0}, {1, 0, 0}, {0, INFINITY, 0}, {1, 1, 0}, {0, 1, 0}});
  ASSERT_EQ(Triangulate(), 1);
  for (const auto &t : Triangles())
    for (int node : t) EXPECT_TRUE(node == 1 || node == 3 || node == 5 || node == 6);
  SetNodes({{-1e300, 0, 0}, {1e300, 1e-300, 0}, {0, 1e300, 0}, {0, -1e300, 0}});
  EXPECT_EQ(Triangulate(), 1);
  // A count beyond the point block is bounded by the block.
  SetNodes(Grid(3, 3));
  Doc().NumUniqueNodes = Doc().NumNodes = 1 << 28;
  Triangulate();
}

TEST_F(DocumentMesh, ScaleFactorsAfterTriangulation) {
  SetNodes(Grid(3, 3));
  g_3DSquareExtents = 0;
  // Starting from 0 shows that the run itself writes the factor.
  Doc().ScaleFactorX = 0;
  ASSERT_EQ(Triangulate(), 1);
  EXPECT_EQ(Doc().ScaleFactorX, 1);
  EXPECT_EQ(Doc().ScaleFactorZ, 1);
  g_3DSquareExtents = 1;
  // The X range is 4 and the Y range 2, in line with factors of 1 and 2 for those axes.
  Doc().ManualScaleFlags = 7;
  Doc().ManualXLow = 0;
  Doc().ManualXHigh = 4;
  Doc().ManualYLow[1] = 0;
  Doc().ManualYHigh[1] = 2;
  Doc().ManualZLow = 0;
  Doc().ManualZHigh = 1;
  ASSERT_EQ(Triangulate(), 1);
  EXPECT_EQ(Doc().ScaleFactorX, 1);
  EXPECT_EQ(Doc().ScaleFactorY, 2);
  EXPECT_EQ(Doc().ScaleFactorZ, 2);
}

}  // namespace
