/*
 * Gathers short rows of coloured cells and paints them as one rectangle. row() reserves space and
 * may flush first, while paint() merges the rows into a block and empties the list.
 */
#include "surface3d/pixel_block.h"

#include <algorithm>
#include <cstddef>

#include "drawing/pixel_blocks.h"

inline namespace kv_surface3d {

namespace {

long long Area(const RECT &r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }

}  // namespace

// The caller must fill every entry, since new ones start as 0, which is black, and do so before
// the next call, which may move the storage.
COLORREF *PixelBlock::row(int x, int y, int count) {
  const RECT box = rows_.empty() ? RECT{x, y, x + count, y + 1}
                                 : RECT{std::min<LONG>(box_.left, x), std::min<LONG>(box_.top, y),
                                        std::max<LONG>(box_.right, x + count), std::max<LONG>(box_.bottom, y + 1)};
  const auto pixels = static_cast<long long>(colours_.size()) + count;
  // Two 10-cell rows allow an area of 2 * 20 + 64 = 104, so rows 10 apart (area 110) are split.
  if (!rows_.empty() && Area(box) > 2 * pixels + 64) return paint(), row(x, y, count);
  box_ = box;
  rows_.push_back({x, y, count});
  colours_.resize(colours_.size() + static_cast<size_t>(count));
  return colours_.data() + colours_.size() - count;
}

void PixelBlock::paint() {
  if (rows_.empty()) return;
  const int width = box_.right - box_.left, height = box_.bottom - box_.top;
  block_.assign(static_cast<size_t>(Area(box_)), CLR_INVALID);
  const COLORREF *from = colours_.data();
  for (const Row &r : rows_) {
    COLORREF *to = block_.data() + static_cast<ptrdiff_t>(r.y - box_.top) * width + (r.x - box_.left);
    for (int i = 0; i < r.count; ++i, ++from)
      if (*from != CLR_INVALID) to[i] = *from;
  }
  kv_PaintPixelBlock(dc_, box_.left * cell_, box_.top * cell_, width, height, block_.data(), cell_);
  rows_.clear();
  colours_.clear();
}

}  // namespace kv_surface3d
