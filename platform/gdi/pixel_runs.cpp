/*
 * Gathers single pixels and their growing bounding box, then turns them into images, one for the
 * whole box or one per occupied grid square. Pixels pile up in call order through add, and both
 * take functions build their results with imageOf and then empty the list. They leave box_ as it
 * is, since add starts a new box whenever the list is empty.
 */
#include "gdi/pixel_runs.h"

#include <algorithm>
#include <utility>

namespace wp::gdi {

bool PixelRuns::add(int x, int y, uint32_t rgb) {
  if (pixels_.empty()) {
    box_ = RECT{x, y, x + 1, y + 1};
  } else {
    const RECT grown{std::min<LONG>(box_.left, x), std::min<LONG>(box_.top, y), std::max<LONG>(box_.right, x + 1),
                     std::max<LONG>(box_.bottom, y + 1)};
    // A refused pixel leaves box and list untouched, so the pending block can still be taken.
    // Pixels at (0, 0) and (2047, 2047) span exactly kMaxArea; one at (2048, 2047) would be
    // refused.
    if (int64_t(grown.right - grown.left) * (grown.bottom - grown.top) > kMaxArea) return false;
    box_ = grown;
  }
  pixels_.push_back(Pixel{x, y, rgb & 0xFFFFFF});
  return true;
}

PixelRuns::Image PixelRuns::imageOf(std::vector<Pixel>::const_iterator first, std::vector<Pixel>::const_iterator last,
                                    RECT box) {
  Image image;
  image.area = box;
  const int w = box.right - box.left, h = box.bottom - box.top;
  image.pixels.assign(size_t(w) * h, 0);
  size_t set = 0;
  for (auto p = first; p != last; ++p) {
    uint32_t &slot = image.pixels[size_t(p->y - box.top) * w + (p->x - box.left)];
    // The alpha byte marks a slot as used, so black counts as set and a place hit twice counts
    // once.
    if (!slot) ++set;
    slot = 0xFF000000 | p->rgb;
  }
  image.full = set == image.pixels.size();
  return image;
}

PixelRuns::Image PixelRuns::take() {
  Image image = imageOf(pixels_.begin(), pixels_.end(), box_);
  pixels_.clear();
  return image;
}

std::vector<PixelRuns::Image> PixelRuns::takeTiles(int side) {
  const auto tile = [side](const Pixel &p) {
    // Rounds down, as plain division would put -1 and 1 in one square: with side 64, -64 to -1
    // give -1 and -65 gives -2.
    const auto down = [side](int v) { return v >= 0 ? v / side : -((side - 1 - v) / side); };
    return std::pair{down(p.y), down(p.x)};
  };
  // Stable: within a square the pixels keep their order, so a later one at the same place still wins.
  std::stable_sort(pixels_.begin(), pixels_.end(), [&](const Pixel &a, const Pixel &b) { return tile(a) < tile(b); });
  std::vector<Image> images;
  for (auto first = pixels_.cbegin(); first != pixels_.cend();) {
    RECT box{first->x, first->y, first->x + 1, first->y + 1};
    auto last = first + 1;
    for (; last != pixels_.cend() && tile(*last) == tile(*first); ++last)
      box = RECT{std::min<LONG>(box.left, last->x), std::min<LONG>(box.top, last->y),
                 std::max<LONG>(box.right, last->x + 1), std::max<LONG>(box.bottom, last->y + 1)};
    images.push_back(imageOf(first, last, box));
    first = last;
  }
  pixels_.clear();
  return images;
}

}  // namespace wp::gdi
