#include <vector>

#include "one.h"

// A class at global scope, outside the folder's namespace: the other folder gives the name another layout.
struct PixelBlock {
  std::vector<int> rows;
  int Rows() const { return static_cast<int>(rows.size()); }
};

namespace kv_one {
int CountRows() {
  PixelBlock block;
  block.rows.resize(2);
  return Twice(block.Rows());
}
}  // namespace kv_one
