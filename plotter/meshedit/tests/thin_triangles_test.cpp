// Delete Thin Triangles on small meshes: which triangles go, in how many passes, and the one undo step that brings
// them all back.
#include <array>
#include <string>
#include <vector>

#include "mesh_fixture.h"
#include "meshedit/thin_triangles.h"
#include "support/command_mode.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

using TriangleList = std::vector<std::array<int, 3>>;

class ThinTrianglesTest : public MeshTest {
 protected:
  void SetUp() override {
    MeshTest::SetUp();
    g_CommandMode = 0;
    g_AllowUndo = 1;
  }
  void TearDown() override {
    kv_UndoPurgeFiles(1);
    MeshTest::TearDown();
  }
  std::string UndoText() {
    bool enabled = false;
    std::string text = kv_UndoMenuText(1, enabled);
    return (enabled ? "" : "(grey) ") + text;
  }
};

// The square (0, 0)-(10, 10) as nodes 1..4 in two triangles, and nodes below its bottom edge.
const TriangleList kSquare{{1, 2, 3}, {1, 3, 4}};

TEST_F(ThinTrianglesTest, ThinTrianglesAtTheEdgeGoInPassesUnderOneUndoStep) {
  struct {
    const char *name;
    int angle;
    std::vector<std::array<double, 3>> below;  // nodes 5 on
    TriangleList sliver;
    TriangleList kept;
  } cases[] = {
      {"no thin triangle", 5, {{5, -5, 0}}, {{1, 5, 2}}, {}},
      {"a sliver on the edge", 5, {{5, -0.2, 0}}, {{1, 5, 2}}, kSquare},
      {"a sliver with all sides shared", 5, {{5, -0.2, 0}, {5, -5, 0}}, {{1, 5, 2}, {1, 6, 5}, {5, 6, 2}}, {}},
      {"5.5 degrees with the angle 6", 6, {{5, -0.4815, 0}}, {{1, 5, 2}}, kSquare},
      {"5.5 degrees with the angle 0 (5.13)", 0, {{5, -0.4815, 0}}, {{1, 5, 2}}, {}},
      {"5.5 degrees with the angle 90 (5.13)", 90, {{5, -0.4815, 0}}, {{1, 5, 2}}, {}},
      {"a sliver that reaches the edge in the second pass",
       5,
       {{5, -0.2, 0}, {5, -0.4, 0}},
       {{1, 5, 2}, {1, 6, 5}, {5, 6, 2}},
       kSquare},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::array<double, 3>> nodes{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    nodes.insert(nodes.end(), c.below.begin(), c.below.end());
    TriangleList all = kSquare;
    all.insert(all.end(), c.sliver.begin(), c.sliver.end());
    SetNodes(nodes);
    SetTriangles(all);
    kv_UndoPurgeFiles(1);
    const int result = kv_DeleteThinTriangles(1, c.angle);
    if (c.kept.empty()) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(Triangles(), all);
      EXPECT_EQ(UndoText(), "(grey) &Undo\tCtrl+Z");
      continue;
    }
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Triangles(), c.kept);
    EXPECT_EQ(UndoText(), "&Undo Delete Thin Triangles\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_EQ(Triangles(), all);
    EXPECT_EQ(UndoText(), "(grey) &Undo\tCtrl+Z");
  }
}

// The hull segments name their holding triangles by the numbers left, 0 for a deleted one.
TEST_F(ThinTrianglesTest, HullSegmentsFollowTheTrianglesLeft) {
  SetNodes({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, -0.2, 0}});
  SetTriangles({{1, 5, 2}, {1, 2, 3}, {1, 3, 4}}, {{1, 5, 1}, {5, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 1, 3}});
  EXPECT_EQ(kv_DeleteThinTriangles(1), 1);
  EXPECT_EQ(HoldingTriangles(), (std::vector<int>{0, 0, 1, 2, 2}));
}

// Angles are measured with X and Y stretched to a square box, on logarithms of log axes.
TEST_F(ThinTrianglesTest, AnglesAreMeasuredInTheSquaredBox) {
  struct {
    const char *name;
    std::array<double, 5> x;  // of the square's corners 1..4 and the tip 5 below its bottom edge
    double tipY;
    int logFlags, angle, expected;
  } cases[] = {
      {"equal spans", {0, 10, 10, 0, 5}, -0.2, 0, 5, 1},
      {"X a hundred times wider: the same shape", {0, 1000, 1000, 0, 500}, -0.2, 0, 5, 1},
      // Linear X: the angle at node 2 is 5.2 degrees; on log10 X (0, 10, 10, 0, 5) it is 10.3 degrees.
      {"linear X over 1..1e10", {1, 1e10, 1e10, 1, 1e5}, -1, 0, 6, 1},
      {"log X over 1..1e10", {1, 1e10, 1e10, 1, 1e5}, -1, 0x100, 6, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetNodes({{c.x[0], 0, 0}, {c.x[1], 0, 0}, {c.x[2], 10, 0}, {c.x[3], 10, 0}, {c.x[4], c.tipY, 0}});
    SetTriangles({{1, 2, 3}, {1, 3, 4}, {1, 5, 2}});
    Doc().LogFlags3D = c.logFlags;
    kv_UndoPurgeFiles(1);
    EXPECT_EQ(kv_DeleteThinTriangles(1, c.angle), c.expected);
  }
}

}  // namespace
