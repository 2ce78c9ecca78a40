// The outer edges of a mesh that carry the side walls: which edges pair up and which are left, in their order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "mesh_fixture.h"
#include "meshview/mesh_light.h"

namespace {

using Edges = std::vector<std::pair<int, int>>;

class BoundaryEdgesTest : public MeshTest {};

// Each case finds the boundary edges of a small mesh and compares them in order and direction, so
// a right set in the wrong order fails.
TEST_F(BoundaryEdgesTest, EdgesPairWithTheFirstLaterEdgeRunningTheOtherWay) {
  // Nodes 1..5 inside the box 0..10 x 0..10; node 6 outside it.
  const std::vector<std::array<double, 3>> nodes = {{0, 0, 1},  {10, 0, 1}, {5, 5, 1},
                                                    {5, -5, 1}, {5, 10, 1}, {5, -20, 1}};
  struct {
    const char *name;
    std::vector<std::array<int, 3>> triangles;
    // The edges left over, triangle by triangle. For 1-2-3 and 2-1-4, the edge 1 to 2 cancels 2 to
    // 1, leaving 2-3, 3-1, 1-4 and 4-2.
    Edges expected;
  } cases[] = {
      {"one triangle", {{1, 2, 3}}, {{1, 2}, {2, 3}, {3, 1}}},
      {"two triangles sharing an edge", {{1, 2, 3}, {2, 1, 4}}, {{2, 3}, {3, 1}, {1, 4}, {4, 2}}},
      {"a shared edge running the same way in both",
       {{1, 2, 3}, {1, 2, 4}},
       {{1, 2}, {2, 3}, {3, 1}, {1, 2}, {2, 4}, {4, 1}}},
      {"an edge of three triangles: both earlier ones pair with the last",
       {{2, 1, 3}, {2, 1, 5}, {1, 2, 4}},
       {{1, 3}, {3, 2}, {1, 5}, {5, 2}, {2, 4}, {4, 1}}},
      {"a triangle outside the box pairs with nothing",
       {{1, 2, 3}, {2, 1, 6}},
       {{1, 2}, {2, 3}, {3, 1}, {2, 1}, {1, 6}, {6, 2}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetNodes(nodes);
    SetTriangles(c.triangles);
    PlotDocument &d = Doc();
    // Set directly, before the view is built. Node 4 at Y = -5 lies exactly on the lower bound and
    // still counts as inside, while node 6 at -20 does not.
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = -5, d.Settled.ExtentYHigh[1] = 10;
    DrawContext context(DrawRequest{}, d);
    Page3D page(context);
    MeshView view(page, true);
    kv_FindBoundaryEdges(view);
    Edges found;
    for (const MeshEdge &e : view.boundary) found.emplace_back(e.first, e.second);
    EXPECT_EQ(found, c.expected);
  }
}

}  // namespace
