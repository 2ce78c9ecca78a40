#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "support/device_coordinates.h"

namespace {

// Values a drawing can compute from extreme data: every one gives a device coordinate within +/-1048576 that a few
// more pixels can be added to, truncated toward zero inside the range, and NaN -1.
TEST(DeviceCoordinateTest, TruncatesAndClampsEveryDouble) {
  const struct {
    double x;
    int32_t expected;
  } cases[] = {{2.9, 2},
               {-2.9, -2},
               {-0.5, 0},
               {1048576.9, 1048576},
               {2147483648.0, 1048576},
               {-2147483649.0, -1048576},
               {1e308, 1048576},
               {-DBL_MAX, -1048576},
               {HUGE_VAL, 1048576},
               {-HUGE_VAL, -1048576},
               {std::nan(""), -1}};
  for (const auto &c : cases) EXPECT_EQ(kv_TruncatedPlotCoordinate(c.x), c.expected) << c.x;
}

TEST(DeviceCoordinateTest, InfinitiesRoundToTheBounds) {
  EXPECT_EQ(kv_ClampedPlotCoordinate(HUGE_VAL), 1048576);
  EXPECT_EQ(kv_ClampedPlotCoordinate(-HUGE_VAL), -1048576);
  EXPECT_EQ(kv_ClampedPlotCoordinate(-1e300), -1048576);
}

}  // namespace
