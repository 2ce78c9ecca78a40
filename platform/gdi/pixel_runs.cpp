#include "gdi/pixel_runs.h"

#include <algorithm>

namespace wp::gdi {

bool PixelRuns::add(int x, int y, uint32_t rgb) {
  if (pixels_.empty()) {
    box_ = RECT{x, y, x + 1, y + 1};
  } else {
    const RECT grown{std::min<LONG>(box_.left, x), std::min<LONG>(box_.top, y), std::max<LONG>(box_.right, x + 1),
                     std::max<LONG>(box_.bottom, y + 1)};
    if (int64_t(grown.right - grown.left) * (grown.bottom - grown.top) > kMaxArea) return false;
    box_ = grown;
  }
  pixels_.push_back(Pixel{x, y, rgb & 0xFFFFFF});
  return true;
}

PixelRuns::Image PixelRuns::take() {
  Image image;
  image.area = box_;
  const int w = box_.right - box_.left, h = box_.bottom - box_.top;
  image.pixels.assign(size_t(w) * h, 0);
  size_t set = 0;
  for (const Pixel &p : pixels_) {
    uint32_t &slot = image.pixels[size_t(p.y - box_.top) * w + (p.x - box_.left)];
    if (!slot) ++set;
    slot = 0xFF000000 | p.rgb;
  }
  image.full = set == image.pixels.size();
  pixels_.clear();
  return image;
}

}  // namespace wp::gdi
