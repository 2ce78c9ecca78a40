// Z at a point of a grid and of a triangle mesh; the triangle that holds a point.
#include <vector>

#include "contour/z_at_point.h"
#include "document_fixture.h"
#include "documents/block_records.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"

namespace {

// The tests fill document 1 directly through this reference and then pass the number 1 to the
// functions under test.
class ZAtPointTest : public DocumentTest {
 protected:
  PlotDocument &Doc() { return *g_DocTable[1]; }
};

TEST_F(ZAtPointTest, AGridIsInterpolatedInsideItsCells) {
  PlotDocument &d = Doc();
  d.DocumentKind = kKindGrid;
  d.GridNx = 2;
  d.GridNy = 1;
  d.GridXMin = 0, d.GridXMax = 2, d.GridYMin = 0, d.GridYMax = 1;
  int result = 0;
  kv_AllocGridArray(1, result);
  ASSERT_EQ(result, 0);
  // Two cells by one have three nodes by two, stored row by row, and the values follow z = 10x +
  // y. So (0.5, 0.5) gives 5.5.
  const double z[] = {0, 10, 20, 1, 11, 21};  // row j = 1, then row j = 2
  std::copy(z, z + 6, d.GridData.get());
  struct Case {
    double x, y;
    int32_t found;
    // At x = 2.5 the point is less than a cell past the last column, so that column's values are
    // used and the result is 20 + 0.5. At x = -1.5 and y = 3 the node index leaves the grid and
    // nothing is found.
    double want;
  } cases[] = {{0.5, 0.5, 1, 5.5},  {2, 1, 1, 21},     {1.5, 0, 1, 15},
               {2.5, 0.5, 1, 20.5}, {-1.5, 0.5, 0, 0}, {0.5, 3, 0, 0}};
  for (const Case &c : cases) {
    double out = -99;
    EXPECT_EQ(kv_ZAtXY(1, c.x, c.y, out), c.found) << c.x << "," << c.y;
    if (c.found) { EXPECT_DOUBLE_EQ(out, c.want) << c.x << "," << c.y; }
  }
}

TEST_F(ZAtPointTest, AMeshGivesTheFirstHoldingTriangleAndItsPlane) {
  PlotDocument &d = Doc();
  d.DocumentKind = kKindScattered;
  d.NumNodes = 4;
  int result = 0;
  kv_AllocPointArray(1, 1, result);
  // The corners of a unit square as x, y, z, on the plane z = x + y.
  const double nodes[] = {0, 0, 0, 1, 0, 1, 1, 1, 2, 0, 1, 1};
  std::copy(nodes, nodes + 12, d.PointData.get());
  d.NumTriangles = 2;
  kv_AllocTriangleArrays(1, result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(d.TriangleData, nullptr);
  // Node numbers are 1-based and run counter-clockwise. The two triangles share the diagonal from
  // node 1 to node 3.
  d.TriangleData[0] = {{1, 2, 3}};
  d.TriangleData[1] = {{1, 3, 4}};
  EXPECT_EQ(kv_FindTriangleAt(1, 0.5, 0.5), 1);  // on the shared edge: the lower number
  EXPECT_EQ(kv_FindTriangleAt(1, 0.2, 0.8), 2);
  EXPECT_EQ(kv_FindTriangleAt(1, 1, 1), 1);
  EXPECT_EQ(kv_FindTriangleAt(1, 1.5, 0.5), 0);
  double z = 0;
  EXPECT_EQ(kv_ZAtXY(1, 0.75, 0.25, z), 1);
  EXPECT_DOUBLE_EQ(z, 1.0);
  EXPECT_EQ(kv_ZAtXY(1, 1, 1, z), 1);
  EXPECT_EQ(z, 2.0);
  EXPECT_EQ(kv_ZAtXY(1, 3, 3, z), 0);
}

}  // namespace
