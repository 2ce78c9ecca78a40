#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "picturefiles/picture_sizers.h"

inline namespace kv_picturefiles {

namespace {

constexpr uint64_t kRle = 1;
constexpr size_t kChunk = 64 << 10;

// Colour modes whose picture has one channel: bitmap, grey, indexed, duotone.
bool OneChannelMode(uint64_t mode) { return mode == 0 || mode == 1 || mode == 2 || mode == 8; }

SizeReading RowsOutOfShape() { return kv_SizeFault("has packed rows that do not fit its width"); }

// Whether the packed row of `count` bytes at `at` fills at most `line` bytes, each packet inside the row: the library
// writes a packet that starts past the line with a negative length, and reads a literal past the row's bytes.
bool RowFits(PictureBytes &file, uint64_t at, uint64_t count, uint64_t line) {
  uint64_t written = 0;
  for (uint64_t read = 0; read < count;) {
    if (written > line) return false;
    uint8_t header = 0;
    if (!file.byte(at + read++, header)) return false;
    if (header < 128) {
      if (header + 1u > count - read) return false;
      read += header + 1u, written += header + 1u;
    } else if (header > 128) {
      if (read >= count) return false;
      ++read, written += 257u - header;
    }
  }
  return true;
}

// The JPEG thumbnails of the image resources section of `length` bytes at `at`. The library walks the resources
// by their lengths, but reads some of a fixed size whatever their length says, so every place where a thumbnail
// resource ("8BIM", then 1033 or 1036) may start is taken: after its Pascal name (padded to an even size), its
// length and a 28-byte header whose format 1 is JPEG, the stream that the library decodes to the file's end.
std::vector<PicturePlace> Thumbnails(PictureBytes &file, uint64_t at, uint64_t length) {
  std::vector<PicturePlace> places;
  const uint64_t end = std::min(at + length, file.size());
  std::vector<char> chunk(kChunk + 5);
  for (uint64_t from = at; from + 6 <= end && places.size() <= kMaxThumbnails; from += kChunk) {
    const size_t taken = static_cast<size_t>(std::min<uint64_t>(chunk.size(), end - from));
    if (!file.read(from, chunk.data(), taken)) break;
    for (size_t i = 0; i + 6 <= taken && i < kChunk; ++i) {
      const char id = chunk[i + 5];
      if (chunk[i] != '8' || std::memcmp(&chunk[i], "8BIM\x04", 5) != 0 || (id != 0x09 && id != 0x0C)) continue;
      uint64_t resource = from + i + 6, name = 0, size = 0, format = 0;
      if (!file.big(resource, 1, name)) continue;
      resource += 1 + name + (name % 2 == 0 ? 1 : 0);
      if (!file.big(resource, 4, size) || size < 28 || size > 0x7FFFFFFF || !file.big(resource + 4, 4, format) ||
          format != 1)
        continue;
      places.push_back({resource + 4 + 28, file.size() - std::min(resource + 4 + 28, file.size())});
    }
  }
  return places;
}

}  // namespace

// The header (version 1, or 2 for the large format), the colour mode data, the image resources and the layer and
// mask section, each after its length; then the compression of the merged picture and, packed, the byte count of
// every row of every channel before the rows. The library reads the rows of the channels it keeps (one, or at most
// four) with the counts as they stand.
SizeReading kv_PsdSize(PictureBytes &file) {
  uint64_t signature = 0, version = 0, channels = 0, height = 0, width = 0, depth = 0, mode = 0;
  if (!file.big(0, 4, signature) || signature != kv_FourCC("8BPS") || !file.big(4, 2, version) ||
      (version != 1 && version != 2) || !file.big(12, 2, channels) || !file.big(14, 4, height) ||
      !file.big(18, 4, width) || !file.big(22, 2, depth) || !file.big(24, 2, mode) || channels == 0 || width == 0 ||
      height == 0 || (depth != 1 && depth != 8 && depth != 16 && depth != 32))
    return kv_UnreadableHeader();
  const uint64_t kept = OneChannelMode(mode) || (mode == 7 && channels < 3) ? 1
                        : mode == 7                                         ? 4
                                                                            : std::min<uint64_t>(channels, 4);
  const SizeReading sized = kv_Sized(width, height, depth * kept);
  if (!kv_WithinPixelBudget(sized.size)) return sized;
  // The colour mode data, the image resources and the layers, each after its length.
  const int length_bytes[] = {4, 4, version == 1 ? 4 : 8};
  uint64_t at = 26, length = 0, resources = 0, resources_length = 0;
  for (int section = 0; section < 3; ++section) {
    if (!file.big(at, length_bytes[section], length) || length > file.size()) return kv_UnreadableHeader();
    if (section == 1) resources = at + 4, resources_length = length;
    at += static_cast<uint64_t>(length_bytes[section]) + length;
  }
  const std::string thumbnails = kv_ThumbnailFault(file, Thumbnails(file, resources, resources_length));
  if (!thumbnails.empty()) return kv_SizeFault(thumbnails);
  uint64_t compression = 0;
  if (!file.big(at, 2, compression)) return kv_UnreadableHeader();
  if (compression != kRle) return sized;
  at += 2;
  const int countBytes = version == 1 ? 2 : 4;
  const uint64_t line = depth == 1 ? (width + 7) / 8 : width * (depth / 8);
  const uint64_t rows = std::min(channels, kept) * height;
  if (channels * height * countBytes > file.size() - std::min(at, file.size())) return RowsOutOfShape();
  uint64_t row = at + channels * height * countBytes;
  for (uint64_t r = 0; r < rows; ++r) {
    uint64_t count = 0;
    if (!file.big(at + r * countBytes, countBytes, count) || count > file.size() - std::min(row, file.size()) ||
        !RowFits(file, row, count, line))
      return RowsOutOfShape();
    row += count;
  }
  return sized;
}

}  // namespace kv_picturefiles
