#include "pictures/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "pictures/pixel_budget.h"

inline namespace kv_pictures {

namespace {

struct PictureSize {
  uint64_t width = 0, height = 0, bits = 0;
};

enum class ExrHeader { kRead, kNoWindow, kBadChannels };

// Whether an OpenEXR channel list holds whole channels (a name, a pixel type 0..2, four bytes, two samplings of at
// least 1) ending with an empty name at its last byte: the library reads channels until it meets the empty name,
// past the attribute's size and the file's end.
bool WholeChannelList(const char *list, size_t bytes) {
  size_t at = 0;
  while (at < bytes) {
    const void *end = std::memchr(list + at, '\0', bytes - at);
    if (end == nullptr) return false;
    const size_t name = static_cast<size_t>(static_cast<const char *>(end) - (list + at));
    if (name == 0) return at + 1 == bytes;
    at += name + 1;
    if (bytes - at < 16) return false;
    int32_t type = 0, xSampling = 0, ySampling = 0;
    std::memcpy(&type, list + at, 4);
    std::memcpy(&xSampling, list + at + 8, 4);
    std::memcpy(&ySampling, list + at + 12, 4);
    if (type < 0 || type > 2 || xSampling < 1 || ySampling < 1) return false;
    at += 16;
  }
  return false;
}

// The data window of an OpenEXR header, read here because the library trusts the header: it reads the line
// offsets of the whole declared window, allocates each attribute at its declared size, and reads a channel list to
// its empty name, even when asked for the header alone. The attributes (name, type, 32-bit size, value) follow the
// magic number and the version, up to an empty name; each must lie within the file's first 64 KB.
ExrHeader ReadExrHeader(const char *path, PictureSize &size) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> header(64 << 10);
  file.read(header.data(), static_cast<std::streamsize>(header.size()));
  const size_t length = static_cast<size_t>(file.gcount());
  const char magic[4] = {0x76, 0x2f, 0x31, 0x01};
  if (length < 8 || std::memcmp(header.data(), magic, 4) != 0) return ExrHeader::kNoWindow;
  size_t at = 8;
  auto text = [&](std::string &out) {
    const void *end = at < length ? std::memchr(header.data() + at, '\0', length - at) : nullptr;
    if (end == nullptr) return false;
    const char *first = header.data() + at;
    out.assign(first, static_cast<const char *>(end));
    at += out.size() + 1;
    return true;
  };
  bool found = false;
  std::string name, type;
  while (text(name)) {
    if (name.empty()) return found ? ExrHeader::kRead : ExrHeader::kNoWindow;  // the end of the header
    if (!text(type) || at + 4 > length) return ExrHeader::kNoWindow;
    int32_t bytes = 0;
    std::memcpy(&bytes, header.data() + at, 4);
    at += 4;
    if (bytes < 0 || static_cast<size_t>(bytes) > length - at) return ExrHeader::kNoWindow;
    if (type == "chlist" && !WholeChannelList(header.data() + at, static_cast<size_t>(bytes)))
      return ExrHeader::kBadChannels;
    if (name == "dataWindow" && type == "box2i" && bytes == 16) {
      int32_t box[4];
      std::memcpy(box, header.data() + at, 16);
      if (box[2] < box[0] || box[3] < box[1]) return ExrHeader::kNoWindow;
      size.width = static_cast<uint64_t>(int64_t{box[2]} - box[0] + 1);
      size.height = static_cast<uint64_t>(int64_t{box[3]} - box[1] + 1);
      size.bits = 128;  // decoded as four 32-bit floats
      found = true;
    }
    at += static_cast<size_t>(bytes);
  }
  return ExrHeader::kNoWindow;
}

// The first bytes of a file, up to 64 KB.
std::vector<uint8_t> Leading(const char *path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes(64 << 10);
  file.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(file.gcount()));
  return bytes;
}

uint64_t Little(const std::vector<uint8_t> &b, size_t at, int n) {
  uint64_t v = 0;
  for (int k = n - 1; k >= 0; --k) v = v << 8 | b[at + static_cast<size_t>(k)];
  return v;
}

uint64_t Big(const std::vector<uint8_t> &b, size_t at, int n) {
  uint64_t v = 0;
  for (int k = 0; k < n; ++k) v = v << 8 | b[at + static_cast<size_t>(k)];
  return v;
}

// GIF: the logical screen, and the first image in it, which the library allocates at its own size.
bool GifSize(const std::vector<uint8_t> &b, PictureSize &size) {
  if (b.size() < 13) return false;
  size = {Little(b, 6, 2), Little(b, 8, 2), 8};
  size_t at = 13 + ((b[10] & 0x80) != 0 ? 3u << ((b[10] & 7) + 1) : 0u);
  while (at < b.size()) {
    if (b[at] == 0x2C) {
      if (at + 9 > b.size()) return false;
      size.width = std::max(size.width, Little(b, at + 5, 2));
      size.height = std::max(size.height, Little(b, at + 7, 2));
      return true;
    }
    if (b[at] != 0x21 || at + 2 >= b.size()) return true;  // the trailer, or bytes the library refuses
    for (at += 2; at < b.size() && b[at] != 0; at += b[at] + 1u) {}
    ++at;
  }
  return true;
}

// JPEG 2000 (a code stream, or one in its container): the image area of the SIZ marker after the start of the code
// stream, with the depth of its components.
bool Jpeg2000Size(const std::vector<uint8_t> &b, PictureSize &size) {
  const uint8_t start[4] = {0xFF, 0x4F, 0xFF, 0x51};
  const auto found = std::search(b.begin(), b.end(), start, start + 4);
  const size_t at = static_cast<size_t>(found - b.begin()) + 4;
  if (found == b.end() || at + 38 > b.size()) return false;
  const uint64_t x = Big(b, at + 4, 4), y = Big(b, at + 8, 4), x0 = Big(b, at + 12, 4), y0 = Big(b, at + 16, 4);
  if (x < x0 || y < y0) return false;
  const uint64_t components = Big(b, at + 36, 2);
  size = {x - x0, y - y0, std::max<uint64_t>(components, 1) * 16};
  return true;
}

// The size a header gives for the types the library decodes whole even when asked for the header alone; true with
// nothing set for the other types.
bool RawHeaderSize(FREE_IMAGE_FORMAT type, const char *path, PictureSize &size) {
  switch (type) {
    case FIF_GIF: return GifSize(Leading(path), size);
    case FIF_J2K:
    case FIF_JP2: return Jpeg2000Size(Leading(path), size);
    case FIF_DDS: {
      const std::vector<uint8_t> b = Leading(path);
      if (b.size() < 20) return false;
      size = {Little(b, 16, 4), Little(b, 12, 4), 32};
      return true;
    }
    case FIF_SGI: {
      const std::vector<uint8_t> b = Leading(path);
      if (b.size() < 12) return false;
      size = {Big(b, 6, 2), Big(b, 8, 2), std::max<uint64_t>(Big(b, 10, 2), 1) * 8 * std::max<uint64_t>(b[3], 1)};
      return true;
    }
    default: return true;
  }
}

// The size and depth the header gives, read by the library without the pixels; false when it does not read.
bool HeaderSize(FREE_IMAGE_FORMAT type, const char *path, PictureSize &size) {
  FIBITMAP *header = FreeImage_Load(type, path, FIF_LOAD_NOPIXELS);
  if (header == nullptr) return false;
  size = {FreeImage_GetWidth(header), FreeImage_GetHeight(header), FreeImage_GetBPP(header)};
  FreeImage_Unload(header);
  return true;
}

bool Within(const PictureSize &s) {
  return s.width <= kMaxPictureSide && s.height <= kMaxPictureSide && s.width * s.height <= kMaxPicturePixels &&
         s.width * s.height * s.bits / 8 <= kMaxPictureBytes;
}

bool TooLarge(const char *path, const PictureSize &size, std::string &message) {
  char text[512];
  std::snprintf(text, sizeof text,
                "The picture %s is %llu x %llu pixels of %llu bits: more than a picture may have (%llu pixels, %llu "
                "along a side, %llu MB).",
                path, static_cast<unsigned long long>(size.width), static_cast<unsigned long long>(size.height),
                static_cast<unsigned long long>(size.bits), static_cast<unsigned long long>(kMaxPicturePixels),
                static_cast<unsigned long long>(kMaxPictureSide),
                static_cast<unsigned long long>(kMaxPictureBytes >> 20));
  message = text;
  return false;
}

}  // namespace

bool kv_PictureWithinBudget(FREE_IMAGE_FORMAT type, const char *path, std::string &message) {
  PictureSize size;
  if (type == FIF_EXR) {
    const ExrHeader read = ReadExrHeader(path, size);
    if (read != ExrHeader::kRead) {
      char text[512];
      std::snprintf(text, sizeof text,
                    read == ExrHeader::kBadChannels ? "The picture %s has a channel list that cannot be read."
                                                    : "The picture %s has no data window that can be read.",
                    path);
      message = text;
      return false;
    }
    if (!Within(size)) return TooLarge(path, size, message);
  }
  if (FreeImage_FIFSupportsNoPixels(type) ? !HeaderSize(type, path, size) : !RawHeaderSize(type, path, size)) {
    if (FreeImage_FIFSupportsNoPixels(type)) return false;
    char text[512];
    std::snprintf(text, sizeof text, "The picture %s has a header that cannot be read.", path);
    message = text;
    return false;
  }
  return Within(size) || TooLarge(path, size, message);
}

}  // namespace kv_pictures
