/*
 * Gives 5: second count 2, CountRows 3, empty block 0.
 */
#include "one.h"

inline namespace kv_five {
int Count() {
  kv_one::Counter counter;
  counter.Next();
  kv_one::PixelBlock block;
  return counter.Next() + kv_one::CountRows() + kv_one::RowsOf(block);
}
}  // namespace kv_five
