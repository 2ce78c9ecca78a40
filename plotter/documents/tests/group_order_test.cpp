/*
 * Checks that kv_SortGroup sorts doubles in place into ascending order with the NaNs last. Each
 * input is copied and ordered by the standard library as a reference, then the two results are
 * compared element by element. The inputs run from an empty group to 100000 values with infinities
 * and NaNs mixed in.
 */
#include "documents/group_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The values in ascending order as the comparison defines it, the NaNs after them.
std::vector<double> Expected(std::vector<double> v) {
  // NaNs are set aside first because std::sort needs a strict weak ordering, which < does not give
  // with NaNs among the values.
  auto nan = std::partition(v.begin(), v.end(), [](double y) { return !std::isnan(y); });
  std::sort(v.begin(), nan);
  return v;
}

void ExpectGroupOrder(std::vector<double> v) {
  const std::vector<double> expected = Expected(v);
  kv_SortGroup(v.data(), v.size());
  ASSERT_EQ(v.size(), expected.size());
  for (size_t i = 0; i < v.size(); ++i) {
    // A NaN never equals itself, so it is tested by kind; 0 and -0.0 compare equal, so their order
    // is free.
    if (std::isnan(expected[i]))
      EXPECT_TRUE(std::isnan(v[i])) << i;
    else
      EXPECT_EQ(v[i], expected[i]) << i;
  }
}

// Random values with repeats, large enough for the vectorised sort's partitioning, with the given values mixed in.
std::vector<double> Mixed(size_t n, const std::vector<double> &special) {
  std::mt19937 rng(11);
  std::normal_distribution<double> noise(5, 3);
  std::vector<double> v(n);
  // Rounding to eighths makes the repeats: 5.06 and 4.98 both become 5.
  for (double &y : v) y = std::round(noise(rng) * 8) / 8;
  std::uniform_int_distribution<size_t> at(0, n - 1);
  for (double s : special) v[at(rng)] = s;
  return v;
}

TEST(GroupOrder, AscendingWithInfinitiesAtTheEndsAndNaNLast) {
  const std::vector<std::vector<double>> cases = {
      {},
      {3},
      {2, 1},
      {kNaN, 1},
      {kInf, -kInf},
      {4, kInf, -1, kNaN, -kInf, 0, -0.0, 2, kInf, -kInf},
      {kNaN, kNaN, kInf},
      {std::numeric_limits<double>::max(), kInf, std::numeric_limits<double>::denorm_min(), -1e308},
      Mixed(1000, {}),
      Mixed(100000, {kInf, kInf, -kInf, kNaN, kNaN, kNaN, -kInf}),
  };
  for (const std::vector<double> &c : cases) ExpectGroupOrder(c);
}

}  // namespace
