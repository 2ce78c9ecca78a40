#include "axes/tick_spacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "axes/number_format.h"
#include "axes_fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

class TickSpacing : public AxesTest {
 protected:
  double Choose(double lo, double hi, int32_t count, int format, bool coarse = false) {
    a_ = lo;
    b_ = hi;
    count_ = count;
    return kv_ChooseTickSpacing(doc_.TickMethod, a_, b_, count_, format, coarse);
  }
  double a_ = 0, b_ = 0;
  int32_t count_ = 0;
};

TEST_F(TickSpacing, ChosenCountAndNiceSteps) {
  EXPECT_DOUBLE_EQ(Choose(0, 7, 0, kFormatDefault), 0.5);
  EXPECT_EQ(count_, 14);
  EXPECT_EQ(a_, 0);
  EXPECT_EQ(b_, 7);
  EXPECT_DOUBLE_EQ(Choose(0, 1, 10, kFormatDefault), 0.1);
  EXPECT_DOUBLE_EQ(Choose(0, 1, 7, kFormatDefault), 0.15);
  EXPECT_DOUBLE_EQ(Choose(0, 1, 7, kFormatDefault, true), 0.2);
  EXPECT_DOUBLE_EQ(Choose(0, 1, 2, kFormatDefault, true), 0.5);
  EXPECT_DOUBLE_EQ(Choose(0, 6.5, 1, kFormatDefault, true), 6.5);  // one interval keeps the raw step
  EXPECT_DOUBLE_EQ(Choose(0, 70, 10, kFormatDefault, true), 5.0);
  EXPECT_DOUBLE_EQ(Choose(0, 70, 10, kFormatDefault), 8.0);
  EXPECT_DOUBLE_EQ(Choose(0, 55, 10, kFormatDefault), 6.0);
  // Descending extents give a negative step.
  EXPECT_DOUBLE_EQ(Choose(7, 0, 0, kFormatDefault), -0.5);
}

// Extents narrower than the values can tell apart take the step of their 14th digit: 1 .. 1 + 1e-15 in ten
// intervals would step by 1e-16, beneath a unit of the last place of 1.
TEST_F(TickSpacing, StepsNoFinerThanTheValuesTellApart) {
  struct {
    double lo, hi, step;
  } cases[] = {{1, 1 + 1e-15, 1e-13},     {1, 1 + 1e-13, 1e-13},
               {0.3, 0.1 + 0.2, 1e-14},   {1e10, 1e10 + 1e-6, 1e-3},
               {-5e20, -5e20 + 1e6, 1e7}, {1e-300, 1e-300 * (1 + 1e-15), 1e-313},
               {1, 1 + 1e-10, 1e-11},     {0, 7, 0.8}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    EXPECT_NEAR(Choose(c.lo, c.hi, 10, kFormatDefault), c.step, c.step * 1e-6);
  }
}

TEST_F(TickSpacing, EqualAndNonFiniteExtents) {
  EXPECT_EQ(Choose(3, 3, 5, kFormatDefault), 0.0);
  EXPECT_EQ(count_, 5);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Choose(0, inf, 0, kFormatDefault), 0.0);
  EXPECT_EQ(Choose(-1e308, 1e308, 0, kFormatDefault), 0.0);  // the range itself overflows
  EXPECT_EQ(Choose(std::nan(""), 1, 0, kFormatDefault), 0.0);
  EXPECT_EQ(b_, 1);
}

TEST_F(TickSpacing, RoundedExtentsWithATickMethod) {
  doc_.TickMethod = 1;
  EXPECT_DOUBLE_EQ(Choose(0.3, 9.7, 5, kFormatDefault), 2.0);
  EXPECT_DOUBLE_EQ(a_, 0.0);
  EXPECT_DOUBLE_EQ(b_, 10.0);
  // 2.5 and 3 do not reach the top in three steps; 4 does.
  EXPECT_DOUBLE_EQ(Choose(2.9, 10.1, 3, kFormatDefault), 4.0);
  EXPECT_DOUBLE_EQ(a_, 0.0);
  EXPECT_DOUBLE_EQ(b_, 12.0);
  // Written back in the order of the originals.
  EXPECT_DOUBLE_EQ(Choose(9.7, 0.3, 5, kFormatDefault), -2.0);
  EXPECT_DOUBLE_EQ(a_, 10.0);
  EXPECT_DOUBLE_EQ(b_, 0.0);
  // After 6 the next step is 10.
  EXPECT_DOUBLE_EQ(Choose(0, 7.5, 1, kFormatDefault), 7.5);
  EXPECT_DOUBLE_EQ(Choose(5.5, 61, 10, kFormatDefault), 10.0);
  EXPECT_DOUBLE_EQ(a_, 0.0);
  EXPECT_DOUBLE_EQ(b_, 100.0);
}

TEST_F(TickSpacing, FractionsHexadecimalAndPi) {
  EXPECT_DOUBLE_EQ(Choose(0, 1, 3, kFormatFractions), 1.0 / 3);
  EXPECT_DOUBLE_EQ(Choose(0, 1, 5, kFormatFractions), 1.0 / 5);
  EXPECT_DOUBLE_EQ(Choose(0, 1, 7, kFormatFractionsUnreduced), 1.0 / 7);
  EXPECT_DOUBLE_EQ(Choose(0, 0.3, 2, kFormatFractionsUnreduced), 1.0 / 4);  // 64 x 0.15 rounds to 10
  EXPECT_DOUBLE_EQ(Choose(0, 255, 4, kFormatHex), 64.0);
  EXPECT_DOUBLE_EQ(Choose(0, 3, 4, kFormatHex), 1.0);
  EXPECT_DOUBLE_EQ(Choose(0, 4e9, 1, kFormatHex), 4e9);  // beyond 32 bits: the general rule
  EXPECT_DOUBLE_EQ(Choose(-2e9, 2e9, 1, kFormatHex), 4294967296.0);
  EXPECT_DOUBLE_EQ(Choose(0, 2 * kPi, 4, kFormatPiMultiples), 0.5 * kPi);
  doc_.TickMethod = 2;
  EXPECT_DOUBLE_EQ(Choose(0.1, 0.9, 3, kFormatFractions), 0.5);  // 64 x 0.2667 rounds to 17
  EXPECT_DOUBLE_EQ(a_, 0.0);
  EXPECT_DOUBLE_EQ(b_, 1.5);
  EXPECT_DOUBLE_EQ(Choose(3, 250, 4, kFormatHex), 64.0);
  EXPECT_DOUBLE_EQ(a_, 0.0);
  EXPECT_DOUBLE_EQ(b_, 256.0);
  EXPECT_DOUBLE_EQ(Choose(0.1, 1.9 * kPi, 4, kFormatPiFractions), 0.5 * kPi);
  EXPECT_DOUBLE_EQ(a_, 0.0);
  EXPECT_DOUBLE_EQ(b_, 2 * kPi);
}

TEST_F(TickSpacing, MonthFormat) {
  EXPECT_DOUBLE_EQ(Choose(1, 12, 0, kFormatMonth), 1.0);
  EXPECT_EQ(a_, 1);
  EXPECT_EQ(b_, 12);
  EXPECT_EQ(count_, 12);
  EXPECT_DOUBLE_EQ(Choose(12.4, 1.5, 0, kFormatMonth), 1.0);
  EXPECT_EQ(a_, 13);
  EXPECT_EQ(b_, 1);
  EXPECT_EQ(count_, 13);
  doc_.TickMethod = 1;  // the general rule with rounding
  EXPECT_DOUBLE_EQ(Choose(1, 12, 11, kFormatMonth), 1.0);
}

TEST_F(TickSpacing, LongDateRanges) {
  EXPECT_DOUBLE_EQ(Choose(0, 3650, 0, kFormatDate), 730.0);
  EXPECT_EQ(a_, -30);   // 1 December 1899
  EXPECT_EQ(b_, 3654);  // 1 January 1910, after 28 December 1909
  EXPECT_EQ(count_, 7);
  // Under 120 days: half months; the low end on the 15th, the high end kept up to the 15th.
  EXPECT_DOUBLE_EQ(Choose(36970.2, 37050, 0, kFormatDateTime), 15.0);  // 20 March 2001 .. 8 June 2001
  EXPECT_EQ(a_, 36965);                                                // 15 March 2001
  EXPECT_EQ(b_, 37050);
  EXPECT_EQ(count_, 7);
  EXPECT_DOUBLE_EQ(Choose(36970, 37060, 0, kFormatDate), 15.0);  // .. 18 June 2001
  EXPECT_EQ(b_, 37073);                                          // 1 July 2001
  const double spans[][2] = {{61, 15},   {120, 30},   {240, 60},     {480, 180},
                             {960, 365}, {3650, 730}, {36500, 3650}, {365000, 36500}};
  for (const auto &span : spans) EXPECT_DOUBLE_EQ(Choose(1000, 1000 + span[0], 0, kFormatDate), span[1]) << span[0];
  // Extents given the later date first keep that order.
  EXPECT_DOUBLE_EQ(Choose(3650, 0, 0, kFormatDate), 730.0);
  EXPECT_EQ(a_, 3654);
  EXPECT_EQ(b_, -30);
  EXPECT_EQ(count_, 7);
}

// Calendar dates show no time of day from a day up: their steps there are whole days, where other numbers step by
// 1.5 and 2.5.
TEST_F(TickSpacing, CalendarDatesStepByWholeDays) {
  EXPECT_DOUBLE_EQ(Choose(48989.9, 49011.4, 10, kFormatDate), 3.0);  // 2.15 days a step: 2.5 for plain numbers
  EXPECT_DOUBLE_EQ(Choose(48989.9, 49011.4, 10, kFormatDefault), 2.5);
  EXPECT_DOUBLE_EQ(Choose(1000, 1030, 20, kFormatDate), 2.0);  // 1.5 days a step for plain numbers
  EXPECT_DOUBLE_EQ(Choose(1000, 1030, 20, kFormatDefault), 1.5);
  EXPECT_DOUBLE_EQ(Choose(1000, 1050, 10, kFormatDate), 5.0);
  EXPECT_DOUBLE_EQ(Choose(1000, 1030, 10, kFormatDateTime), 3.0);
}

TEST_F(TickSpacing, ShortDateAndTimeRanges) {
  EXPECT_DOUBLE_EQ(Choose(0.25, 0.5, 0, kFormatDateTime), 1.0 / 96);
  EXPECT_EQ(count_, 25);  // 15-minute ticks from 6:00 to 12:00
  EXPECT_EQ(a_, 0.25);
  EXPECT_EQ(b_, 0.5);
  EXPECT_DOUBLE_EQ(Choose(100, 103, 0, kFormatDate), 1.0);
  EXPECT_EQ(count_, 4);
  EXPECT_DOUBLE_EQ(Choose(100.1, 100.9, 0, kFormatDate), 1.0 / 24);
  EXPECT_EQ(count_, 21);  // 2:00 .. 22:00 widened to whole hours
  const double spans[][2] = {{2.5, 1},          {1.5, 0.25},        {0.75, 1.0 / 24},
                             {0.3, 1.0 / 48},   {0.2, 1.0 / 96},    {0.1, 1.0 / 144},
                             {0.03, 1.0 / 288}, {0.01, 1.0 / 1440}, {0.004, 1.0 / 2880}};
  for (const auto &span : spans) EXPECT_DOUBLE_EQ(Choose(500, 500 + span[0], 0, kFormatDate), span[1]) << span[0];
  // Below five minutes: the general rule.
  EXPECT_DOUBLE_EQ(Choose(0, 0.003, 3, kFormatDate), 0.001);
}

// Ranges from 1e-300 to 1e300 get a step that divides them into 4 to 20 intervals and, with rounding, whole
// steps that cover them.
TEST_F(TickSpacing, RangesOverSixHundredDecades) {
  for (int method : {0, 1}) {
    doc_.TickMethod = method;
    for (int k = -300; k <= 300; k += 25) {
      double lo = 3.3 * std::pow(10.0, k), hi = 7.9 * std::pow(10.0, k);
      double step = Choose(lo, hi, 0, kFormatDefault);
      ASSERT_GT(step, 0.0) << k;
      ASSERT_TRUE(std::isfinite(step)) << k;
      EXPECT_GE(count_, 4) << k;
      EXPECT_LE(count_, 20) << k;
      if (method == 1) {
        EXPECT_LE(a_, lo) << k;
        EXPECT_GE(b_ * (1 + 1e-6), hi) << k;
      } else {
        double intervals = (hi - lo) / step;
        EXPECT_GT(intervals, 1.0) << k;
        EXPECT_LT(intervals, 30.0) << k;
      }
    }
  }
}

}  // namespace
