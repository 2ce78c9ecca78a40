// The pixels of a bitmap a client received, read back row by row, and bitmap files for a client to place.
#ifndef KORVEX_TESTS_E2E_BITMAP_PIXELS_H
#define KORVEX_TESTS_E2E_BITMAP_PIXELS_H

#include <cstdint>
#include <string>
#include <vector>

#include <winport.h>

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // top-down rows, 0x00RRGGBB
  COLORREF At(int x, int y) const {
    const uint32_t p = rgb[static_cast<size_t>(y) * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
};

// The bitmap's pixels, read back; deletes the bitmap. Empty when it cannot be read.
Pixels ReadBack(HBITMAP bitmap);
// The same, leaving the bitmap to its owner.
Pixels ReadPixels(HBITMAP bitmap);

// Writes a 24-bit bottom-up bitmap file of one colour.
void WriteBitmapFile(const std::string &path, int width, int height, COLORREF color);

#endif
