#include <cstdio>

#include "picturefiles/picture_sizers.h"
#include "picturefiles/pixel_budget.h"

namespace {

uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

// Where the code stream of a JP2 file begins: in its first code stream box ("jp2c") at the top level, which the
// decoder reads after the boxes before it; 0 when there is none or a box runs past the file.
uint64_t CodeStreamBox(PictureBytes &file) {
  for (uint64_t at = 0; at + 8 <= file.size();) {
    uint64_t length = 0, type = 0, header = 8;
    if (!file.big(at, 4, length) || !file.big(at + 4, 4, type)) return 0;
    if (length == 1) {
      if (!file.big(at + 8, 8, length)) return 0;
      header = 16;
    } else if (length == 0) {
      length = file.size() - at;  // the last box, to the end of the file
    }
    if (length < header || length > file.size() - at) return 0;
    if (type == 0x6A703263) return at + header;  // "jp2c"
    at += length;
  }
  return 0;
}

}  // namespace

// The code stream opens with its start marker and the SIZ marker: the reference grid (Xsiz, Ysiz), the image offset
// (XOsiz, YOsiz), the tile size and offset, and per component its depth and sub-sampling. The decoder keeps every
// sample as a 32-bit number and a record of about 10 KB per tile.
SizeReading kv_Jpeg2000Size(PictureBytes &file, bool boxed) {
  const uint64_t start = boxed ? CodeStreamBox(file) : 0;
  uint64_t soc = 0, siz = 0, v[10], components = 0;
  if ((boxed && start == 0) || !file.big(start, 2, soc) || !file.big(start + 2, 2, siz) || soc != 0xFF4F ||
      siz != 0xFF51 || !file.big(start + 40, 2, components) || components == 0)
    return kv_UnreadableHeader();
  for (int k = 0; k < 8; ++k)
    if (!file.big(start + 8 + 4 * static_cast<uint64_t>(k), 4, v[k])) return kv_UnreadableHeader();
  const uint64_t x = v[0], y = v[1], x0 = v[2], y0 = v[3], tw = v[4], th = v[5], tx0 = v[6], ty0 = v[7];
  if (x <= x0 || y <= y0 || tw == 0 || th == 0 || tx0 > x0 || ty0 > y0) return kv_UnreadableHeader();
  const PictureSize size{x - x0, y - y0, components * 32};
  if (!kv_WithinPixelBudget(size)) return {size, ""};  // refused for its size alone
  const uint64_t tiles = CeilDiv(x - tx0, tw) * CeilDiv(y - ty0, th);
  uint64_t samples = 0;
  for (uint64_t c = 0; c < components; ++c) {
    uint8_t dx = 0, dy = 0;
    const uint64_t at = start + 42 + 3 * c;
    if (!file.byte(at + 1, dx) || !file.byte(at + 2, dy) || dx == 0 || dy == 0) return kv_UnreadableHeader();
    samples += (CeilDiv(x, dx) - CeilDiv(x0, dx)) * (CeilDiv(y, dy) - CeilDiv(y0, dy));
  }
  if (samples > kMaxJpeg2000Samples || tiles > kMaxJpeg2000Tiles) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "is a JPEG 2000 picture of %llu samples in %llu tiles: more than can be decoded in time (%llu "
                  "samples, %llu tiles)",
                  static_cast<unsigned long long>(samples), static_cast<unsigned long long>(tiles),
                  static_cast<unsigned long long>(kMaxJpeg2000Samples),
                  static_cast<unsigned long long>(kMaxJpeg2000Tiles));
    return kv_SizeFault(text);
  }
  return {size, ""};
}
