// Whole pictures moved between a bitmap and other memory in one pass, for the layers that carry bitmaps between
// processes: the pixels as 32-bit rows (blue, green, red, unused byte), top row first, rows without gaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "winport/types.h"

namespace wp::gdi {

struct BitmapShape {
  int width = 0, height = 0;
  int bpp = 32;  // 1 (black and white) or 32
};

// The room before the rows of a bitmap that lie in a kept memory file, for a head that travels with them.
constexpr size_t kRowsHeadRoom = 16;

// The shape of bitmap `h`, and the start of the kept memory file block (base/kept_files.h) its rows lie in, after
// kRowsHeadRoom bytes and without gaps, up to date with every drawing; the block gains a holder, whom the caller
// lets go with releaseFileBlock. nullptr when `h` is not a bitmap (error set) or its rows lie elsewhere.
uint8_t *holdRowsBlock(HBITMAP h, BitmapShape &shape);

// The shape of bitmap `h`, and its rows handed to `out(first row, bytes, size)` in runs of whole rows that lie
// together in memory. False when `h` is not a bitmap (error set) or `out` returns false.
bool readBitmapRows(HBITMAP h, BitmapShape &shape,
                    const std::function<bool(int row, const uint8_t *bytes, size_t size)> &out);

// Copies `count` pixels, clearing the byte beside each colour; `to` may be `from`.
void copyColourPixels(uint32_t *to, const uint32_t *from, size_t count);

// A new device bitmap whose every pixel `fill(rows, size)` writes; a black-and-white one keeps the colours it can
// hold. nullptr (error set) when the shape is invalid, memory runs out or `fill` returns false.
HBITMAP makeBitmapFromRows(const BitmapShape &shape, const std::function<bool(uint8_t *rows, size_t size)> &fill);

}  // namespace wp::gdi
