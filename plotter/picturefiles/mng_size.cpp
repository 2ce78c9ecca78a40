#include <FreeImage.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "picturefiles/picture_sizers.h"
#include "picturefiles/pixel_budget.h"

namespace {

// The JPEG header is read from at most this much of the JNG's JPEG stream.
constexpr size_t kJpegHeaderBytes = 4 << 20;

// The size of the JPEG stream gathered from the JDAT chunks. The library decodes whatever type the stream turns out
// to be, so anything but a JPEG is refused.
SizeReading JpegStreamSize(std::vector<char> jpeg) {
  FIMEMORY *memory = FreeImage_OpenMemory(reinterpret_cast<BYTE *>(jpeg.data()), static_cast<DWORD>(jpeg.size()));
  const bool isJpeg = memory != nullptr && FreeImage_GetFileTypeFromMemory(memory, 0) == FIF_JPEG;
  FreeImage_CloseMemory(memory);
  if (!isJpeg) return kv_SizeFault("holds a JPEG stream that cannot be read");
  PictureBytes stream(std::move(jpeg));
  return kv_JpegSize(stream);
}

}  // namespace

// The library reads every chunk whole (it allocates a chunk's declared length before it compares it with the file),
// stops at the first PNG stream (IHDR) and decodes it, or gathers a JNG's JPEG (JDAT) and alpha (IDAT) chunks and
// decodes them at the image end (IEND), the alpha at the JNG header's (JHDR) size; at the end of the file it reads
// on with what its variables held.
SizeReading kv_MngSize(PictureBytes &file) {
  if (file.size() > kMaxPictureBytes) return kv_SizeFault("is an MNG or JNG file larger than a picture may be");
  PictureSize alpha;
  bool hasAlpha = false;
  uint8_t alphaCompression = 0;
  std::vector<char> jpeg;
  for (uint64_t at = 8;;) {
    uint64_t length = 0, id = 0;
    if (!file.big(at, 4, length) || !file.big(at + 4, 4, id) || length + 4 > file.size() - (at + 8))
      return kv_SizeFault("has chunks that run past its end");
    const uint64_t data = at + 8;
    if (id == kv_FourCC("MEND")) return kv_Sized(0, 0, 8);
    if (id == kv_FourCC("IHDR")) {
      uint64_t width = 0, height = 0;
      uint8_t depth = 0, colour = 0;
      if (!file.big(data, 4, width) || !file.big(data + 4, 4, height) || !file.byte(data + 8, depth) ||
          !file.byte(data + 9, colour))
        return kv_UnreadableHeader();
      const uint64_t channels = colour == 2 ? 3 : colour >= 4 ? 4 : 1;
      return kv_Sized(width, height, channels * std::max<uint64_t>(depth, 8));
    }
    if (id == kv_FourCC("JHDR") && length == 16) {
      uint8_t depth = 0;
      if (!file.big(data, 4, alpha.width) || !file.big(data + 4, 4, alpha.height) || !file.byte(data + 12, depth) ||
          !file.byte(data + 13, alphaCompression))
        return kv_UnreadableHeader();
      alpha.bits = std::max<uint64_t>(depth, 8);
    } else if (id == kv_FourCC("JDAT") && jpeg.size() < kJpegHeaderBytes) {
      const size_t taken = std::min<size_t>(static_cast<size_t>(length), kJpegHeaderBytes - jpeg.size());
      jpeg.resize(jpeg.size() + taken);
      if (!file.read(data, jpeg.data() + jpeg.size() - taken, taken)) return kv_UnreadableHeader();
    } else if (id == kv_FourCC("IDAT") && alphaCompression == 0) {
      hasAlpha = true;
    } else if (id == kv_FourCC("IEND")) {
      if (jpeg.empty()) return kv_Sized(0, 0, 8);
      const SizeReading stream = JpegStreamSize(std::move(jpeg));
      const PictureSize &size = stream.size;
      if (!stream.fault.empty() || !hasAlpha) return stream;
      // The JPEG, its 32-bit copy and the alpha channel.
      return kv_Sized(std::max(size.width, alpha.width), std::max(size.height, alpha.height),
                      size.bits + 32 + alpha.bits);
    }
    at = data + length + 4;
  }
}
