// Icon, cursor and bitmap files as ICON, CURSOR and BITMAP statements reference them.
#pragma once

#include <cstdint>
#include <vector>

namespace rc {

struct IconImage {
  uint8_t width = 0;  // as the directory stores it: 0 for 256
  uint8_t height = 0;
  uint8_t colors = 0;
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint16_t hotX = 0;  // cursors only
  uint16_t hotY = 0;
  std::vector<uint8_t> data;  // the image (a DIB with its XOR and AND masks, or a PNG)
};

// The images of an .ico file (cursor false) or a .cur file. Throws std::invalid_argument naming the fault.
std::vector<IconImage> readIconFile(const std::vector<uint8_t> &file, bool cursor);

// The bitmap of a .bmp file without its 14-byte file header. Throws std::invalid_argument when it is none.
std::vector<uint8_t> bitmapResource(const std::vector<uint8_t> &file);

}  // namespace rc
