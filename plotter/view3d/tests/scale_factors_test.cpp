/*
 * Checks the default scale factors, first for extents passed directly and then for the choice
 * between displayed and data extents. Each case starts from a zeroed document, because the old
 * factors and flags are inputs as well: the sign of an old factor, a fixed factor and the
 * logarithmic bits influence the result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "view3d/scale_factors.h"

namespace {

// The extents, the state of the document before the call, and the factors and logarithmic flags
// expected after it. In these rows bit 1 of fixed and bit 0x100 of log_flags concern the X axis.
struct Case {
  const char *name;
  double x0, x1, y0, y1, z0, z1;
  double old_x, old_y, old_z;
  int fixed, log_flags;
  double sx, sy, sz;
  int log_after;
};

TEST(Set3DScaleFactors, Table) {
  // For spans 300, 100 and 50 the longer side keeps 1, Y gets 300 / 100 = 3 and Z gets half of 300
  // over 50 = 3. A logarithmic 0.1 to 1000 counts as 4 decades. With X fixed at 2, Y still follows
  // the unscaled span, 10 / 2 = 5, but Z follows the scaled one: 10 * 2 / 2 / 5 = 2.
  const Case cases[] = {
      {"longer X", 0, 300, 0, 100, 0, 50, 0, 0, 0, 0, 0, 1, 3, 3, 0},
      {"shorter X stretched", 0, 1, 0, 3, 0, 1, 0, 0, 0, 0, 0, 3, 1, 1.5, 0},
      {"sign of the old Y factor kept", 0, 3, 0, 1, 0, 1, 0, -2, 0, 0, 0, 1, -3, 1.5, 0},
      {"four significant digits", 0, 7, 0, 3, 0, 1, 0, 0, 0, 0, 0, 1, 2.333, 3.5, 0},
      {"equal Z bounds span 1", 0, 4, 0, 2, 5, 5, 0, 0, 0, 0, 0, 1, 2, 2, 0},
      {"mirrored X mirrors Z", 0, 300, 0, 100, 0, 50, -1, 0, 0, 0, 0, -1, 3, -3, 0},
      {"logarithmic X in decades", 0.1, 1000, 0, 2, 0, 1, 0, 0, 0, 0, 0x100, 1, 2, 2, 0x100},
      {"logarithmic X with a bound of 0 turns linear", 0, 1000, 0, 100, 0, 1, 0, 0, 0, 0, 0x100, 1, 10, 500, 0},
      {"a fixed X factor survives once", 0, 10, 0, 2, 0, 5, 2, 0, 0, 1, 0, 2, 5, 2, 0},
      {"a fixed factor of 0 is replaced", 0, 10, 0, 2, 0, 5, 0, 0, 0, 1, 0, 1, 5, 1, 0},
      // Spans that cannot be measured count as equal to the other one instead of dividing by zero.
      {"zero Y span", 0, 10, 3, 3, 0, 5, 0, 0, 0, 0, 0, 1, 1, 1, 0},
      {"zero X and Y spans", 2, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0.5, 0},
  };
  for (const Case &c : cases) {
    PlotDocument doc;
    std::memset(&doc, 0, sizeof doc);
    doc.ScaleFactorX = c.old_x;
    doc.ScaleFactorY = c.old_y;
    doc.ScaleFactorZ = c.old_z;
    doc.FixedScaleFactors = c.fixed;
    doc.LogFlags3D = c.log_flags;
    kv_Set3DScaleFactors(doc, c.x0, c.x1, c.y0, c.y1, c.z0, c.z1);
    EXPECT_DOUBLE_EQ(doc.ScaleFactorX, c.sx) << c.name;
    EXPECT_DOUBLE_EQ(doc.ScaleFactorY, c.sy) << c.name;
    EXPECT_DOUBLE_EQ(doc.ScaleFactorZ, c.sz) << c.name;
    EXPECT_EQ(doc.FixedScaleFactors, 0) << c.name;
    EXPECT_EQ(doc.LogFlags3D, c.log_after) << c.name;
  }
}

// Displayed extents 0..300 x 0..100 x 0..50 against data extents 0..1 x 0..3 x 0..1: which set the factors follow.
TEST(Update3DScaleFactors, DisplayedExtentsOnlyWhenSetByHand) {
  for (const int manual : {0, 1}) {
    PlotDocument doc;
    std::memset(&doc, 0, sizeof doc);
    doc.ManualScaleFlags = manual;
    // The low bounds stay 0 from the memset, so the high bounds are the spans.
    doc.Settled.ExtentXHigh = 300;
    doc.Settled.ExtentYHigh[1] = 100;
    doc.Settled.ExtentZHigh = 50;
    doc.DataXMax = 1;
    doc.Settled.YDataHigh[1] = 3;
    doc.DataZMax = 1;
    kv_Update3DScaleFactors(doc);
    EXPECT_DOUBLE_EQ(doc.ScaleFactorX, manual != 0 ? 1 : 3) << manual;
    EXPECT_DOUBLE_EQ(doc.ScaleFactorY, manual != 0 ? 3 : 1) << manual;
    EXPECT_DOUBLE_EQ(doc.ScaleFactorZ, manual != 0 ? 3 : 1.5) << manual;
  }
}

}  // namespace
