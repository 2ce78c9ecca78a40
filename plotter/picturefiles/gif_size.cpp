#include <algorithm>

#include "picturefiles/picture_sizers.h"

namespace {

// The bytes of a colour table given by the low three bits of a packed field whose top bit says it is there.
uint64_t ColourTable(uint8_t packed) { return (packed & 0x80) != 0 ? 3u << ((packed & 7) + 1) : 0u; }

}  // namespace

// The library scans every block to the trailer before it decodes the first image, at that image's own size.
SizeReading kv_GifSize(PictureBytes &file) {
  uint64_t width = 0, height = 0;
  uint8_t packed = 0;
  if (!file.little(6, 2, width) || !file.little(8, 2, height) || !file.byte(10, packed)) return kv_UnreadableHeader();
  uint64_t at = 13 + ColourTable(packed);
  for (;;) {
    uint8_t block = 0;
    // Without an image the library decodes nothing and says why.
    if (!file.byte(at++, block) || block == 0x3B) return kv_Sized(width, height, 8);
    if (block == 0x2C) {
      uint64_t w = 0, h = 0;
      if (!file.little(at + 4, 2, w) || !file.little(at + 6, 2, h)) return kv_UnreadableHeader();
      return kv_Sized(std::max(width, w), std::max(height, h), 8);
    }
    if (block != 0x21) return kv_Sized(width, height, 8);  // a block the library refuses
    // An extension: its label, then sub-blocks up to an empty one.
    for (at += 1;;) {
      uint8_t length = 0;
      if (!file.byte(at++, length)) return kv_Sized(width, height, 8);
      if (length == 0) break;
      at += length;
    }
  }
}
