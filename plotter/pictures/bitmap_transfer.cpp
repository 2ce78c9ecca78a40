/*
 * Turns a decoding's messages and its bitmap into tagged records on one descriptor, and back. A
 * message is its tag, caption index, length and text; a bitmap is its tag, fixed fields, palette,
 * transparency table and rows. Writer and reader follow the same order by hand, so a change to one
 * needs the other. Reading ends at the bitmap, so messages have to be written before it.
 */
#include "pictures/bitmap_transfer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "picturefiles/picture_size.h"
#include "pictures/image_store.h"

inline namespace kv_pictures {

namespace {

enum Record : uint8_t { kMessage = 'M', kBitmap = 'B' };
// The captions a message travels with, by their index here.
const char *const kCaptions[] = {nullptr, kImageFileCaption, kImageLibraryCaption};
constexpr uint32_t kMaxMessage = 4096;

// The bitmap's fixed fields as they travel.
struct BitmapFields {
  // Travels as raw memory, so both ends need the same layout of this struct.
  uint32_t type, width, height, bpp, line, red, green, blue, colours, transparent, transparencyCount, hasBackground;
  uint32_t dotsX, dotsY;
  RGBQUAD background;
  PictureFacts picture;
};

// Goes on after a partial write; a size of 0 succeeds without touching data, so an empty table
// needs no case of its own.
bool WriteAll(int fd, const void *data, size_t size) {
  const char *at = static_cast<const char *>(data);
  while (size > 0) {
    const ssize_t n = write(fd, at, size);
    if (n <= 0) return false;
    at += n, size -= static_cast<size_t>(n);
  }
  return true;
}

// The end of the file before size bytes counts as failure.
bool ReadAll(int fd, void *data, size_t size) {
  char *at = static_cast<char *>(data);
  while (size > 0) {
    const ssize_t n = read(fd, at, size);
    if (n <= 0) return false;
    at += n, size -= static_cast<size_t>(n);
  }
  return true;
}

FIBITMAP *Unreadable(FIBITMAP *bitmap, const char *what) {
  winport_log("The decoded picture could not be taken over: %s", what);
  if (bitmap != nullptr) FreeImage_Unload(bitmap);
  return nullptr;
}

FIBITMAP *ReadBitmap(int fd, PictureFacts &facts) {
  BitmapFields f{};
  if (!ReadAll(fd, &f, sizeof f)) return Unreadable(nullptr, "its fields end early");
  const PictureSize size{f.width, f.height, f.bpp};
  const PictureSize picture{f.picture.width, f.picture.height, f.picture.bpp};
  // Checked before anything is allocated; the limit of 256 also keeps the transparency table
  // within its buffer below.
  if (f.width == 0 || f.height == 0 || !kv_WithinPixelBudget(size) || f.colours > 256 || f.transparencyCount > 256 ||
      f.picture.width == 0 || f.picture.height == 0 || !kv_WithinPixelBudget(picture))
    return Unreadable(nullptr, "its fields are out of range");
  FIBITMAP *bitmap = FreeImage_AllocateT(static_cast<FREE_IMAGE_TYPE>(f.type), static_cast<int>(f.width),
                                         static_cast<int>(f.height), static_cast<int>(f.bpp), f.red, f.green, f.blue);
  if (bitmap == nullptr) return Unreadable(nullptr, "no bitmap of its size could be made");
  // The reads below go straight into the bitmap's own memory, so the sent line and palette sizes
  // must equal what was allocated.
  if (FreeImage_GetLine(bitmap) != f.line || FreeImage_GetColorsUsed(bitmap) != f.colours)
    return Unreadable(bitmap, "its line or palette differs from the bitmap made for it");
  if (f.colours > 0 && !ReadAll(fd, FreeImage_GetPalette(bitmap), f.colours * sizeof(RGBQUAD)))
    return Unreadable(bitmap, "its palette ends early");
  uint8_t table[256];
  if (!ReadAll(fd, table, f.transparencyCount)) return Unreadable(bitmap, "its transparency table ends early");
  // Rows travel without their alignment padding: 10 pixels of 24 bits are 30 bytes, though the
  // bitmap keeps them 32 apart.
  for (uint32_t y = 0; y < f.height; ++y)
    if (!ReadAll(fd, FreeImage_GetScanLine(bitmap, static_cast<int>(y)), f.line))
      return Unreadable(bitmap, "its pixels end early");
  // Setting a table also switches transparency on, so the flag sent is restored after it.
  if (f.transparencyCount > 0) FreeImage_SetTransparencyTable(bitmap, table, static_cast<int>(f.transparencyCount));
  FreeImage_SetTransparent(bitmap, f.transparent != 0);
  if (f.hasBackground != 0) FreeImage_SetBackgroundColor(bitmap, &f.background);
  FreeImage_SetDotsPerMeterX(bitmap, f.dotsX);
  FreeImage_SetDotsPerMeterY(bitmap, f.dotsY);
  // Set only on success; a failed read leaves the caller's facts alone.
  facts = f.picture;
  return bitmap;
}

}  // namespace

bool kv_WriteImageMessage(int fd, const ImageMessage &message) {
  const uint32_t length = static_cast<uint32_t>(std::min<size_t>(message.text.size(), kMaxMessage));
  // A null caption gives 0; one that matches neither of the first two ends at 2, the library's.
  uint8_t caption = 0;
  while (caption < 2 && kCaptions[caption] != message.caption) ++caption;
  const uint8_t head[2] = {kMessage, caption};
  return WriteAll(fd, head, sizeof head) && WriteAll(fd, &length, sizeof length) &&
         WriteAll(fd, message.text.data(), length);
}

bool kv_WriteBitmap(int fd, FIBITMAP *bitmap, const PictureFacts &facts) {
  BitmapFields f{};
  f.picture = facts;
  f.type = FreeImage_GetImageType(bitmap);
  f.width = FreeImage_GetWidth(bitmap), f.height = FreeImage_GetHeight(bitmap), f.bpp = FreeImage_GetBPP(bitmap);
  f.line = FreeImage_GetLine(bitmap);
  f.red = FreeImage_GetRedMask(bitmap), f.green = FreeImage_GetGreenMask(bitmap);
  f.blue = FreeImage_GetBlueMask(bitmap);
  // Without a palette, as at 24 bits, both counts are 0 and neither table is written.
  f.colours = FreeImage_GetPalette(bitmap) != nullptr ? FreeImage_GetColorsUsed(bitmap) : 0;
  f.transparent = FreeImage_IsTransparent(bitmap) ? 1 : 0;
  f.transparencyCount = f.colours > 0 ? FreeImage_GetTransparencyCount(bitmap) : 0;
  f.hasBackground = FreeImage_HasBackgroundColor(bitmap) && FreeImage_GetBackgroundColor(bitmap, &f.background);
  f.dotsX = FreeImage_GetDotsPerMeterX(bitmap), f.dotsY = FreeImage_GetDotsPerMeterY(bitmap);
  const uint8_t head = kBitmap;
  if (!WriteAll(fd, &head, 1) || !WriteAll(fd, &f, sizeof f)) return false;
  if (f.colours > 0 && !WriteAll(fd, FreeImage_GetPalette(bitmap), f.colours * sizeof(RGBQUAD))) return false;
  if (!WriteAll(fd, FreeImage_GetTransparencyTable(bitmap), f.transparencyCount)) return false;
  for (uint32_t y = 0; y < f.height; ++y)
    if (!WriteAll(fd, FreeImage_GetScanLine(bitmap, static_cast<int>(y)), f.line)) return false;
  return true;
}

FIBITMAP *kv_ReadTransfer(int fd, std::vector<ImageMessage> &said, PictureFacts &facts) {
  // A descriptor shared across fork shares its offset too, which the writer left at the end of its
  // records.
  if (lseek(fd, 0, SEEK_SET) != 0) return Unreadable(nullptr, "its file cannot be read");
  uint8_t head[2];
  // Running out of records here is the normal end of a transfer without a bitmap: null, with
  // nothing logged.
  while (ReadAll(fd, head, 1)) {
    if (head[0] == kBitmap) return ReadBitmap(fd, facts);
    uint32_t length = 0;
    if (head[0] != kMessage || !ReadAll(fd, head + 1, 1) || head[1] > 2 || !ReadAll(fd, &length, sizeof length) ||
        length > kMaxMessage)
      return Unreadable(nullptr, "a message of its decoding is unreadable");
    std::string text(length, '\0');
    if (!ReadAll(fd, text.data(), length)) return Unreadable(nullptr, "a message of its decoding ends early");
    said.push_back({text, kCaptions[head[1]]});
  }
  return nullptr;
}

}  // namespace kv_pictures
