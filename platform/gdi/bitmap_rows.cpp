/*
 * Takes pictures out of bitmaps and builds new ones from rows that a callback writes. On the way
 * out a bitmap is first brought up to date and its surface flushed, and only then are its rows
 * passed to the callback or their memory block returned. On the way in the order is reversed: the
 * callback fills the fresh surface, which is marked changed and converted back before the bitmap
 * gets a handle. The GDI lock is held throughout, callbacks included, so a slow callback keeps
 * other threads waiting for it.
 */
#include "gdi/bitmap_rows.h"

#include <cstring>

#include "base/kept_files.h"
#include "gdi/bitmap.h"
#include "winport/base.h"

namespace wp::gdi {

namespace {

// Four pixels as one vector value: the compiler's vector extension, which becomes the target's vector loads, ands
// and stores.
using PixelLanes = uint32_t __attribute__((vector_size(16)));
constexpr size_t kLanes = sizeof(PixelLanes) / sizeof(uint32_t);

// Going through memcpy lets `p` lie at any pixel, not just on a 16-byte boundary.
PixelLanes loadLanes(const uint32_t *p) {
  PixelLanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void storeLanes(uint32_t *p, PixelLanes v) { std::memcpy(p, &v, sizeof v); }

}  // namespace

// Sixteen pixels a step, all loaded before any is stored, so `to` may be `from`.
void copyColourPixels(uint32_t *to, const uint32_t *from, size_t count) {
  // Adding the scalar to a zero vector puts the mask in each lane; 0xFF123456 then becomes
  // 0x00123456.
  const PixelLanes mask = PixelLanes{} + 0x00FFFFFFu;
  size_t i = 0;
  for (; i + 4 * kLanes <= count; i += 4 * kLanes) {
    const PixelLanes a = loadLanes(from + i), b = loadLanes(from + i + kLanes), c = loadLanes(from + i + 2 * kLanes),
                     d = loadLanes(from + i + 3 * kLanes);
    storeLanes(to + i, a & mask);
    storeLanes(to + i + kLanes, b & mask);
    storeLanes(to + i + 2 * kLanes, c & mask);
    storeLanes(to + i + 3 * kLanes, d & mask);
  }
  // The pixels short of a full step: of 37, the loop above copies 32 and this one 5.
  for (; i < count; ++i) to[i] = from[i] & 0x00FFFFFFu;
}

bool readBitmapRows(HBITMAP h, BitmapShape &shape,
                    const std::function<bool(int row, const uint8_t *bytes, size_t size)> &out) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Bitmap *bm = bitmaps().get(h);
  if (!bm) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  bm->beginDraw();
  cairo_surface_flush(bm->surface);
  shape = BitmapShape{bm->width, bm->height, bm->bpp == 1 ? 1 : 32};
  const size_t rowBytes = size_t(bm->width) * 4;
  // One run when rows touch; a bottom-up surface with a negative stride goes row by row.
  if (bm->surfaceStride() == static_cast<int>(rowBytes))
    return out(0, reinterpret_cast<const uint8_t *>(bm->row(0)), rowBytes * size_t(bm->height));
  for (int y = 0; y < bm->height; ++y)
    if (!out(y, reinterpret_cast<const uint8_t *>(bm->row(y)), rowBytes)) return false;
  return true;
}

uint8_t *holdRowsBlock(HBITMAP h, BitmapShape &shape) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Bitmap *bm = bitmaps().get(h);
  if (!bm) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  uint8_t *block = bm->rowsFileBlock();
  // The holder is taken before any drawing work, and on failure `shape` stays untouched.
  if (!block || !holdFileBlock(block)) return nullptr;
  bm->beginDraw();
  cairo_surface_flush(bm->surface);
  shape = BitmapShape{bm->width, bm->height, bm->bpp == 1 ? 1 : 32};
  return block;
}

HBITMAP makeBitmapFromRows(const BitmapShape &shape, const std::function<bool(uint8_t *rows, size_t size)> &fill) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  std::unique_ptr<Bitmap> bm = makeDeviceBitmap(shape.width, shape.height, shape.bpp);
  if (!bm) return nullptr;
  // The rows of a device bitmap's own surface lie without gaps.
  const size_t size = size_t(shape.width) * 4 * size_t(shape.height);
  if (!fill(cairo_image_surface_get_data(bm->surface), size)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The callback wrote every pixel, and a clearing still owed would wipe them at the next use.
  bm->owesClear = false;
  cairo_surface_mark_dirty(bm->surface);
  bm->endDraw();
  const HBITMAP h = bitmaps().add<HBITMAP>(std::move(bm));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

}  // namespace wp::gdi
