// Pixel memory of bitmaps, kept for the next bitmap of the same size: a picture made again and again (a
// plot's bitmap for each request) reuses warm pages instead of faulting in and zeroing fresh ones. A few blocks
// are kept, so memory stays flat however many bitmaps come and go.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wp::gdi {

struct PixelMemory {
  uint8_t *data = nullptr;  // nullptr when memory ran out
  bool zero = false;        // a new block: every byte is zero; a kept one still holds its last pixels
};

// A block of `size` bytes: the block kept last of that size, or a new zero one.
PixelMemory takePixelMemory(size_t size);
// Keeps a block taken before for reuse, or frees it when enough are kept.
void keepPixelMemory(uint8_t *data, size_t size);

}  // namespace wp::gdi
