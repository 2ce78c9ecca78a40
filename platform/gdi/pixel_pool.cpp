#include "gdi/pixel_pool.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "base/huge_pages.h"

namespace wp::gdi {
namespace {

// One picture request makes bitmaps of several sizes; its picture's block must outlive them.
constexpr size_t kKeptBlocks = 8;
constexpr size_t kKeptBytes = size_t{64} << 20;

struct Block {
  uint8_t *data;
  size_t size;
};

struct Pool {
  std::mutex mutex;
  std::vector<Block> kept;  // oldest first
  size_t bytes = 0;
};

// Lives to the end of the process: the blocks kept stay the pool's while exit handlers run.
Pool &pool() {
  static Pool *p = new Pool;
  return *p;
}

}  // namespace

PixelMemory takePixelMemory(size_t size) {
  Pool &p = pool();
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    for (size_t i = p.kept.size(); i-- > 0;) {
      if (p.kept[i].size != size) continue;
      uint8_t *data = p.kept[i].data;
      p.kept.erase(p.kept.begin() + static_cast<ptrdiff_t>(i));
      p.bytes -= size;
      return PixelMemory{data, false};
    }
  }
  // A large new block is zero without being written; huge pages make its first touches few.
  auto *data = static_cast<uint8_t *>(std::calloc(size ? size : 1, 1));
  adviseHugePages(data, size);
  return PixelMemory{data, true};
}

void keepPixelMemory(uint8_t *data, size_t size) {
  if (data == nullptr) return;
  if (size > kKeptBytes) {
    std::free(data);
    return;
  }
  Pool &p = pool();
  std::vector<uint8_t *> dropped;
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    p.kept.push_back(Block{data, size});
    p.bytes += size;
    while (p.kept.size() > kKeptBlocks || p.bytes > kKeptBytes) {
      dropped.push_back(p.kept.front().data);
      p.bytes -= p.kept.front().size;
      p.kept.erase(p.kept.begin());
    }
  }
  for (uint8_t *d : dropped) std::free(d);
}

}  // namespace wp::gdi
