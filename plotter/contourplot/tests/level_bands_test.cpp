// The band of a value at the user's own levels, looked up from the least value of each band, checked against the
// level rule value by value: at, just below and just above every level and extent, between them and beyond them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "contourplot/level_bands.h"

namespace {

// The band of z by the rule: among L1..Lm the first i from 1 with Li <= z < Li+1 gives the index
// (i - 1) + (z - Li) / (Li+1 - Li), limited to 0..m-1; 0 at or below L1, m - 1 at or above Lm; outside Z extents
// held by hand the first or last band's slope carried on. Its integer part, limited to the palette, is the band.
int RuleBand(const PlotDocument &d, double z, int colours) {
  const double *l = d.ContourLevelValue;
  const int m = d.NumLevels;
  double f = 0;
  if (d.ManualScaleFlags != 0 && z < d.Settled.ExtentZLow) {
    f = (z - l[2]) / (l[2] - l[1]);
  } else if (d.ManualScaleFlags != 0 && z > d.Settled.ExtentZHigh) {
    f = (m - 1) + (z - l[m - 1]) / (l[m] - l[m - 1]);
  } else if (z >= l[m]) {
    f = m - 1;
  } else if (z > l[1]) {
    for (int i = 1; i < m; ++i)
      if (l[i] <= z && z < l[i + 1]) {
        f = std::clamp((i - 1) + (z - l[i]) / (l[i + 1] - l[i]), 0.0, m - 1.0);
        break;
      }
  }
  if (std::isnan(f) || f < 1) return 0;
  return f >= colours - 1 ? colours - 1 : static_cast<int>(f);
}

TEST(LevelBandsTest, EveryValueTakesTheBandOfTheLevelRule) {
  struct Case {
    const char *name;
    std::vector<double> levels;
    int colours;
    double extentLow = 0, extentHigh = 0;  // held by hand when they differ
  } cases[] = {
      {"even", {-1, -0.8, -0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6, 0.8, 1}, 10},
      {"uneven", {0, 0.4, 1.9, 2, 3.5, 6.2, 7}, 6},
      {"repeated", {0.5, 1, 1, 2.5, 4, 4, 4, 6}, 7},
      {"fewer colours than bands", {0, 1, 2, 3, 4, 5, 6, 7}, 4},
      {"one level", {3}, 1},
      {"tiny steps", {1, 1 + 1e-15, 1 + 3e-15, 2}, 3},
      {"extents held inside the levels", {0, 1, 3, 6, 10}, 4, 2, 7},
      {"extents held beyond the levels", {0, 1, 3, 6, 10}, 4, -5, 15},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto d = std::make_unique<PlotDocument>();
    d->CustomLevels = 1;
    d->NumLevels = static_cast<int>(c.levels.size());
    std::copy(c.levels.begin(), c.levels.end(), d->ContourLevelValue + 1);
    d->ManualScaleFlags = c.extentLow < c.extentHigh ? 4 : 0;
    d->Settled.ExtentZLow = c.extentLow, d->Settled.ExtentZHigh = c.extentHigh;
    LevelBands bands;
    bands.Build(*d, c.colours);
    std::vector<double> values{-1e9, -HUGE_VAL, HUGE_VAL, 1e9, c.extentLow, c.extentHigh};
    values.insert(values.end(), c.levels.begin(), c.levels.end());
    for (double v : std::vector<double>(values))
      for (double step : {-1.0, 1.0})
        for (double near = v, k = 0; k < 3; ++k) values.push_back(near = std::nextafter(near, step * HUGE_VAL));
    for (int k = 0; k <= 400; ++k)
      values.push_back(c.levels.front() - 2 + k * (c.levels.back() - c.levels.front() + 4) / 400);
    int near = 0;
    for (double v : values) {
      const int expected = RuleBand(*d, v, c.colours);
      EXPECT_EQ(bands.Band(v), expected) << v;
      EXPECT_EQ(bands.Band(v, near), expected) << v << " walked from " << near;
      near = (near + 5) % (c.colours + 2) - 1;  // from below, inside and above the palette
    }
  }
}

// The band rises with the value only between ascending levels and within extents held by hand.
TEST(LevelBandsTest, RisingOnlyWhereTheBandFollowsTheValue) {
  auto d = std::make_unique<PlotDocument>();
  d->CustomLevels = 1;
  d->NumLevels = 4;
  const double ascending[] = {0, 1, 1, 5}, unordered[] = {0, 2, 1, 5};
  struct Case {
    const char *name;
    const double *levels;
    int manual;
    double lo, hi;
    bool rising;
  } cases[] = {
      {"ascending", ascending, 0, -1e9, 1e9, true},
      {"out of order", unordered, 0, 0.5, 0.6, false},
      {"inside extents held by hand", ascending, 4, 0.5, 4, true},
      {"past extents held by hand", ascending, 4, 0.5, 4.5, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::copy(c.levels, c.levels + 4, d->ContourLevelValue + 1);
    d->ManualScaleFlags = c.manual, d->Settled.ExtentZLow = 0.2, d->Settled.ExtentZHigh = 4.2;
    LevelBands bands;
    bands.Build(*d, 3);
    EXPECT_EQ(bands.Rising(c.lo, c.hi), c.rising);
  }
}

}  // namespace
