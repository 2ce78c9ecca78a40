/*
 * Checks the tick positions of the 3D box, the order in which cells are visited and the index
 * sort, without drawing a picture. Most tests run a table of cases through one function. Tick
 * lists are compared exactly, so the expected values must carry the same rounding as the computed
 * ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "axes/number_format.h"
#include "documents/plot_document.h"
#include "pageparts/box_frame.h"
#include "pageparts/surface_ticks.h"
#include "surface3d/view_order.h"

namespace {

// A range that holds no multiple of the step gives no tick on the floor but its end value on a
// back wall. A date step of 10 days still gives plain multiples.
TEST(BoxTicks, Table) {
  const struct {
    const char *name;
    double start, end, t;
    int format;
    bool back_wall;
    std::vector<double> ticks;
  } cases[] = {
      {"multiples from the first one inside", 0.5, 3.2, 1, kFormatDefault, false, {1, 2, 3}},
      {"start on a multiple", 0, 2, 1, kFormatDefault, false, {0, 1, 2}},
      {"negative start", -2.5, 0, 1, kFormatDefault, false, {-2, -1, 0}},
      {"no multiple in the range: floor", 0.5, 0.9, 1, kFormatDefault, false, {}},
      {"no multiple in the range: back wall shows the end", 0.5, 0.9, 1, kFormatDefault, true, {0.9}},
      {"short date steps are plain", 0, 20, 10, kFormatDate, false, {0, 10, 20}},
  };
  for (const auto &c : cases) EXPECT_EQ(kv_BoxTicks(c.start, c.end, c.t, c.format, c.back_wall), c.ticks) << c.name;
}

// Stands in for the calendar step and jumps far beyond the high X, so a date axis keeps just the
// tick at its low corner.
int32_t NoStep(double, int32_t serial) { return serial + 1000000; }

// Lines across a surface: from the first multiple of the floor's step, (k + 1) steps when k steps lie below the
// floor's low X (scaled corners divided by the factor); on a date axis with a long step from the low X itself.
TEST(SurfaceLineTicks, StartAtTheFirstMultipleOrOnADateAxisAtTheLowCorner) {
  // The expected ticks repeat the running addition, since 6 * 0.1 + 0.1 need not equal 7 * 0.1 in
  // floating point. For low 0.55 and step 0.1, five steps lie below, so the first tick is 6 * 0.1.
  const struct {
    const char *name;
    double low, high, step;
    int format;
    std::vector<double> ticks;
  } cases[] = {
      {"five steps lie below: the sixth",
       0.55,
       0.85,
       0.1,
       kFormatDefault,
       {6 * 0.1, 6 * 0.1 + 0.1, (6 * 0.1 + 0.1) + 0.1}},
      {"the low X on a multiple", 0.5, 0.6, 0.1, kFormatDefault, {5 * 0.1, 5 * 0.1 + 0.1}},
      {"a date axis, step 30", 35000.5, 35003, 30, kFormatDate, {35000.5}},
  };
  auto doc = std::make_unique<PlotDocument>();
  DrawContext context(DrawRequest{}, *doc);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    doc->NumberFormatX = c.format;
    Page3D page(context);
    // A factor other than 1 shows whether the wall corners are divided back. Doubling and halving
    // are exact in binary, so 35000.5 returns unchanged.
    page.fx = 2;
    page.walls[kFloorWall].low[0] = 2 * c.low, page.walls[kFloorWall].high[0] = 2 * c.high;
    page.walls[kFloorWall].tickA = c.step;
    EXPECT_EQ(kv_SurfaceLineTicks(page, 0, NoStep), c.ticks);
  }
}

TEST(BoxTicks, CalendarStepsEndAtTheAxisEnd) {
  // 35000.5 .. 35400 every 60 days: the start, the first of every odd month after it, the end.
  const std::vector<double> ticks = kv_BoxTicks(35000.5, 35400, 60, kFormatDate, false);
  // Stops the test here on a short list, since front() and back() need at least one element.
  ASSERT_GE(ticks.size(), 3u);
  EXPECT_EQ(ticks.front(), 35000.5);
  EXPECT_EQ(ticks.back(), 35400);
  for (size_t k = 1; k < ticks.size(); ++k) {
    EXPECT_GT(ticks[k], ticks[k - 1]);
    // Two calendar months last 62 days at most, as from 1 July to 1 September.
    EXPECT_LE(ticks[k] - ticks[k - 1], 62);
  }
}

// A multiple that falls on the bottom is left out, while 10 is still accepted for a top of 9.999.
// A step of 0 gives an empty list.
TEST(BoxZTicks, Table) {
  const struct {
    double zmin, zmax, t;
    std::vector<double> ticks;
  } cases[] = {
      {0, 10, 2, {2, 4, 6, 8, 10}},  // none at the bottom
      {0, 9.999, 2, {2, 4, 6, 8, 10}},
      {-3, 1, 1, {-2, -1, 0, 1}},
      {0, 1, 0, {}},
  };
  for (const auto &c : cases) EXPECT_EQ(kv_BoxZTicks(c.zmin, c.zmax, c.t), c.ticks) << c.zmin << ".." << c.zmax;
}

// The outer loop changes between columns and rows at 45, 135, 225 and 315 degrees, so the cases
// sit on or beside those angles. A negative scale factor reverses the run on its own axis: at 44
// degrees the columns go 4 to 1, but 1 to 4 with fx = -1.
TEST(ViewOrder, FarCellsFirst) {
  // Cells 1..4 x 1..3.
  const struct {
    int azimuth;
    double fx, fy;
    bool columns_outer;
    IndexRun outer, inner;
  } cases[] = {
      {44, 1, 1, true, {4, 1, -1}, {3, 1, -1}},  {45, 1, 1, false, {3, 1, -1}, {4, 1, -1}},
      {90, 1, 1, false, {3, 1, -1}, {1, 4, 1}},  {135, 1, 1, true, {1, 4, 1}, {3, 1, -1}},
      {180, 1, 1, true, {1, 4, 1}, {1, 3, 1}},   {225, 1, 1, false, {1, 3, 1}, {1, 4, 1}},
      {314, 1, 1, false, {1, 3, 1}, {4, 1, -1}}, {315, 1, 1, true, {4, 1, -1}, {1, 3, 1}},
      {44, -1, 1, true, {1, 4, 1}, {3, 1, -1}},  {45, 1, -2, false, {1, 3, 1}, {4, 1, -1}},
  };
  for (const auto &c : cases) {
    const ViewOrder o = kv_ViewOrder(c.azimuth, 1, 4, 1, 3, c.fx, c.fy);
    EXPECT_EQ(o.columnsOuter, c.columns_outer) << c.azimuth;
    EXPECT_EQ(o.outer.first, c.outer.first) << c.azimuth;
    EXPECT_EQ(o.outer.last, c.outer.last) << c.azimuth;
    EXPECT_EQ(o.outer.step, c.outer.step) << c.azimuth;
    EXPECT_EQ(o.inner.first, c.inner.first) << c.azimuth;
    EXPECT_EQ(o.inner.last, c.inner.last) << c.azimuth;
    EXPECT_EQ(o.inner.step, c.inner.step) << c.azimuth;
  }
}

TEST(IndexHeapSort, OrdersTheIndicesByKey) {
  const std::vector<std::vector<double>> cases = {
      {3, 1, 2}, {1, 2}, {2, 1}, {5, 5, 5, 1}, {0.5, -2, 7, 3.25, 3.25, -9, 11, 0}, {4, 3, 2, 1, 0, -1, -2},
  };
  for (const auto &c : cases) {
    const int n = static_cast<int>(c.size());
    // The sort counts from 1, so slot 0 of both arrays is padding. For keys 3, 1, 2 the sorted
    // indices are 2, 3, 1.
    std::vector<double> keys(1, 0);
    keys.insert(keys.end(), c.begin(), c.end());
    std::vector<int> perm(static_cast<size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) perm[static_cast<size_t>(k)] = k;
    kv_IndexHeapSort(n, keys.data(), perm.data());
    // Sorting a copy shows that each index is still there once; the order check alone would pass
    // if one index filled every slot.
    std::vector<int> seen(perm.begin() + 1, perm.end());
    std::sort(seen.begin(), seen.end());
    for (int k = 1; k <= n; ++k) EXPECT_EQ(seen[static_cast<size_t>(k - 1)], k) << "a permutation";
    for (int k = 1; k < n; ++k) EXPECT_LE(keys[static_cast<size_t>(perm[k])], keys[static_cast<size_t>(perm[k + 1])]);
  }
}

}  // namespace
