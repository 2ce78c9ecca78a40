#include <vector>

inline namespace kv_one {
struct PixelBlock {
  virtual ~PixelBlock() = default;
  std::vector<int> rows;
  int Rows() const { return static_cast<int>(rows.size()); }
};

struct Counter {
  int count = 0;
  int Next() { return ++count; }
};

int CountRows();

// An inline function of the folder that the folder above calls as the folder defines it.
inline int RowsOf(const PixelBlock &block) { return block.Rows(); }
}  // namespace kv_one
