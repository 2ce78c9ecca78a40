/*
 * Creates device bitmaps and DIB sections and keeps their pixels in step with the cairo surface
 * that drawing uses. A 32-bit section shares one memory with its surface; a section of another
 * depth has separate bits, which beginDraw converts to the surface and endDraw or endDrawWithin
 * converts back. `synced` and `drawn` hold the bits and the surface pixels of the last conversion,
 * and comparing with them spares unchanged rows. Pixel memory is taken from and returned to
 * keepers, and clearing it may be put off until beginDraw.
 */
#include "gdi/bitmap.h"

#include <algorithm>
#include <cstring>

#include "base/kept_files.h"
#include "gdi/bitmap_rows.h"
#include "gdi/pixel_pool.h"
#include "winport/base.h"
#include "winport/gdi_objects.h"

namespace wp::gdi {
namespace {

// At this width a 32-bit row has 131072 bytes, which fits an int, but a whole bitmap can reach
// 2^32 bytes, so sizes are computed in size_t.
constexpr int kMaxSide = 32768;
constexpr RGBQUAD kMonoColors[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};

cairo_surface_t *newSurface(int w, int h) {
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  // cairo reports failure through the status of the surface it returns, not by a null pointer, and
  // that surface must still be destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// Gives 0x00RRGGBB, the layout of a surface pixel; the reserved byte is dropped. Pure red becomes
// 0xFF0000.
uint32_t quadPixel(const RGBQUAD &q) { return (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue; }

// cairo identifies user data by the address of the key, so setting and reading must both use this
// object.
cairo_user_data_key_t kPixelMemoryKey;

// Rows of at least this many bytes lie in a kept memory file, ready to be sent as it is.
constexpr size_t kFileRowsMinimum = size_t{1} << 20;

// `size` leaves out the head room, and for file rows `data` points past it. The block must
// therefore be released by `fileBlock`, not by `data`.
struct SurfaceMemory {
  uint8_t *data;
  size_t size;
  uint8_t *fileBlock;  // the memory file block the rows lie in (after the head room), or nullptr
};

// cairo calls this when the last reference to the surface is dropped, so the memory stays valid
// for anyone still holding the surface after the Bitmap is gone.
void keepSurfaceMemory(void *memory) {
  auto *m = static_cast<SurfaceMemory *>(memory);
  if (m->fileBlock)
    releaseFileBlock(m->fileBlock);
  else
    keepPixelMemory(m->data, m->size);
  delete m;
}

// Pixel memory of `size` bytes: large rows in a kept memory file after its head room, others from the pool.
SurfaceMemory *takeSurfaceMemory(size_t size, bool &zero) {
  if (size >= kFileRowsMinimum) {
    const FileBlock block = takeFileBlock(kRowsHeadRoom + size);
    // Without a file block, large rows fall through to the pool, so the file is a preference and
    // not a condition.
    if (block.data) {
      zero = block.zero;
      return new SurfaceMemory{block.data + kRowsHeadRoom, size, block.data};
    }
  }
  const PixelMemory memory = takePixelMemory(size);
  if (!memory.data) return nullptr;
  zero = memory.zero;
  return new SurfaceMemory{memory.data, size, nullptr};
}

// A surface on pixel memory that goes back to its keeper with the surface; nullptr when memory runs out.
cairo_surface_t *pooledSurface(int w, int h, bool &zero) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
  SurfaceMemory *owner = takeSurfaceMemory(size_t(stride) * size_t(h), zero);
  if (!owner) return nullptr;
  cairo_surface_t *s = cairo_image_surface_create_for_data(owner->data, CAIRO_FORMAT_RGB24, w, h, stride);
  // When the callback could not be attached, destroying the surface does not return the memory, so
  // it is given back by hand, after the surface that points to it.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &kPixelMemoryKey, owner, keepSurfaceMemory) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    keepSurfaceMemory(owner);
    return nullptr;
  }
  return s;
}

}  // namespace

HandleStore<Bitmap, HandleKind::Bitmap> &bitmaps() {
  static HandleStore<Bitmap, HandleKind::Bitmap> store;
  return store;
}

// The surface goes first because that of a 32-bit section lies on `bits`. The memory of a device
// bitmap returns through the surface's own callback instead.
Bitmap::~Bitmap() {
  if (surface) cairo_surface_destroy(surface);
  keepPixelMemory(bits, size_t(stride) * size_t(height));
}

// Above 8 bits the only entries are the three masks of BI_BITFIELDS. Up to 8 bits, biClrUsed of 0
// means a full table, and a larger count is cut: at 4 bits both 0 and 300 give 16.
int colorTableSize(const BITMAPINFOHEADER &h) {
  if (h.biBitCount > 8) return h.biCompression == BI_BITFIELDS ? 3 : 0;
  const int full = 1 << h.biBitCount;
  return h.biClrUsed ? static_cast<int>(std::min<DWORD>(h.biClrUsed, DWORD(full))) : full;
}

int nearestIndex(uint32_t pixel, const RGBQUAD *colors, int ncolors) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  // The start distance exceeds the largest possible one, 3 * 255 * 255 = 195075, so the first
  // colour is always taken. Equal distances keep the lower index, and an empty table gives 0.
  int best = 0, bestDist = 1 << 30;
  for (int i = 0; i < ncolors; ++i) {
    const int dr = r - colors[i].rgbRed, dg = g - colors[i].rgbGreen, db = b - colors[i].rgbBlue;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

void copyColourRow(uint8_t *to, const uint8_t *from, int n) {
  copyColourPixels(reinterpret_cast<uint32_t *>(to), reinterpret_cast<const uint32_t *>(from), size_t(n));
}

// Packed pixels start at the high bits of a byte. At 4 bits, x = 5 is the low half of byte 2; at 1
// bit, x = 10 is bit 5 of byte 1.
uint32_t readDibPixel(const uint8_t *row, int x, int bpp, const RGBQUAD *colors, int ncolors) {
  int index;
  switch (bpp) {
    case 32: return (row[x * 4 + 2] << 16) | (row[x * 4 + 1] << 8) | row[x * 4];
    case 24: return (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
    case 8: index = row[x]; break;
    case 4: index = (row[x / 2] >> (x & 1 ? 0 : 4)) & 0xF; break;
    default: index = (row[x / 8] >> (7 - (x & 7))) & 1; break;
  }
  // Bits can hold an index beyond a short colour table; such a pixel reads as black.
  return index < ncolors ? quadPixel(colors[index]) : 0;
}

void writeDibPixel(uint8_t *row, int x, int bpp, uint32_t pixel, const RGBQUAD *colors, int ncolors) {
  switch (bpp) {
    case 32:
      row[x * 4] = pixel & 0xFF;
      row[x * 4 + 1] = (pixel >> 8) & 0xFF;
      row[x * 4 + 2] = (pixel >> 16) & 0xFF;
      row[x * 4 + 3] = 0;
      return;
    case 24:
      row[x * 3] = pixel & 0xFF;
      row[x * 3 + 1] = (pixel >> 8) & 0xFF;
      row[x * 3 + 2] = (pixel >> 16) & 0xFF;
      return;
    default: break;
  }
  const int index = nearestIndex(pixel, colors, ncolors);
  if (bpp == 8) {
    row[x] = static_cast<uint8_t>(index);
  } else if (bpp == 4) {
    const int shift = x & 1 ? 0 : 4;
    // Replaces one half of the byte and keeps the neighbour: index 3 at an even x turns 0xAB into
    // 0x3B.
    row[x / 2] = static_cast<uint8_t>((row[x / 2] & ~(0xF << shift)) | (index << shift));
  } else {
    const int bit = 7 - (x & 7);
    row[x / 8] = static_cast<uint8_t>((row[x / 8] & ~(1 << bit)) | ((index & 1) << bit));
  }
}

// A mono bitmap also gets a 32-bit surface; convertBack limits its pixels to black and white after
// drawing.
std::unique_ptr<Bitmap> makeDeviceBitmap(int width, int height, int bpp) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || (bpp != 1 && bpp != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bm = std::make_unique<Bitmap>();
  bm->width = width;
  bm->height = height;
  bm->bpp = bpp;
  bool zero = false;
  bm->surface = pooledSurface(width, height, zero);
  if (!bm->surface) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // New device bitmaps start black, like the memory they stand for (mono ones: all 0 bits).
  bm->owesClear = !zero;
  return bm;
}

std::unique_ptr<Bitmap> makeDibSection(const BITMAPINFO *info, bool bitsHandedOut) {
  if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER &h = info->bmiHeader;
  const int bpp = h.biBitCount;
  // The masks must match the surface's own pixel layout exactly, because the surface is laid on
  // the bits without any conversion.
  const bool formatOk = (h.biCompression == BI_RGB && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32)) ||
                        (h.biCompression == BI_BITFIELDS && bpp == 32 &&
                         reinterpret_cast<const DWORD *>(info->bmiColors)[0] == 0xFF0000 &&
                         reinterpret_cast<const DWORD *>(info->bmiColors)[1] == 0xFF00 &&
                         reinterpret_cast<const DWORD *>(info->bmiColors)[2] == 0xFF);
  const int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (!formatOk || h.biPlanes != 1 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bm = std::make_unique<Bitmap>();
  bm->width = width;
  bm->height = height;
  bm->bpp = bpp;
  bm->dib = true;
  // A positive height means that the first row in memory is the bottom one.
  bm->bottomUp = h.biHeight > 0;
  bm->stride = dibStride(width, bpp);
  if (bpp <= 8) {
    const int n = colorTableSize(h);
    bm->colors.assign(info->bmiColors, info->bmiColors + n);
  }
  const size_t size = size_t(bm->stride) * height;
  const PixelMemory memory = takePixelMemory(size);
  bm->bits = memory.data;
  // Bits handed out are the caller's at once; a 32-bit section's surface lies on its bits, so a first use
  // through GDI can still clear them or be spared that.
  bm->owesClear = !memory.zero && !bitsHandedOut && bpp == 32;
  // Memory that is handed out must read as zero at once, and so must the bits of other depths,
  // which beginDraw reads below. The null test is needed because failure is handled only
  // afterwards.
  if (bm->bits && !memory.zero && !bm->owesClear) std::memset(bm->bits, 0, size);
  if (!bm->bits) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (bpp == 32) {
    // Row 0 of the surface is the last row in memory, and the negative stride walks back from
    // there. With stride 8 and height 3 the rows lie at offsets 16, 8 and 0.
    uint8_t *top = bm->bottomUp ? bm->bits + size_t(bm->stride) * (height - 1) : bm->bits;
    bm->surface = cairo_image_surface_create_for_data(top, CAIRO_FORMAT_RGB24, width, height,
                                                      bm->bottomUp ? -bm->stride : bm->stride);
    if (cairo_surface_status(bm->surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(bm->surface);
      bm->surface = nullptr;
    }
  } else {
    bm->surface = newSurface(width, height);
    if (bm->surface) {
      bm->synced.assign(size_t(bm->stride) * height, 0xFF);  // differs from the zero bits: first draw converts
      // Zero bits stand for the first table colour, which need not be black, so the surface is
      // filled from them now.
      bm->beginDraw();
    }
  }
  if (!bm->surface) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return bm;
}

// The surface of a section carries no SurfaceMemory, and rows from the pool have no file block;
// both give nullptr.
uint8_t *Bitmap::rowsFileBlock() const {
  if (dib || !surface) return nullptr;
  const auto *m = static_cast<const SurfaceMemory *>(cairo_surface_get_user_data(surface, &kPixelMemoryKey));
  return m ? m->fileBlock : nullptr;
}

int Bitmap::surfaceStride() const { return cairo_image_surface_get_stride(surface); }

// The stride is negative for a bottom-up 32-bit section, so the offset is computed in a signed
// type. Row 0 is the top of the picture in either case.
uint32_t *Bitmap::row(int y) const {
  return reinterpret_cast<uint32_t *>(cairo_image_surface_get_data(surface) + ptrdiff_t(surfaceStride()) * y);
}

// Gives the colour the bitmap would really store for `pixel`. A section with an empty table gives
// black, and depths above 8 bits keep the colour.
uint32_t Bitmap::nearest(uint32_t pixel) const {
  pixel &= 0xFFFFFF;
  if (dib && bpp <= 8) {
    const int n = static_cast<int>(colors.size());
    return n ? quadPixel(colors[nearestIndex(pixel, colors.data(), n)]) : 0;
  }
  if (bpp == 1) return quadPixel(kMonoColors[nearestIndex(pixel, kMonoColors, 2)]);
  return pixel;
}

// A section is cleared from `bits`, its lowest address: for a bottom-up one the surface data
// points at the last row and the stride is negative. cairo needs the flush before its memory is
// written directly and the dirty mark after it.
void Bitmap::payClear() {
  cairo_surface_flush(surface);
  if (dib)
    std::memset(bits, 0, size_t(stride) * height);
  else
    std::memset(cairo_image_surface_get_data(surface), 0, size_t(surfaceStride()) * height);
  cairo_surface_mark_dirty(surface);
  owesClear = false;
}

void Bitmap::beginDraw() {
  // Comes before the early return, because 32-bit bitmaps can owe a clear although they need no
  // conversion.
  if (owesClear) payClear();
  if (!dib || bpp == 32) return;
  const size_t size = size_t(stride) * height;
  // Only rows whose bits changed since they were last converted (written directly) are read again.
  const bool all = synced.size() != size || drawn.size() != size_t(width) * size_t(height);
  if (!all && std::memcmp(synced.data(), bits, size) == 0) return;
  if (all) {
    synced.assign(size, 0);
    drawn.assign(size_t(width) * size_t(height), 0);
  }
  cairo_surface_flush(surface);
  const int n = static_cast<int>(colors.size());
  for (int y = 0; y < height; ++y) {
    // Surface rows count from the top. In a bottom-up section of height 4, y = 0 therefore uses
    // bits row 3.
    const size_t at = size_t(stride) * (bottomUp ? height - 1 - y : y);
    const uint8_t *src = bits + at;
    if (!all && std::memcmp(src, synced.data() + at, size_t(stride)) == 0) continue;
    uint32_t *dst = row(y);
    for (int x = 0; x < width; ++x) dst[x] = readDibPixel(src, x, bpp, colors.data(), n);
    std::memcpy(synced.data() + at, src, size_t(stride));
    // `drawn` is indexed in pixels and has no row padding, while `synced` has the byte layout of
    // the bits, including their stride.
    std::memcpy(&drawn[size_t(y) * width], dst, size_t(width) * 4);
  }
  cairo_surface_mark_dirty(surface);
}

void Bitmap::keepDrawn() {
  drawn.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) std::memcpy(&drawn[size_t(y) * width], row(y), size_t(width) * 4);
}

// For drawing whose extent is not known: the whole surface is compared with `drawn` to find the
// changed rows.
void Bitmap::endDraw() {
  reach = RECT{0, 0, 0, 0};
  convertBack(RECT{0, 0, width, height}, true);
}

// `reach` must cover all that was drawn, since pixels outside it are not converted back. It is
// clipped to the bitmap and reset for the next drawing; an empty box converts nothing.
void Bitmap::endDrawWithin() {
  const RECT box{std::max<LONG>(reach.left, 0), std::max<LONG>(reach.top, 0), std::min<LONG>(reach.right, width),
                 std::min<LONG>(reach.bottom, height)};
  reach = RECT{0, 0, 0, 0};
  convertBack(box, false);
}

// Without `anywhere` only the box changed; with it (the box then the whole bitmap) the bits' rows are found that
// changed, by comparing the surface with `drawn`.
void Bitmap::convertBack(const RECT &box, bool anywhere) {
  if (bpp == 32 && !dib) return;
  // A 32-bit section needs just this flush, which makes cairo's pending drawing visible in the
  // shared bits.
  cairo_surface_flush(surface);
  if (bpp == 32 || box.left >= box.right || box.top >= box.bottom) return;
  const size_t across = size_t(box.right - box.left);
  if (!dib) {  // mono device bitmap: keep the surface black and white
    for (int y = box.top; y < box.bottom; ++y) {
      uint32_t *p = row(y);
      for (int x = box.left; x < box.right; ++x) p[x] = nearest(p[x]);
    }
    cairo_surface_mark_dirty(surface);
    return;
  }
  const int n = static_cast<int>(colors.size());
  const size_t size = size_t(stride) * height;
  if (!anywhere && synced.size() == size && drawn.size() == size_t(width) * size_t(height)) {
    // The surface changed only inside the box; the bits are as beginDraw left them.
    for (int y = box.top; y < box.bottom; ++y) {
      const size_t at = size_t(stride) * (bottomUp ? height - 1 - y : y);
      uint8_t *dst = bits + at;
      uint32_t *src = row(y);
      for (int x = box.left; x < box.right; ++x) {
        writeDibPixel(dst, x, bpp, src[x], colors.data(), n);
        // The pixel is read back so that the surface shows what the bits can hold. With a black
        // and white table, 0x404040 is stored as index 0 and becomes 0x000000.
        src[x] = readDibPixel(dst, x, bpp, colors.data(), n);
      }
      // The row is copied whole, though only the box changed, since its other bits already equal
      // those in `synced`.
      std::memcpy(synced.data() + at, dst, size_t(stride));
      std::memcpy(&drawn[size_t(y) * width + box.left], src + box.left, across * 4);
    }
    cairo_surface_mark_dirty(surface);
    return;
  }
  // Rows the drawing left as they were are still in step with their bits.
  const bool kept = drawn.size() == size_t(width) * size_t(height) && synced.size() == size &&
                    std::memcmp(synced.data(), bits, size) == 0;
  for (int y = 0; y < height; ++y) {
    uint8_t *dst = bits + size_t(stride) * (bottomUp ? height - 1 - y : y);
    uint32_t *src = row(y);
    // Skipping is allowed only if `synced` still equals the bits. Had they been written directly
    // since, an unchanged surface row would not prove that its bits agree with it.
    if (kept && std::memcmp(src, &drawn[size_t(y) * width], size_t(width) * 4) == 0) continue;
    for (int x = 0; x < width; ++x) {
      writeDibPixel(dst, x, bpp, src[x], colors.data(), n);
      src[x] = readDibPixel(dst, x, bpp, colors.data(), n);
    }
    if (kept) std::memcpy(&drawn[size_t(y) * width], src, size_t(width) * 4);
  }
  cairo_surface_mark_dirty(surface);
  // Both copies must match the finished conversion, or the next beginDraw would convert rows again
  // for nothing. `drawn` is rebuilt whole when the loop could not update it row by row.
  synced.assign(bits, bits + size);
  if (!kept) keepDrawn();
}

}  // namespace wp::gdi
