/*
 * Reads icon, cursor and bitmap files from memory and checks sizes before touching the bytes they
 * cover. readIconFile walks the directory, copies each image out and fills in depth details the
 * directory lacks; bitmapResource merely strips the file header. The little-endian readers do no
 * bounds checks, so their callers must make sure the bytes exist.
 */
#include "image_files.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace rc {

namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kDirectoryEntrySize = 16;
constexpr size_t kBitmapFileHeaderSize = 14;
constexpr uint32_t kBitmapInfoHeaderSize = 40;

uint16_t read16(const std::vector<uint8_t> &b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

uint32_t read32(const std::vector<uint8_t> &b, size_t at) {
  return static_cast<uint32_t>(read16(b, at)) | (static_cast<uint32_t>(read16(b, at + 2)) << 16);
}

}  // namespace

std::vector<IconImage> readIconFile(const std::vector<uint8_t> &file, bool cursor) {
  const char *kind = cursor ? "cursor" : "icon";
  if (file.size() < kDirectorySize || read16(file, 0) != 0 || read16(file, 2) != (cursor ? 2 : 1))
    throw std::invalid_argument(cursor ? "not a cursor file" : "not an icon file");
  const size_t count = read16(file, 4);
  // Two images, for example, need 6 + 2 * 16 = 38 bytes before any image data.
  if (count == 0 || file.size() < kDirectorySize + count * kDirectoryEntrySize)
    throw std::invalid_argument(std::string("truncated ") + kind + " directory");
  std::vector<IconImage> images;
  for (size_t i = 0; i < count; ++i) {
    const size_t e = kDirectorySize + i * kDirectoryEntrySize;
    const uint32_t size = read32(file, e + 8);
    const uint32_t offset = read32(file, e + 12);
    // The offset is tested first so that the subtraction cannot wrap below zero; adding offset and
    // size instead could overflow 32 bits.
    if (size == 0 || offset > file.size() || size > file.size() - offset)
      throw std::invalid_argument(std::string(kind) + " image " + std::to_string(i + 1) + " lies outside the file");
    IconImage image;
    image.width = file[e];
    image.height = file[e + 1];
    image.colors = file[e + 2];
    image.data.assign(file.begin() + offset, file.begin() + offset + size);
    // A DIB image carries its planes and bit count; a PNG image is 32 bits deep.
    const bool dib = size >= kBitmapInfoHeaderSize && read32(image.data, 0) == kBitmapInfoHeaderSize;
    // Offsets 12 and 14 are inside the 40 bytes that dib has already established.
    const uint16_t imagePlanes = dib ? read16(image.data, 12) : 1;
    const uint16_t imageBits = dib ? read16(image.data, 14) : 32;
    if (cursor) {
      // In a cursor directory these two fields hold the hot spot, so planes and depth can come
      // only from the image. An icon directory stores planes and depth there, and a 0 falls back
      // to the image's own value.
      image.hotX = read16(file, e + 4);
      image.hotY = read16(file, e + 6);
      image.planes = imagePlanes;
      image.bitCount = imageBits;
    } else {
      image.planes = read16(file, e + 4) ? read16(file, e + 4) : imagePlanes;
      image.bitCount = read16(file, e + 6) ? read16(file, e + 6) : imageBits;
    }
    images.push_back(std::move(image));
  }
  return images;
}

std::vector<uint8_t> bitmapResource(const std::vector<uint8_t> &file) {
  if (file.size() < kBitmapFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M')
    throw std::invalid_argument("not a bitmap file");
  // Fourteen bytes are dropped, and the rest is kept unchanged from the info header onwards.
  return std::vector<uint8_t>(file.begin() + kBitmapFileHeaderSize, file.end());
}

}  // namespace rc
