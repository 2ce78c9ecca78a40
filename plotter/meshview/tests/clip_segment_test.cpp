// Segments of the shaded view cut to the displayed Z range: where their ends move, and when nothing is left.
#include <gtest/gtest.h>

#include "meshview/mesh_pixels.h"

namespace {

TEST(ClipSegmentTest, EndsMoveToTheZRangeOrTheSegmentIsDropped) {
  const struct {
    const char *name;
    DepthPoint a, b;
    bool kept;
    DepthPoint clippedA, clippedB;
  } cases[] = {
      {"inside", {1, 2, 3, 0.1}, {5, 6, 7, 0.2}, true, {1, 2, 3, 0.1}, {5, 6, 7, 0.2}},
      // 0.3 * 20 / 0.4 is 15 exactly; 0.3 / 0.4 * 20 falls just short of it.
      {"start above the range", {20, 28, 8, 0.4}, {0, 0, 0, 0}, true, {15, 21, 6, 0.3}, {0, 0, 0, 0}},
      {"end below the range", {0, 0, 0, 0.2}, {20, 40, 10, -0.2}, true, {0, 0, 0, 0.2}, {10, 20, 5, 0}},
      {"both ends at one Z above", {0, 0, 0, 2}, {9, 9, 9, 2}, false, {}, {}},
      {"both ends at one Z below", {0, 0, 0, -2}, {9, 9, 9, -2}, false, {}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    DepthPoint a = c.a, b = c.b;
    ASSERT_EQ(kv_ClipSegmentToZRange(a, b, 0, 0.3), c.kept);
    if (!c.kept) continue;
    for (const auto &[got, want] : {std::pair{a, c.clippedA}, std::pair{b, c.clippedB}}) {
      EXPECT_EQ(got.X, want.X);
      EXPECT_EQ(got.Y, want.Y);
      EXPECT_DOUBLE_EQ(got.d, want.d);
      EXPECT_EQ(got.Z, want.Z);
    }
  }
}

}  // namespace
