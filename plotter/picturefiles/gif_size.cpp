#include <algorithm>

#include "picturefiles/picture_sizers.h"

inline namespace kv_picturefiles {

namespace {

// The bytes of a colour table given by the low three bits of a packed field whose top bit says it is there.
uint64_t ColourTable(uint8_t packed) { return (packed & 0x80) != 0 ? 3u << ((packed & 7) + 1) : 0u; }

// Past the sub-blocks from `at` up to an empty one; false at the file's end.
bool SkipSubBlocks(PictureBytes &file, uint64_t &at) {
  for (;;) {
    uint8_t length = 0;
    if (!file.byte(at++, length)) return false;
    if (length == 0) return true;
    at += length;
  }
}

}  // namespace

// The library scans every block to the trailer (or to the file's end, or a block it refuses) before it decodes the
// first image, at that image's own size.
SizeReading kv_GifSize(PictureBytes &file) {
  uint64_t width = 0, height = 0;
  uint8_t packed = 0;
  if (!file.little(6, 2, width) || !file.little(8, 2, height) || !file.byte(10, packed)) return kv_UnreadableHeader();
  bool imaged = false;
  uint64_t blocks = 0;
  for (uint64_t at = 13 + ColourTable(packed);; ++blocks) {
    uint8_t block = 0;
    if (!file.byte(at++, block) || (block != 0x2C && block != 0x21)) break;
    if (block == 0x21) {
      ++at;  // the label
    } else {
      uint64_t w = 0, h = 0;
      uint8_t local = 0;
      if (!file.little(at + 4, 2, w) || !file.little(at + 6, 2, h) || !file.byte(at + 8, local)) {
        if (!imaged) return kv_UnreadableHeader();
        break;
      }
      if (!imaged) width = std::max(width, w), height = std::max(height, h);
      imaged = true;
      at += 9 + ColourTable(local) + 1;  // the descriptor, its colour table, the code size
    }
    if (!SkipSubBlocks(file, at)) break;
  }
  // Without an image the library decodes nothing and says why.
  const SizeReading sized = kv_Sized(width, height, 8);
  const uint64_t allowed = kFreeGifBlocks + width * height / kGifPixelsPerBlock;
  return blocks <= allowed ? sized : kv_TooMuchWork(blocks, "blocks", width * height, allowed);
}

}  // namespace kv_picturefiles
