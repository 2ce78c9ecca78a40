// SetPixel calls on a recording DC gathered into blocks of rows, so a metafile or a printed page gets one image
// per block instead of one record per pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "winport/types.h"

namespace wp::gdi {

class PixelRuns {
 public:
  // Largest block, in pixels of its bounding box.
  static constexpr int64_t kMaxArea = int64_t(1) << 22;

  bool empty() const { return pixels_.empty(); }
  // Adds a pixel (0x00RRGGBB); false, adding nothing, when the block would outgrow kMaxArea.
  bool add(int x, int y, uint32_t rgb);

  struct Image {
    RECT area{};                   // logical units, one pixel each
    bool full = true;              // every pixel of the area was set
    std::vector<uint32_t> pixels;  // top row first; 0xFF000000 | rgb where set, 0 elsewhere
  };
  // The pending block as an image (a later pixel at the same place wins), leaving the gatherer empty.
  Image take();
  // The same cut into squares of `side` pixels on the grid of that size, each square that holds a pixel as the image
  // of the box its pixels span: pixels far apart make small images, never one of the space between them.
  std::vector<Image> takeTiles(int side);

 private:
  struct Pixel {
    int x, y;
    uint32_t rgb;
  };
  // The image of the pixels [first, last), all within `box`.
  static Image imageOf(std::vector<Pixel>::const_iterator first, std::vector<Pixel>::const_iterator last, RECT box);
  std::vector<Pixel> pixels_;
  RECT box_{};
};

}  // namespace wp::gdi
