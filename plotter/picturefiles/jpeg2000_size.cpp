#include <algorithm>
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
    if (type == kv_FourCC("jp2c")) return at + header;
    at += length;
  }
  return 0;
}

// What the decoder keeps a record of in each tile component: code blocks of at most 4,096 samples (fewer where a
// coding style asks for smaller blocks or precincts), in three sub-bands per decomposition level and one more.
struct CodingStyles {
  uint64_t smallestBlock = 4096;
  uint64_t levels = 0;
};

// A coding style's decomposition levels, code-block exponents and, with precincts (style bit 0), the precinct
// exponents of each resolution, from `at` (the levels byte) on; false for values the decoder refuses.
bool ReadStyle(PictureBytes &file, uint64_t at, uint8_t style, CodingStyles &styles) {
  uint8_t levels = 0, xcb = 0, ycb = 0;
  if (!file.byte(at, levels) || !file.byte(at + 1, xcb) || !file.byte(at + 2, ycb) || levels > 32 || xcb + ycb > 8)
    return false;
  styles.levels = std::max<uint64_t>(styles.levels, levels);
  uint64_t block = 1ull << (xcb + ycb + 4);
  for (unsigned r = 0; (style & 1) != 0 && r <= levels; ++r) {
    uint8_t precinct = 0;
    if (!file.byte(at + 5 + r, precinct)) return false;
    // Above the lowest resolution a sub-band's blocks are at most half a precinct each way.
    block = std::min<uint64_t>(block, (1ull << ((precinct & 15) + (precinct >> 4))) >> (r == 0 ? 0 : 2));
  }
  styles.smallestBlock = std::max<uint64_t>(1, std::min(styles.smallestBlock, block));
  return true;
}

// Walks the marker segments from `at` up to the marker `last` (SOT after the main header, SOD after a tile-part
// header), leaving `at` on it, and reads each coding style: COD, and COC, whose component index takes two bytes
// past 256 components. False when a segment does not read.
bool ReadStyles(PictureBytes &file, uint64_t &at, uint64_t last, bool wideIndex, CodingStyles &styles) {
  for (;;) {
    uint64_t marker = 0, length = 0;
    if (!file.big(at, 2, marker)) return false;
    if (marker == last) return true;
    if (!file.big(at + 2, 2, length) || length < 2) return false;
    const uint64_t index = wideIndex ? 2 : 1;
    uint8_t style = 0;
    if (marker == 0xFF52 && (!file.byte(at + 4, style) || !ReadStyle(file, at + 9, style, styles))) return false;
    if (marker == 0xFF53 && (!file.byte(at + 4 + index, style) || !ReadStyle(file, at + 5 + index, style, styles)))
      return false;
    at += 2 + length;
  }
}

// The coding styles of the main header, from `at` after the SIZ segment, and of the tile-part headers, each tile
// part found by its length (Psot; 0 for the last). False when the main header does not read; the walk of the tile
// parts stops where they do not read, as the decoder's does.
bool ReadCodingStyles(PictureBytes &file, uint64_t at, bool wideIndex, CodingStyles &styles) {
  if (!ReadStyles(file, at, 0xFF90, wideIndex, styles)) return false;
  for (uint64_t length = 0, marker = 0; file.big(at, 2, marker) && marker == 0xFF90 && file.big(at + 6, 4, length);
       at += length) {
    uint64_t header = at + 12;
    if (!ReadStyles(file, header, 0xFF93, wideIndex, styles) || length < 14) break;
  }
  return true;
}

}  // namespace

// The code stream opens with its start marker and the SIZ segment: the reference grid (Xsiz, Ysiz), the image
// offset (XOsiz, YOsiz), the tile size and offset, and per component its depth and sub-sampling. The decoder keeps
// every sample as a 32-bit number, about 10 KB for each tile component and a record of each code block.
SizeReading kv_Jpeg2000Size(PictureBytes &file, bool boxed) {
  const uint64_t start = boxed ? CodeStreamBox(file) : 0;
  uint64_t soc = 0, siz = 0, length = 0, v[8], components = 0;
  if ((boxed && start == 0) || !file.big(start, 2, soc) || !file.big(start + 2, 2, siz) || soc != 0xFF4F ||
      siz != 0xFF51 || !file.big(start + 4, 2, length) || !file.big(start + 40, 2, components) || components == 0)
    return kv_UnreadableHeader();
  for (int k = 0; k < 8; ++k)
    if (!file.big(start + 8 + 4 * static_cast<uint64_t>(k), 4, v[k])) return kv_UnreadableHeader();
  const uint64_t x = v[0], y = v[1], x0 = v[2], y0 = v[3], tw = v[4], th = v[5], tx0 = v[6], ty0 = v[7];
  if (x <= x0 || y <= y0 || tw == 0 || th == 0 || tx0 > x0 || ty0 > y0) return kv_UnreadableHeader();
  const PictureSize size{x - x0, y - y0, components * 32};
  if (!kv_WithinPixelBudget(size)) return {size, ""};  // refused for its size alone
  uint64_t samples = 0;
  for (uint64_t c = 0; c < components; ++c) {
    uint8_t dx = 0, dy = 0;
    const uint64_t at = start + 42 + 3 * c;
    if (!file.byte(at + 1, dx) || !file.byte(at + 2, dy) || dx == 0 || dy == 0) return kv_UnreadableHeader();
    samples += (CeilDiv(x, dx) - CeilDiv(x0, dx)) * (CeilDiv(y, dy) - CeilDiv(y0, dy));
  }
  CodingStyles styles;
  if (!ReadCodingStyles(file, start + 4 + length, components > 256, styles)) return kv_UnreadableHeader();
  const uint64_t tileComponents = CeilDiv(x - tx0, tw) * CeilDiv(y - ty0, th) * components;
  const uint64_t blocks = samples / styles.smallestBlock + tileComponents * (3 * styles.levels + 1);
  if (samples > kMaxJpeg2000Samples || tileComponents > kMaxJpeg2000TileComponents || blocks > kMaxJpeg2000Blocks) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "is a JPEG 2000 picture of %llu samples, %llu tile components and %llu code blocks: more than can "
                  "be decoded in time (%llu samples, %llu tile components, %llu code blocks)",
                  static_cast<unsigned long long>(samples), static_cast<unsigned long long>(tileComponents),
                  static_cast<unsigned long long>(blocks), static_cast<unsigned long long>(kMaxJpeg2000Samples),
                  static_cast<unsigned long long>(kMaxJpeg2000TileComponents),
                  static_cast<unsigned long long>(kMaxJpeg2000Blocks));
    return kv_SizeFault(text);
  }
  return {size, ""};
}
