#include "pictures/picture_header.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "pictures/pixel_budget.h"

namespace {

struct PictureSize {
  uint64_t width = 0, height = 0, bits = 0;
};

// The data window of an OpenEXR header, read here because the library trusts the header: it reads the line
// offsets of the whole declared window, and allocates each attribute at its declared size, even when asked for the
// header alone. The attributes (name, type, 32-bit size, value) follow the magic number and the version, up to an
// empty name; each must lie within the file's first 64 KB. False when one does not, or no box of four integers
// gives the data window.
bool ExrDataWindow(const char *path, PictureSize &size) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> header(64 << 10);
  file.read(header.data(), static_cast<std::streamsize>(header.size()));
  const size_t length = static_cast<size_t>(file.gcount());
  const char magic[4] = {0x76, 0x2f, 0x31, 0x01};
  if (length < 8 || std::memcmp(header.data(), magic, 4) != 0) return false;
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
    if (name.empty()) return found;  // the end of the header
    if (!text(type) || at + 4 > length) return false;
    int32_t bytes = 0;
    std::memcpy(&bytes, header.data() + at, 4);
    at += 4;
    if (bytes < 0 || static_cast<size_t>(bytes) > length - at) return false;
    if (name == "dataWindow" && type == "box2i" && bytes == 16) {
      int32_t box[4];
      std::memcpy(box, header.data() + at, 16);
      if (box[2] < box[0] || box[3] < box[1]) return false;
      size.width = static_cast<uint64_t>(int64_t{box[2]} - box[0] + 1);
      size.height = static_cast<uint64_t>(int64_t{box[3]} - box[1] + 1);
      size.bits = 128;  // decoded as four 32-bit floats
      found = true;
    }
    at += static_cast<size_t>(bytes);
  }
  return false;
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
    if (!ExrDataWindow(path, size)) {
      char text[512];
      std::snprintf(text, sizeof text, "The picture %s has no data window that can be read.", path);
      message = text;
      return false;
    }
    if (!Within(size)) return TooLarge(path, size, message);
  }
  if (FreeImage_FIFSupportsNoPixels(type) && !HeaderSize(type, path, size)) return false;
  return Within(size) || TooLarge(path, size, message);
}
