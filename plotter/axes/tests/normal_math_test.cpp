/*
 * Checks the error function, the normal distribution and its inverse, the two-sided quantile, and
 * the tick values of a probability axis. Probabilities are percentages unless
 * kProbabilityFractions is passed, so 97.5 and 0.975 can mean the same point.
 */
#include "axes/normal_math.h"

#include <gtest/gtest.h>

namespace {

TEST(NormalMath, ErfIsOddAndMeetsAtOne) {
  EXPECT_EQ(kv_Erf(0.0), 0.0);
  // Exact equality requires the negative side to mirror the positive one, not merely to come
  // close.
  for (double x : {0.3, 0.5, 1.0, 1.5, 2.0, 4.0}) EXPECT_EQ(kv_Erf(-x), -kv_Erf(x)) << x;
  // Values of the two fits, taken from an independent evaluation of the formulas.
  EXPECT_NEAR(kv_Erf(1.0), 0.8426746251890732, 1e-15);
  // The true value is about 0.5204999, so these numbers pin the fit itself, and a more accurate
  // formula would fail here.
  EXPECT_NEAR(kv_Erf(0.5), 0.5204413932286509, 1e-15);
  EXPECT_NEAR(kv_Erf(2.0), 0.995322265010666, 1e-14);
}

struct InverseCase {
  double p;
  int flags;
  double z;
  double tolerance;
};

TEST(NormalMath, InverseNormal) {
  // Values very near 50, such as 49.9995, give exactly 0. The ends 0 and 100 give finite limits of
  // about 6.35 instead of infinities, and anything outside them gives 0. A tolerance of 0 demands
  // equality.
  const InverseCase cases[] = {
      {50, 0, 0.0, 0.0},
      {49.9995, 0, 0.0, 0.0},
      {84.1345, 0, 1.0001750888749914, 1e-9},
      {97.725, 0, 2.0000024047088076, 1e-9},
      {2.275, 0, -2.0000024047088085, 1e-9},
      {0.1, 0, -3.090232318140543, 1e-9},
      {100, 0, 6.35009705062907, 1e-9},
      {0, 0, -6.35009705062907, 1e-9},
      {100.5, 0, 0.0, 0.0},
      {-1, 0, 0.0, 0.0},
      {0.975, kProbabilityFractions, 1.9599639468916996, 1e-9},
      {0.5, kProbabilityFractions, 0.0, 0.0},
  };
  for (const InverseCase &c : cases) EXPECT_NEAR(kv_InverseNormal(c.p, c.flags), c.z, c.tolerance) << c.p;
}

TEST(NormalMath, NormalCdf) {
  EXPECT_EQ(kv_NormalCdf(0.0, 0), 50.0);
  EXPECT_NEAR(kv_NormalCdf(1.0, 0), 84.13026377303729, 1e-10);
  EXPECT_NEAR(kv_NormalCdf(-3.0, 0), 0.13498980732264698, 1e-12);
  EXPECT_EQ(kv_NormalCdf(0.0, kProbabilityFractions), 0.5);
}

TEST(NormalMath, TwoSidedQuantile) {
  // The argument is the central share: 95 leaves 2.5 percent in each tail, hence 1.96.
  EXPECT_NEAR(kv_TwoSidedNormalZ(95), 1.9599634528560634, 1e-12);
  EXPECT_NEAR(kv_TwoSidedNormalZ(99), 2.5758289178711173, 1e-12);
  EXPECT_NEAR(kv_TwoSidedNormalZ(50), 0.6745740481450558, 1e-12);
  EXPECT_EQ(kv_TwoSidedNormalZ(0), 0.0);
  EXPECT_EQ(kv_TwoSidedNormalZ(-3), 0.0);
  EXPECT_EQ(kv_TwoSidedNormalZ(99.99995), 5.0);
}

struct TickCase {
  double v;
  // 0 looks for the tick at or below v, 1 for the one at or above it.
  int direction;
  int flags;
  double expected;
};

TEST(NormalMath, ProbabilityTickValue) {
  const int f = kProbabilityFractions;
  // Between the ticks 2 and 5, the value 3 goes down to 2 or up to 5, and a value on a tick stays
  // there. 1.99999 is close enough to count as 2. Past the last ticks the result comes from the
  // opposite end: 99.995 downward gives 0.00001, and 0.00001 upward gives 99.99999.
  const TickCase cases[] = {
      {3, 0, 0, 2},
      {2, 0, 0, 2},
      {1.99999, 0, 0, 2},
      {1.9, 0, 0, 1},
      {0.00001, 0, 0, 0.00001},
      {99.995, 0, 0, 0.00001},
      {99.99999, 0, 0, 0.00001},
      {50, 0, 0, 50},
      {3, 1, 0, 5},
      {5, 1, 0, 5},
      {99.999999, 1, 0, 99.99999},
      {0.00001, 1, 0, 99.99999},
      {0.000005, 1, 0, 99.99999},
      {50.5, 1, 0, 60},
      {0.03, 0, f, 0.02},
      {0.03, 1, f, 0.05},
  };
  for (const TickCase &c : cases)
    EXPECT_DOUBLE_EQ(kv_ProbabilityTickValue(c.v, c.direction, c.flags), c.expected) << c.v << " " << c.direction;
}

}  // namespace
