#include <gtest/gtest.h>

#include "xyplot/xy_extents.h"

namespace {

TEST(XYExtents, LogEndsRoundToOneTwoFive) {
  struct {
    double lo, hi, wantLo, wantHi;
  } cases[] = {
      {150, 4000, 100, 5000},
      {400, 700, 200, 1000},
      {700, 800, 500, 1000},
      {0.05, 0.05, 0.05, 0.05},  // already on 1, 2, 5
      {1000.5, 9999, 1000, 10000},  // within the 1.001 tolerance
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    EXPECT_DOUBLE_EQ(kv_RoundLogEnd(c.lo, false, false), c.wantLo);
    EXPECT_DOUBLE_EQ(kv_RoundLogEnd(c.hi, true, false), c.wantHi);
  }
  EXPECT_DOUBLE_EQ(kv_RoundLogEnd(400, false, true), 100);
  EXPECT_DOUBLE_EQ(kv_RoundLogEnd(400, true, true), 1000);
}

TEST(XYExtents, LinearExtentsSnapOutwardInTheirDirection) {
  struct {
    double lo, hi, step, wantLo, wantHi;
  } cases[] = {
      {0.3, 9.2, 1, 0, 10},
      {9.2, 0.3, 1, 10, 0},
      {-2.5, 2.5, 2, -4, 4},
      {0, 10, 2, 0, 10},
  };
  for (const auto &c : cases) {
    double lo = c.lo, hi = c.hi;
    kv_SnapOutward(lo, hi, c.step);
    EXPECT_DOUBLE_EQ(lo, c.wantLo) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(hi, c.wantHi) << c.lo << ".." << c.hi;
  }
}

}  // namespace
