// The depth order of scatter symbols: ascending by depth whatever order the nodes come in, every node kept once.
#include "scatter4d/depth_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Runs kv_HeapSortByKey over four key lists, tagging each entry with its 1-based input position in
// i so that the sorted result can be traced back to its input.
TEST(DepthOrderTest, SortsAscendingAndKeepsEveryNode) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> depth(-5, 5);
  std::vector<double> shuffled(1000), few = {3, 1, 2}, equal(9, 0.5), descending;
  // Tenths from -5 to 5 give at most 101 distinct values, so 1000 keys must repeat.
  for (double &k : shuffled) k = std::round(depth(random) * 10) / 10;  // many equal keys
  for (int k = 50; k > 0; --k) descending.push_back(k);
  for (const std::vector<double> &keys : {shuffled, few, equal, descending}) {
    std::vector<DepthEntry> order;
    for (size_t k = 0; k < keys.size(); ++k)
      order.push_back(DepthEntry{keys[k], static_cast<int32_t>(k + 1), 1, 0, 0, 0});
    kv_HeapSortByKey(order.data(), order.size());
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(),
                               [](const DepthEntry &a, const DepthEntry &b) { return a.key < b.key; }));
    std::vector<bool> seen(keys.size(), false);
    for (const DepthEntry &e : order) {
      // The entry count is fixed, so no repeated i also means none is lost; {3, 1, 2} should give
      // i = 2, 3, 1.
      ASSERT_FALSE(seen[static_cast<size_t>(e.i - 1)]);
      seen[static_cast<size_t>(e.i - 1)] = true;
      // Catches a key parted from its node, which the order check alone would miss.
      EXPECT_EQ(e.key, keys[static_cast<size_t>(e.i - 1)]);
    }
  }
}

}  // namespace
