#include <gtest/gtest.h>

#include "plotaxes/axis_geometry.h"

namespace {

// Which ticks get labels: every (k + 1)th from the first, the smallest k whose labels fit (count - 1) * q / (k + 1)
// below the axis length, and the last; no k fits when even one label in all the room is too wide.
TEST(LabelThinning, LabelsFitTheAxis) {
  struct Case {
    int count, q, extent;
    int k;
  } cases[] = {
      {11, 50, 1000, 0},            // 500 < 1000: every tick
      {11, 300, 1000, 3},           // 3000 / 4 = 750 < 1000
      {2001, 2000000, 1000, 2000},  // 4e9: wider than an int, no k fits
      {2001, 1073741, 4000, 2000},  // 2147482000 / 2000 > 4000
      {2001, 1000, 5000, 400},      // 2e6 / 401 < 5000
  };
  for (const Case &c : cases) {
    const LabelThinning thin = kv_LabelThinning(c.count, c.q, c.extent);
    EXPECT_EQ(thin.k, c.k) << c.count << " ticks, labels " << c.q << " wide, axis " << c.extent;
    EXPECT_TRUE(kv_ThinnedIn(c.count, thin));
    EXPECT_EQ(kv_ThinnedIn(2, thin), c.k == 0) << c.count << " ticks, labels " << c.q << " wide";
  }
}

}  // namespace
