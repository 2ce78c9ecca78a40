#include <algorithm>
#include <cstdio>

#include "picturefiles/picture_sizers.h"
#include "picturefiles/pixel_budget.h"

namespace {

SizeReading PastTheEnd() { return kv_SizeFault("has chunks that run past its end"); }

// Whether a packed (run-length) body of `rows` rows of `line` bytes, from `at` on, lies whole in the file. At the end
// of the file the library reads on byte by byte, and a PBM's no-op count read again there never ends its row.
bool WholePackedBody(PictureBytes &file, uint64_t at, uint64_t rows, uint64_t line) {
  for (uint64_t row = 0; row < rows; ++row) {
    for (uint64_t written = 0; written < line;) {
      uint8_t count = 0;
      if (!file.byte(at++, count)) return false;
      if (count < 128) {
        const uint64_t literal = std::min<uint64_t>(count + 1u, line - written);
        if (literal > file.size() - at) return false;
        at += literal, written += literal;
      } else if (count > 128) {
        if (at >= file.size()) return false;
        ++at;
        written += std::min<uint64_t>(257u - count, line - written);
      }
    }
  }
  return true;
}

}  // namespace

// The library walks the FORM's chunks with 32-bit sizes, allocates the picture at every bitmap header (BMHD) it
// meets and decodes the first body (BODY) after one. Its reads past the file's end keep what their variables held.
SizeReading kv_IffSize(PictureBytes &file) {
  uint64_t form = 0, type = 0;
  if (!file.big(4, 4, form) || !file.big(8, 4, type) || (type != kv_FourCC("ILBM") && type != kv_FourCC("PBM "))) {
    return kv_UnreadableHeader();
  }
  PictureSize largest, current;
  uint8_t compression = 0;
  unsigned planes = 0;
  uint64_t at = 12;
  for (uint32_t left = static_cast<uint32_t>(form) - 4; left != 0;) {
    uint64_t id = 0, bytes = 0;
    if (!file.big(at, 4, id) || !file.big(at + 4, 4, bytes)) return PastTheEnd();
    const uint64_t data = at + 8, padded = bytes + (bytes & 1);
    if (id == kv_FourCC("BODY")) {
      if (current.bits == 0 || !kv_WithinPixelBudget(largest)) break;
      // A PBM row is the picture's line rounded to even bytes; an ILBM row holds every plane's 16-bit words.
      const bool pbm = type == kv_FourCC("PBM ");
      const uint64_t line =
          pbm ? (current.width * current.bits / 8 + 1) & ~uint64_t{1} : (current.width + 15) / 16 * 2 * planes;
      if (!pbm && current.width * current.height * planes > kMaxIlbmPlanePixels) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "is an interleaved bitmap of %llu pixels in %u planes: more than can be decoded in time (%llu "
                      "pixels times planes)",
                      static_cast<unsigned long long>(current.width * current.height), planes,
                      static_cast<unsigned long long>(kMaxIlbmPlanePixels));
        return kv_SizeFault(text);
      }
      if ((pbm ? compression == 1 : compression != 0) && !WholePackedBody(file, data, current.height, line))
        return kv_SizeFault("ends before its pixels do");
      break;
    }
    if (padded > file.size() - std::min(file.size(), data)) return PastTheEnd();
    if (id == kv_FourCC("BMHD")) {
      uint64_t width = 0, height = 0;
      uint8_t sourcePlanes = 0, masking = 0;
      if (!file.big(data, 2, width) || !file.big(data + 2, 2, height) || !file.byte(data + 8, sourcePlanes) ||
          !file.byte(data + 9, masking) || !file.byte(data + 10, compression))
        return PastTheEnd();
      planes = sourcePlanes + (masking & 1u);  // a mask is one plane more
      if (planes > 8 && planes != 24) break;   // the library gives up here
      current = {width, height, planes > 8 ? 24u : 8u};
      if (width * height * current.bits > largest.width * largest.height * largest.bits) largest = current;
    } else if (id == kv_FourCC("CMAP") && current.bits == 0) {
      break;
    }
    at = data + padded;
    left -= static_cast<uint32_t>(padded + 8);
  }
  return kv_Sized(largest.width, largest.height, largest.bits == 0 ? 8 : largest.bits);
}
