// Reading and writing pixels of caller-supplied DIBs (BITMAPINFO and bits), rows counted from the top.
#pragma once

#include <vector>

#include "gdi/dc.h"

namespace wp::gdi {

class DibView {
 public:
  // False (with the error set) for formats other than uncompressed 1, 4, 8, 24 and 32 bits per pixel.
  // DIB_PAL_COLORS tables index the palette selected in `dc`.
  bool init(const BITMAPINFO *info, const void *bits, UINT usage, const Dc *dc);
  int width = 0, height = 0, bpp = 0, stride = 0;
  bool bottomUp = true;
  std::vector<RGBQUAD> colors;
  uint8_t *row(int y) const { return bits_ + size_t(stride) * (bottomUp ? height - 1 - y : y); }
  uint32_t pixel(int x, int y) const {
    return readDibPixel(row(y), x, bpp, colors.data(), static_cast<int>(colors.size()));
  }
  void setPixel(int x, int y, uint32_t p) const {
    writeDibPixel(row(y), x, bpp, p, colors.data(), static_cast<int>(colors.size()));
  }

 private:
  uint8_t *bits_ = nullptr;
};

// The colour table GetDIBits gives a bitmap read out at `bpp` bits per pixel.
std::vector<RGBQUAD> standardColors(const Bitmap &source, int bpp);

}  // namespace wp::gdi
