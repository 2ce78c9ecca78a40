#include "gdi/bitmap_rows.h"

#include <cstring>

#include "base/kept_files.h"
#include "gdi/bitmap.h"
#include "winport/base.h"

namespace wp::gdi {

// A block of a fixed length at a time, through a local block that cannot overlap either side, so that the compiler
// turns the loop into vector code.
void copyColourPixels(uint32_t *to, const uint32_t *from, size_t count) {
  constexpr size_t kBlock = 64;
  size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    uint32_t block[kBlock];
    for (size_t k = 0; k < kBlock; ++k) block[k] = from[i + k] & 0x00FFFFFFu;
    std::memcpy(to + i, block, sizeof block);
  }
  for (; i < count; ++i) to[i] = from[i] & 0x00FFFFFFu;
}

bool readBitmapRows(HBITMAP h, BitmapShape &shape,
                    const std::function<bool(int row, const uint8_t *bytes, size_t size)> &out) {
  std::lock_guard<std::recursive_mutex> lock(gdiMutex());
  Bitmap *bm = bitmaps().get(h);
  if (!bm) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  bm->beginDraw();
  cairo_surface_flush(bm->surface);
  shape = BitmapShape{bm->width, bm->height, bm->bpp == 1 ? 1 : 32};
  const size_t rowBytes = size_t(bm->width) * 4;
  if (bm->surfaceStride() == static_cast<int>(rowBytes))
    return out(0, reinterpret_cast<const uint8_t *>(bm->row(0)), rowBytes * size_t(bm->height));
  for (int y = 0; y < bm->height; ++y)
    if (!out(y, reinterpret_cast<const uint8_t *>(bm->row(y)), rowBytes)) return false;
  return true;
}

uint8_t *holdRowsBlock(HBITMAP h, BitmapShape &shape) {
  std::lock_guard<std::recursive_mutex> lock(gdiMutex());
  Bitmap *bm = bitmaps().get(h);
  if (!bm) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  uint8_t *block = bm->rowsFileBlock();
  if (!block || !holdFileBlock(block)) return nullptr;
  bm->beginDraw();
  cairo_surface_flush(bm->surface);
  shape = BitmapShape{bm->width, bm->height, bm->bpp == 1 ? 1 : 32};
  return block;
}

HBITMAP makeBitmapFromRows(const BitmapShape &shape, const std::function<bool(uint8_t *rows, size_t size)> &fill) {
  std::lock_guard<std::recursive_mutex> lock(gdiMutex());
  std::unique_ptr<Bitmap> bm = makeDeviceBitmap(shape.width, shape.height, shape.bpp);
  if (!bm) return nullptr;
  // The rows of a device bitmap's own surface lie without gaps.
  const size_t size = size_t(shape.width) * 4 * size_t(shape.height);
  if (!fill(cairo_image_surface_get_data(bm->surface), size)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  bm->owesClear = false;
  cairo_surface_mark_dirty(bm->surface);
  bm->endDraw();
  const HBITMAP h = bitmaps().add<HBITMAP>(std::move(bm));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

}  // namespace wp::gdi
