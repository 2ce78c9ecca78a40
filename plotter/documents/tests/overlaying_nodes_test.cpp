// Sorting scattered nodes by X and Y and merging nodes that lie on each other.
#include <vector>

#include "document_fixture.h"
#include "documents/block_records.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/overlaying_nodes.h"
#include "support/status_bar.h"

namespace {

using Nodes = std::vector<std::vector<double>>;

// Each test loads nodes into document 1, runs the check on it and reads the nodes back from the
// same flat array.
class OverlayingNodesTest : public DocumentTest {
 protected:
  PlotDocument &Doc() { return *g_DocTable[1]; }

  // The kind and node count go into the document before the array is allocated, as the call is
  // passed neither.
  void Load(int kind, const Nodes &nodes) {
    Doc().DocumentKind = kind;
    Doc().NumNodes = static_cast<int>(nodes.size());
    int result = 0;
    kv_AllocPointArray(1, 1, result);
    ASSERT_EQ(result, 0);
    const size_t k = kind == kKindXYZV ? 4 : 3;
    // Nodes lie one after another, so with three values per node, value 1 of node 2 is at index 2
    // * 3 + 1 = 7.
    for (size_t i = 0; i < nodes.size(); ++i)
      for (size_t v = 0; v < k; ++v) Doc().PointData[i * k + v] = nodes[i][v];
  }

  // `k` must match the kind loaded, or the values are cut at the wrong places. The count is read
  // after the check, so merged nodes no longer appear.
  Nodes Stored(size_t k) {
    Nodes out;
    for (int i = 0; i < Doc().NumNodes; ++i) out.emplace_back(Doc().PointData + i * k, Doc().PointData + (i + 1) * k);
    return out;
  }
};

TEST_F(OverlayingNodesTest, MergesRunsIntoTheirLargestZ) {
  struct Case {
    Nodes in;
    Nodes out;
  } cases[] = {
      {{{1, 2, 5}, {0, 0, 1}, {1, 2, 9}}, {{0, 0, 1}, {1, 2, 9}}},
      {{{3, 3, 4}, {3, 3, 7}, {3, 3, 2}}, {{3, 3, 7}}},
      {{{1.0, 0, 1}, {1.0000001, 0, 2}}, {{1.0, 0, 1}, {1.0000001, 0, 2}}},
      {{{2, 5, 1}, {2, 1, 2}, {1, 9, 3}, {2, 3, 4}}, {{1, 9, 3}, {2, 1, 2}, {2, 3, 4}, {2, 5, 1}}},
      {{{5, 5, 1}, {4, 4, 2}, {5, 5, 0}, {4, 4, 3}, {0, 1, 8}}, {{0, 1, 8}, {4, 4, 3}, {5, 5, 1}}},
  };
  for (const Case &c : cases) {
    Load(kKindScattered, c.in);
    kv_CheckOverlayingNodes(1);
    EXPECT_EQ(Stored(3), c.out);
    EXPECT_EQ(Doc().NumUniqueNodes, static_cast<int>(c.out.size()));
    EXPECT_EQ(kv_StatusBar().StatusText[0], '\0');
  }
}

TEST_F(OverlayingNodesTest, FourValueRunKeepsTheFourthValueOfItsFirstSortedNode) {
  Load(kKindXYZV, {{1, 1, 3, 10}, {0, 0, 0, 0}, {1, 1, 8, 20}});
  kv_CheckOverlayingNodes(1);
  ASSERT_EQ(Doc().NumNodes, 2);
  const Nodes out = Stored(4);
  EXPECT_EQ(out[0], (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(out[1][2], 8);
  // The order of nodes with equal X and Y is not fixed by the sort, so either run member may
  // supply the fourth value.
  EXPECT_TRUE(out[1][3] == 10 || out[1][3] == 20);
}

TEST_F(OverlayingNodesTest, OtherKindsAreSortedOnly) {
  Load(kKindXYZSets, {{3, 0, 1}, {1, 0, 2}, {1, 0, 3}, {2, 0, 4}, {0, 0, 5}});
  kv_CheckOverlayingNodes(1);
  EXPECT_EQ(Doc().NumNodes, 5);
  EXPECT_EQ(Doc().NumUniqueNodes, 5);
  const Nodes out = Stored(3);
  // Only X is compared; the two nodes at (1, 0) both stay, in either order.
  for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i - 1][0], out[i][0]);
  EXPECT_STREQ(kv_StatusBar().StatusText, "Sorting 5 nodes");
}

TEST_F(OverlayingNodesTest, OneNodeIsLeftAloneAndLabelsLoseTheirNodes) {
  kv_ShowStatusMessage("before");
  Load(kKindScattered, {{1, 1, 1}});
  kv_CheckOverlayingNodes(1);
  EXPECT_EQ(Doc().NumNodes, 1);
  // A single node leaves even the status text untouched.
  EXPECT_STREQ(kv_StatusBar().StatusText, "before");

  Load(kKindScattered, {{1, 1, 1}, {0, 0, 0}});
  kv_GrowPointLabels(1);
  ASSERT_GE(Doc().PointLabelCapacity, 1);
  Doc().NumPointLabels = 1;
  Doc().LabelData[0].Point = 2;
  kv_CheckOverlayingNodes(1);
  // Sorting moves (0, 0, 0) to the front, so node number 2 would now mean another node; the
  // label's link is reset to 0 although nothing was merged.
  EXPECT_EQ(Doc().LabelData[0].Point, 0);
  EXPECT_EQ(Doc().NumNodes, 2);
}

}  // namespace
