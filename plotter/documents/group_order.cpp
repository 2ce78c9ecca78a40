#include "documents/group_order.h"

#include <algorithm>
#include <cmath>

#include <hwy/contrib/sort/vqsort.h>

inline namespace kv_documents {

namespace {

// Where a value that is not finite goes: -inf, +inf, NaN.
int Rank(double v) { return std::isnan(v) ? 2 : v > 0 ? 1 : 0; }

}  // namespace

void kv_SortGroup(double *values, size_t count) {
  if (count < 2) return;
  double *const end = values + count;
  // The vectorised sort takes finite values only (it turns an infinity into the largest finite value and a NaN into
  // anything): the others are set apart behind them and ordered on their own.
  double *const finite_end = std::partition(values, end, [](double v) { return std::isfinite(v); });
  std::sort(finite_end, end, [](double a, double b) { return Rank(a) < Rank(b); });
  hwy::Sorter()(values, static_cast<size_t>(finite_end - values), hwy::SortAscending());
  double *const lows_end = std::find_if(finite_end, end, [](double v) { return Rank(v) != 0; });
  std::rotate(values, finite_end, lows_end);
}

}  // namespace kv_documents
