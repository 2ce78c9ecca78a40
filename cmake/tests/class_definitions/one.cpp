/*
 * Gives 3: two rows plus a new counter's first step.
 */
#include "one.h"

inline namespace kv_one {
int CountRows() {
  PixelBlock block;
  block.rows.resize(2);
  Counter counter;
  return RowsOf(block) + counter.Next();
}
}  // namespace kv_one
