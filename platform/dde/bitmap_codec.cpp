// CF_BITMAP objects: size, whether monochrome, and the pixels as 32-bit rows, top row first. A large bitmap released
// once sent travels in the kept memory file its rows lie in, its head written in the room before them (lent with a
// reply); other rows go from the bitmap's pixels straight into the block that travels. On receipt the rows go
// straight from that block into the new bitmap's pixels.
#include <algorithm>
#include <cstring>

#include "base/handle_table.h"
#include "dde/file_data.h"
#include "dde/lent_files.h"
#include "dde/objects.h"
#include "gdi/bitmap_rows.h"
#include "winport/clipformats.h"
#include "winport/gdi.h"

namespace wp::dde {
namespace {

struct SavedBitmap {
  int32_t width;
  int32_t height;
  uint32_t bitsPixel;  // 1 or 32
  uint32_t reserved;
};

SharedBytes saveBitmap(uint32_t handle) {
  const HBITMAP h = makeHandle<HBITMAP>(handle);
  SharedBytes out;
  gdi::BitmapShape shape;
  const bool read = gdi::readBitmapRows(h, shape, [&](int row, const uint8_t *bytes, size_t size) {
    const size_t rowBytes = size_t(shape.width) * 4;
    if (!out) {
      const SavedBitmap head{shape.width, shape.height, uint32_t(shape.bpp), 0};
      const size_t size = sizeof head + rowBytes * size_t(shape.height);
      if (size < kFileDataMinimum || !(out = lendableBlock(size))) out = writableBlock(size);
      if (!out || !out->write(0, &head, sizeof head)) return false;
    }
    return out->write(sizeof(SavedBitmap) + rowBytes * size_t(row), bytes, size);
  });
  return read ? out : nullptr;
}

// The bitmap's rows where they lie, in a kept memory file with the head written in the room before them.
SharedBytes lendBitmap(uint32_t handle) {
  static_assert(sizeof(SavedBitmap) == gdi::kRowsHeadRoom);
  gdi::BitmapShape shape;
  uint8_t *block = gdi::holdRowsBlock(makeHandle<HBITMAP>(handle), shape);
  if (!block) return nullptr;
  const SavedBitmap head{shape.width, shape.height, uint32_t(shape.bpp), 0};
  std::memcpy(block, &head, sizeof head);
  return fileBlockBytes(block, sizeof head + size_t(shape.width) * 4 * size_t(shape.height));
}

// Reads `size` bytes of rows at `offset` into `to`, clearing each pixel's unused byte: the received bitmap holds
// what a copy of the sender's would, whatever the sender's drawing left in that byte. A lent file's rows are copied
// from the kept view in one pass; others are read a slice at a time and cleared while the slice is still in cache.
bool readColourRows(const ByteBuffer &bytes, size_t offset, uint8_t *to, size_t size) {
  if (const uint8_t *lent = bytes.lentBytes()) {
    gdi::copyColourPixels(reinterpret_cast<uint32_t *>(to), reinterpret_cast<const uint32_t *>(lent + offset),
                          size / 4);
    return true;
  }
  constexpr size_t kSlice = size_t{256} << 10;
  for (size_t done = 0; done < size; done += kSlice) {
    const size_t n = std::min(kSlice, size - done);
    if (!bytes.read(offset + done, to + done, n)) return false;
    auto *pixels = reinterpret_cast<uint32_t *>(to + done);
    gdi::copyColourPixels(pixels, pixels, n / 4);
  }
  return true;
}

uint32_t loadBitmap(const ByteBuffer &bytes) {
  SavedBitmap head;
  if (bytes.size() < sizeof head || !bytes.read(0, &head, sizeof head)) return 0;
  const size_t size = bytes.size() - sizeof head;
  if (head.width <= 0 || head.height <= 0 || (head.bitsPixel != 1 && head.bitsPixel != 32) ||
      uint64_t(head.width) * uint64_t(head.height) * 4 != size)
    return 0;
  const gdi::BitmapShape shape{head.width, head.height, int(head.bitsPixel)};
  return handleId(gdi::makeBitmapFromRows(shape, [&](uint8_t *rows, size_t room) {
    return room == size && readColourRows(bytes, sizeof head, rows, size);
  }));
}

void releaseBitmap(uint32_t handle) { DeleteObject(makeHandle<HBITMAP>(handle)); }

}  // namespace

const ObjectCodec kBitmapCodec{CF_BITMAP, saveBitmap, loadBitmap, releaseBitmap, lendBitmap};

}  // namespace wp::dde
