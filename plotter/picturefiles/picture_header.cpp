#include "picturefiles/picture_header.h"

#include <cstdio>

#include "picturefiles/picture_sizers.h"
#include "picturefiles/pixel_budget.h"

inline namespace kv_picturefiles {

namespace {

// The size and depth the header gives, read by the library without the pixels; false when it does not read.
bool HeaderSize(FREE_IMAGE_FORMAT type, const char *path, PictureSize &size) {
  FIBITMAP *header = FreeImage_Load(type, path, FIF_LOAD_NOPIXELS);
  if (header == nullptr) return false;
  size = {FreeImage_GetWidth(header), FreeImage_GetHeight(header), FreeImage_GetBPP(header)};
  FreeImage_Unload(header);
  return true;
}

// What the program reads itself: the types the library decodes whole even when asked for the header alone, and
// OpenEXR.
bool ReadHere(FREE_IMAGE_FORMAT type, PictureBytes &file, SizeReading &reading) {
  switch (type) {
    case FIF_EXR: reading = kv_ExrSize(file); return true;
    case FIF_GIF: reading = kv_GifSize(file); return true;
    case FIF_JPEG: reading = kv_JpegSize(file); return true;
    case FIF_J2K: reading = kv_Jpeg2000Size(file, false); return true;
    case FIF_JP2: reading = kv_Jpeg2000Size(file, true); return true;
    case FIF_DDS: reading = kv_DdsSize(file); return true;
    case FIF_SGI: reading = kv_SgiSize(file); return true;
    case FIF_IFF: reading = kv_IffSize(file); return true;
    case FIF_MNG:
    case FIF_JNG: reading = kv_MngSize(file); return true;
    case FIF_XBM: reading = kv_XbmSize(file); return true;
    case FIF_PSD: reading = kv_PsdSize(file); return true;
    case FIF_KOALA: reading = kv_Sized(320, 200, 8); return true;  // the only size the type has
    default: return false;
  }
}

bool Refused(const char *path, const std::string &fault, std::string &message) {
  char text[512];
  std::snprintf(text, sizeof text, "The picture %s %s.", path, fault.c_str());
  message = text;
  return false;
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

SizeReading kv_TooMuchWork(uint64_t count, const char *what, uint64_t pixels, uint64_t allowed) {
  char text[256];
  std::snprintf(text, sizeof text, "has %llu %s: more than a picture of %llu pixels may have (%llu)",
                static_cast<unsigned long long>(count), what, static_cast<unsigned long long>(pixels),
                static_cast<unsigned long long>(allowed));
  return kv_SizeFault(text);
}

bool kv_PictureWithinBudget(FREE_IMAGE_FORMAT type, const char *path, std::string &message, PictureSize &size) {
  PictureBytes file(path);
  SizeReading reading;
  if (ReadHere(type, file, reading)) {
    size = reading.size;
    if (!reading.fault.empty()) return Refused(path, reading.fault, message);
    if (!kv_WithinPixelBudget(reading.size)) return TooLarge(path, reading.size, message);
    if (type != FIF_EXR) return true;
  } else if (!FreeImage_FIFSupportsNoPixels(type)) {
    // PICT, whose picture is found only by interpreting its drawing, and any type added to the library later.
    return Refused(path, "is of a type whose size cannot be read before it is decoded", message);
  }
  // The header as the library reads it: for OpenEXR after the program has found it safe to read.
  if (!HeaderSize(type, path, reading.size)) return false;
  size = reading.size;
  return kv_WithinPixelBudget(reading.size) || TooLarge(path, reading.size, message);
}

}  // namespace kv_picturefiles
