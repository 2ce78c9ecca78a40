#include "picturefiles/picture_sizers.h"

inline namespace kv_picturefiles {

namespace {

// The frame markers the decoder sizes a picture by: SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
bool FrameMarker(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// The scans from `at` (the first marker after the frame header) to the end of the image or of the file: each start of
// scan (DA) is a segment followed by coded data, which ends at a marker other than a stuffed 00 or a restart.
uint64_t Scans(PictureBytes &file, uint64_t at) {
  uint64_t scans = 0;
  for (uint8_t b = 0;;) {
    do {
      if (!file.byte(at++, b)) return scans;
    } while (b != 0xFF);
    do {
      if (!file.byte(at++, b)) return scans;
    } while (b == 0xFF);
    if (b == 0x00 || b == 0x01 || (b >= 0xD0 && b <= 0xD7)) continue;
    if (b == 0xD9) return scans;
    uint64_t length = 0;
    if (!file.big(at, 2, length) || length < 2) return scans;
    at += length;
    if (b == 0xDA) ++scans;
  }
}

}  // namespace

// After the start of image, the decoder reads marker segments (a 16-bit length after each marker but the
// stand-alone ones), skipping stray bytes and fill bytes before a marker, until the first frame header: precision,
// height, width and components. Frames C2, C6, CA and CE are progressive.
SizeReading kv_JpegSize(PictureBytes &file) {
  uint64_t soi = 0;
  if (!file.big(0, 2, soi) || soi != 0xFFD8) return kv_UnreadableHeader();
  for (uint64_t at = 2;;) {
    uint8_t b = 0;
    do {
      if (!file.byte(at++, b)) return kv_UnreadableHeader();
    } while (b != 0xFF);
    do {
      if (!file.byte(at++, b)) return kv_UnreadableHeader();
    } while (b == 0xFF);
    if (b == 0x01 || (b >= 0xD0 && b <= 0xD7)) continue;  // stand-alone markers
    uint64_t length = 0;
    if (b == 0xD9 || b == 0xDA || b == 0x00 || !file.big(at, 2, length) || length < 2) return kv_UnreadableHeader();
    if (FrameMarker(b)) {
      uint64_t height = 0, width = 0;
      uint8_t components = 0;
      if (!file.big(at + 3, 2, height) || !file.big(at + 5, 2, width) || !file.byte(at + 7, components) ||
          height == 0 || components == 0)
        return kv_UnreadableHeader();
      // A progressive picture keeps a 16-bit coefficient of every sample until its last scan, and walks them all
      // at every scan.
      const bool progressive = (b & 0x03) == 0x02;
      const SizeReading sized = kv_Sized(width, height, (progressive ? 24u : 8u) * components);
      if (!progressive || !kv_WithinPixelBudget(sized.size)) return sized;
      const uint64_t allowed = kv_RepeatsAllowed(width * height * components, kFreeJpegScans, kMaxScanSamples);
      const uint64_t scans = Scans(file, at + length);
      return scans <= allowed ? sized : kv_TooMuchWork(scans, "scans", width * height, allowed);
    }
    at += length;
  }
}

}  // namespace kv_picturefiles
