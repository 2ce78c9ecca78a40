#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "surface4d/nice_interval.h"

namespace {

struct Case {
  double low, high;
  int count;
  double step;
};

TEST(NiceContourInterval, TableSteps) {
  const Case cases[] = {
      {0, 1, 10, 0.1},     {0, 7, 20, 0.4},   {0, 10, 20, 0.5},     {0, 100, 20, 5},
      {10, 0, 4, -2.5},    {3, 3, 20, 0},     {0, 1.0000005, 1, 1},  // within 2^-20 of 1: not 1.5
      {0, 4.5, 1, 5},      {0, 5, 1, 5},      {0, 5.1, 1, 10},      {0, 3e-12, 2, 1.5e-12},
      {0.3, 9.7, 20, 0.5}, {0.3, 9.7, 10, 1}, {-7, -1, 3, 2},       {0, 2.9, 1, 3},
  };
  for (const Case &c : cases) {
    double step = kv_NiceContourInterval(c.low, c.high, c.count);
    EXPECT_NEAR(step, c.step, std::fabs(c.step) * 1e-12) << c.low << ".." << c.high << " / " << c.count;
  }
}

TEST(NiceContourInterval, RangesBeyondTheDoubleRangeEnd) {
  // -1e308..1e308 spans more than the largest double: the step is still found.
  EXPECT_DOUBLE_EQ(kv_NiceContourInterval(-1e308, 1e308, 20), 1e307);
  EXPECT_EQ(kv_NiceContourInterval(1e308, -1e308, 1), 0);  // a step of 2e308 cannot be held
  EXPECT_DOUBLE_EQ(kv_NiceContourInterval(1e308, -1e308, 20), -1e307);
}

TEST(NiceContourInterval, UnmeasurableRangesGiveZero) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  EXPECT_EQ(kv_NiceContourInterval(0, inf, 20), 0);
  EXPECT_EQ(kv_NiceContourInterval(-inf, 0, 20), 0);
  EXPECT_EQ(kv_NiceContourInterval(nan, 1, 20), 0);
  EXPECT_EQ(kv_NiceContourInterval(1, nan, 20), 0);
  // A count below 1 counts as 1 instead of looping.
  EXPECT_EQ(kv_NiceContourInterval(0, 4.5, 0), 5);
  EXPECT_EQ(kv_NiceContourInterval(0, 4.5, -3), 5);
}

}  // namespace
