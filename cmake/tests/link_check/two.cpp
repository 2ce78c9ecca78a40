/*
 * Passes a default block's 3 rows through the lower folder's inline Twice, giving 6.
 */
#include "one.h"

struct PixelBlock {
  double left = 0, right = 0;
  int width = 3;
  int Rows() const { return width; }
};

namespace kv_two {
int CountRows() {
  PixelBlock block;
  return kv_one::Twice(block.Rows());
}
}  // namespace kv_two
