/*
 * Checks the conversion of a Z value into a fractional, zero-based position among the contour
 * levels, with the document's levels stored from index 1. Both tests vary the manual scale flags
 * and the Z extents, since these decide whether a value beyond the outer levels is clamped or
 * continues into an open band.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "view3d/level_index.h"

namespace {

struct Case {
  const char *name;
  int manual;
  double zLow, zHigh, z, want;
};

TEST(LevelIndexOfValue, Table) {
  // With levels 0, 10 and 30, the value 20 lies halfway through the second band: 1 + 10 / 20 =
  // 1.5. Open bands borrow the width of their neighbour: -4 gives -1 - 4 / 10 = -1.4 and 40 gives
  // 3 + 10 / 20 = 3.5.
  const Case cases[] = {
      {"inside the first band", 0, 0, 0, 5, 0.5},
      {"inside the second band", 0, 0, 0, 20, 1.5},
      {"on the last level", 0, 0, 0, 30, 2},
      {"above the last level", 0, 0, 0, 100, 2},
      {"below the first level", 0, 0, 0, -4, 0},
      {"on a middle level", 0, 0, 0, 10, 1},
      {"not a number", 0, 0, 0, NAN, 0},
      {"manual: below the extents, open band", 1, 0, 30, -4, -1.4},
      {"manual: above the extents, open band", 1, 0, 30, 40, 3.5},
      {"manual: inside the extents", 1, 0, 30, 30, 2},
      {"manual: wide extents clamp below", 1, -10, 50, -5, 0},
      {"manual: wide extents clamp above", 1, -10, 50, 45, 2},
  };
  auto doc = std::make_unique<PlotDocument>();
  doc->NumLevels = 3;
  doc->ContourLevelValue[1] = 0, doc->ContourLevelValue[2] = 10, doc->ContourLevelValue[3] = 30;
  for (const Case &c : cases) {
    doc->ManualScaleFlags = c.manual;
    doc->Settled.ExtentZLow = c.zLow, doc->Settled.ExtentZHigh = c.zHigh;
    EXPECT_DOUBLE_EQ(kv_LevelIndexOfValue(*doc, c.z), c.want) << c.name;
  }
}

// A single level has no band and so no width to divide by.
TEST(LevelIndexOfValue, OneLevelGivesZeroEverywhere) {
  auto doc = std::make_unique<PlotDocument>();
  doc->NumLevels = 1;
  doc->ContourLevelValue[1] = 4;
  for (int manual : {0, 4})
    for (double z : {-100.0, 4.0, 100.0}) {
      doc->ManualScaleFlags = manual;
      doc->Settled.ExtentZLow = 0, doc->Settled.ExtentZHigh = 10;
      EXPECT_EQ(kv_LevelIndexOfValue(*doc, z), 0) << manual << " " << z;
    }
}

}  // namespace
