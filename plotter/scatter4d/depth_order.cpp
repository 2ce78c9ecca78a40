/*
 * Sorts depth entries in place with a 1-based heap: one loop first builds it, then repeatedly
 * moves the largest key behind the shrinking heap.
 */
#include "scatter4d/depth_order.h"

inline namespace kv_scatter4d {

void kv_HeapSortByKey(DepthEntry *order, size_t count) {
  if (count < 2) return;
  auto at = [order](size_t k) -> DepthEntry & { return order[k - 1]; };  // 1-based
  size_t l = count / 2 + 1, r = count;
  for (;;) {
    DepthEntry held;
    if (l > 1) {
      held = at(--l);
    } else {
      held = at(r);
      at(r) = at(1);
      if (--r == 1) {
        at(1) = held;
        return;
      }
    }
    // Sift down: larger children move up until held fits, where j = r + 1 ends the loop.
    size_t i = l, j = 2 * l;
    while (j <= r) {
      if (j < r && at(j).key < at(j + 1).key) ++j;
      if (held.key < at(j).key) {
        at(i) = at(j);
        i = j;
        j += j;
      } else {
        j = r + 1;
      }
    }
    at(i) = held;
  }
}

}  // namespace kv_scatter4d
