#include <string>
#include <vector>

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

// A stream as the decoder reads it before its first scan: the first frame header, and the thumbnails of the Exif
// segments (APP1), before the frame or after it.
struct Stream {
  bool readable = false;
  uint64_t width = 0, height = 0, components = 0;
  bool progressive = false;
  uint64_t after_frame = 0;  // the first byte after the frame header
  std::vector<PicturePlace> thumbnails;
  bool thumbnail_outside = false;  // an Exif thumbnail the library would read outside its segment
};

uint64_t Number(PictureBytes &file, uint64_t at, int n, bool big_first) {
  uint64_t value = 0;
  if (!(big_first ? file.big(at, n, value) : file.little(at, n, value))) return 0;
  return value;
}

// The thumbnail of the Exif segment of `length` bytes at `at`, found as the library finds it: "Exif" and two NULs,
// a TIFF header, the first directory, and the next directory's JPEG place (0x201) and length (0x202), offsets from
// the TIFF header; the library adds them in 32 bits and takes the sum when it is within the segment.
void ExifThumbnail(PictureBytes &file, uint64_t at, uint64_t length, Stream &stream) {
  uint64_t signature = 0, zeros = 0, order = 0;
  if (length < 14 || !file.big(at, 4, signature) || signature != kv_FourCC("Exif") || !file.big(at + 4, 2, zeros) ||
      zeros != 0 || !file.big(at + 6, 4, order))
    return;
  const bool big_first = order == 0x4D4D002A;
  if (!big_first && order != 0x49492A00) return;
  const uint64_t tiff = at + 6, size = length - 6;
  const uint64_t first = Number(file, tiff + 4, 4, big_first);
  if (first > size) return;
  const uint64_t entries0 = Number(file, tiff + first, 2, big_first);
  const uint64_t next = Number(file, tiff + first + 2 + 12 * entries0, 4, big_first);
  if (next == 0 || next >= size) return;
  const uint64_t entries1 = Number(file, tiff + next, 2, big_first);
  uint64_t place = 0, bytes = 0;
  for (uint64_t e = 0; e < entries1; ++e) {
    const uint64_t entry = next + 2 + 12 * e;
    if (entry + 12 >= size) return;
    const uint64_t tag = Number(file, tiff + entry, 2, big_first);
    if (tag == 0x201) place = Number(file, tiff + entry + 8, 4, big_first);
    if (tag == 0x202) bytes = Number(file, tiff + entry + 8, 4, big_first);
  }
  if (place == 0 || bytes == 0 || ((place + bytes) & 0xFFFFFFFFu) > size) return;
  if (place + bytes > size) {
    stream.thumbnail_outside = true;
    return;
  }
  stream.thumbnails.push_back({tiff + place, bytes});
}

// After the start of image, the decoder reads marker segments (a 16-bit length after each marker but the
// stand-alone ones), skipping stray bytes and fill bytes before a marker, until the first scan; it sizes the picture
// by the first frame header: precision, height, width and components. Frames C2, C6, CA and CE are progressive.
Stream ReadStream(PictureBytes &file) {
  Stream stream;
  uint64_t soi = 0;
  if (!file.big(0, 2, soi) || soi != 0xFFD8) return stream;
  bool framed = false;
  for (uint64_t at = 2;;) {
    uint8_t b = 0;
    do {
      if (!file.byte(at++, b)) return stream;
    } while (b != 0xFF);
    do {
      if (!file.byte(at++, b)) return stream;
    } while (b == 0xFF);
    if (b == 0x01 || (b >= 0xD0 && b <= 0xD7)) continue;  // stand-alone markers
    uint64_t length = 0;
    if (b == 0xD9 || b == 0xDA || b == 0x00 || !file.big(at, 2, length) || length < 2) return stream;
    if (b == 0xE1) ExifThumbnail(file, at + 2, length - 2, stream);
    if (FrameMarker(b) && !framed) {
      uint8_t components = 0;
      if (!file.big(at + 3, 2, stream.height) || !file.big(at + 5, 2, stream.width) || !file.byte(at + 7, components) ||
          stream.height == 0 || components == 0)
        return stream;
      framed = stream.readable = true;
      stream.components = components;
      stream.progressive = (b & 0x03) == 0x02;
      stream.after_frame = at + length;
    }
    at += length;
  }
}

}  // namespace

std::string kv_ThumbnailFault(PictureBytes &file, const std::vector<PicturePlace> &places) {
  if (places.size() > kMaxThumbnails)
    return "has " + std::to_string(places.size()) + " thumbnails: more than a picture may have (" +
           std::to_string(kMaxThumbnails) + ")";
  uint64_t walked = 0;
  for (const PicturePlace &place : places) {
    PictureBytes bytes(file, place.start, place.size);
    const Stream thumbnail = ReadStream(bytes);
    if (!thumbnail.readable) continue;  // the library gives up on it at once
    if (!thumbnail.thumbnails.empty() || thumbnail.thumbnail_outside) return "has a thumbnail inside its thumbnail";
    const PictureSize size{thumbnail.width, thumbnail.height, 8 * thumbnail.components};
    if (!kv_WithinPixelBudget(size))
      return "has a thumbnail of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
             " pixels: more than a picture may have";
    const uint64_t samples = thumbnail.width * thumbnail.height * thumbnail.components;
    if (samples == 0) continue;  // an empty picture, refused by the library
    const uint64_t scans = Scans(bytes, thumbnail.after_frame);
    if (scans > (kMaxThumbnailScanSamples - walked) / samples)
      return "has a thumbnail of " + std::to_string(scans) + " scans of " + std::to_string(samples) +
             " samples: more than its thumbnails may cost (" + std::to_string(kMaxThumbnailScanSamples) +
             " samples walked)";
    walked += scans * samples;
  }
  return std::string();
}

SizeReading kv_JpegSize(PictureBytes &file) {
  const Stream stream = ReadStream(file);
  if (!stream.readable) return kv_UnreadableHeader();
  if (stream.thumbnail_outside) return kv_SizeFault("has a thumbnail outside its Exif data");
  // A progressive picture keeps a 16-bit coefficient of every sample until its last scan, and walks them all at
  // every scan.
  const SizeReading sized = kv_Sized(stream.width, stream.height, (stream.progressive ? 24u : 8u) * stream.components);
  if (!kv_WithinPixelBudget(sized.size)) return sized;
  if (stream.progressive) {
    const uint64_t pixels = stream.width * stream.height;
    const uint64_t allowed = kv_RepeatsAllowed(pixels * stream.components, kFreeJpegScans, kMaxScanSamples);
    const uint64_t scans = Scans(file, stream.after_frame);
    if (scans > allowed) return kv_TooMuchWork(scans, "scans", pixels, allowed);
  }
  const std::string fault = kv_ThumbnailFault(file, stream.thumbnails);
  return fault.empty() ? sized : kv_SizeFault(fault);
}

}  // namespace kv_picturefiles
