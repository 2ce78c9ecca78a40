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
}  // namespace kv_one
