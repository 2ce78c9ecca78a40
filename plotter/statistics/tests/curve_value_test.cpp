// The value of a curve at an X on the scale types that interpolate differently.
#include <cmath>
#include <vector>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "statistics/curve_value.h"

namespace {

class CurveValueTest : public DocumentTest {
 protected:
  // Rebuilds curve 1 of document 1 from the two lists, which must be equally long and hold at most
  // eight points. The capacities are set before the allocation, and the points are written only
  // after it.
  void Curve(int scale, const std::vector<double> &x, const std::vector<double> &y, int ascending = -1) {
    PlotDocument &d = *g_DocTable[1];
    d.CurveCapacity = 2;
    d.CurvePoints = 8;
    int result = 0;
    kv_AllocCurveArrays(1, result);
    ASSERT_EQ(result, 0);
    d.ScaleType = static_cast<uint8_t>(scale);
    d.NumCurves = 1;
    d.NumPoints[1] = static_cast<int>(x.size());
    d.XSorted[1] = ascending;
    for (size_t i = 0; i < x.size(); ++i) {
      kv_X(d, static_cast<int>(i) + 1, 1) = x[i];
      kv_Y(d, static_cast<int>(i) + 1, 1) = y[i];
    }
  }
};

// On scale 2, halfway between Y 1 and 100 reads 10, the geometric middle, but a Y of 0 falls back
// to the straight 50. Scale 3 does the same along X. Scale 9 holds the Y of the point before,
// still 10 at X = 2 itself, and runs one step past the last point, to 4. In the unsorted case X =
// 5 is crossed twice and the first segment wins.
TEST_F(CurveValueTest, InterpolatesInTheSpaceOfTheAxes) {
  const double fail = NAN;
  struct Case {
    int scale;
    std::vector<double> x, y;
    int ascending;
    double at, want;
  } cases[] = {
      {1, {1, 2, 3}, {10, 20, 30}, 1, 2.5, 25},
      {1, {1, 2, 3}, {10, 20, 30}, -1, 3, 30},
      {1, {1, 2, 3}, {10, 20, 30}, 1, 3.01, fail},
      {9, {1, 2, 3}, {10, 20, 30}, 1, 1.5, 10},
      {9, {1, 2, 3}, {10, 20, 30}, 1, 2, 10},
      {9, {1, 2, 3}, {10, 20, 30}, 1, 2.5, 20},
      {9, {1, 2, 3}, {10, 20, 30}, 1, 4, 30},
      {9, {1, 2, 3}, {10, 20, 30}, 1, 4.01, fail},
      {9, {1, 2, 3}, {10, 20, 30}, 1, 0.5, fail},
      {2, {0, 1}, {1, 100}, 1, 0.5, 10},
      {2, {0, 1}, {0, 100}, 1, 0.5, 50},
      {3, {1, 100}, {0, 2}, 1, 10, 1},
      {1, {0, 10, 0}, {0, 10, 20}, 0, 5, 5},
      {9, {4}, {7}, 1, 4, 7},
      {9, {4}, {7}, 1, 4.5, fail},
  };
  for (const Case &c : cases) {
    Curve(c.scale, c.x, c.y, c.ascending);
    // 5 is neither outcome, so the call has to set the code itself; start is passed by reference
    // and begins anew for each case.
    int32_t code = 5, start = 1;
    const double y = kv_CurveYAtX(*g_DocTable[1], code, 1, c.at, start);
    if (std::isnan(c.want)) {
      EXPECT_EQ(code, -1) << c.scale << " at " << c.at;
    } else {
      EXPECT_EQ(code, 0) << c.scale << " at " << c.at;
      EXPECT_NEAR(y, c.want, 1e-9) << c.scale << " at " << c.at;
    }
  }
  int32_t code = 0, start = 3;
  Curve(1, {1, 2, 3}, {10, 20, 30});
  kv_CurveYAtX(*g_DocTable[1], code, 1, 2.5, start);
  EXPECT_EQ(code, -1);  // a start at the last point searches nothing
  start = 1;
  kv_CurveYAtX(*g_DocTable[1], code, 2, 2.5, start);
  EXPECT_EQ(code, -1);  // no such curve
}

}  // namespace
