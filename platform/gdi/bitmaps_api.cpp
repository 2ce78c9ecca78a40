// Bitmap and DIB section calls: creation, bits in and out.
#include <algorithm>
#include <cstring>

#include "gdi/dib.h"
#include "winport/base.h"

using namespace wp;
using namespace wp::gdi;

namespace {

// Takes over the record and gives it a handle; the caller holds the GDI lock. A null record passes
// straight through, leaving the error its maker set.
HBITMAP addBitmap(std::unique_ptr<Bitmap> bm) {
  if (!bm) return nullptr;
  HBITMAP h = bitmaps().add<HBITMAP>(std::move(bm));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

// Device bitmap rows: WORD-aligned, top row first; mono bits MSB first with 1 = white, 32-bit pixels B,G,R,X.
int ddbStride(const Bitmap &b) { return ((b.width * b.bpp + 15) / 16) * 2; }

// Writes every pixel.
void setDeviceBits(Bitmap &b, const uint8_t *src) {
  const int stride = ddbStride(b);
  for (int y = 0; y < b.height; ++y) {
    uint32_t *dst = b.row(y);
    const uint8_t *row = src + size_t(stride) * y;
    if (b.bpp == 32) {
      copyColourRow(reinterpret_cast<uint8_t *>(dst), row, b.width);
      continue;
    }
    // Pixel 10 of a mono row, for example, is bit 5 of byte 1: 10 / 8 = 1 and 7 - (10 & 7) = 5.
    for (int x = 0; x < b.width; ++x)
      dst[x] = b.bpp == 1 ? ((row[x / 8] >> (7 - (x & 7))) & 1 ? 0xFFFFFF : 0)
                          : (uint32_t{row[x * 4 + 2]} << 16) | (uint32_t{row[x * 4 + 1]} << 8) | row[x * 4];
  }
  b.owesClear = false;
  cairo_surface_mark_dirty(b.surface);
}

void getDeviceBits(const Bitmap &b, uint8_t *out) {
  const int stride = ddbStride(b);
  // Mono pixels are only ORed in below, so the buffer must start at zero; this also zeroes the
  // padding at the end of each row.
  std::memset(out, 0, size_t(stride) * b.height);
  for (int y = 0; y < b.height; ++y) {
    const uint32_t *src = b.row(y);
    uint8_t *row = out + size_t(stride) * y;
    if (b.bpp == 32) {
      copyColourRow(row, reinterpret_cast<const uint8_t *>(src), b.width);
      continue;
    }
    for (int x = 0; x < b.width; ++x) {
      if (b.bpp == 1) {
        if (src[x] & 0xFFFFFF) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x & 7));
      } else {
        row[x * 4] = src[x] & 0xFF;
        row[x * 4 + 1] = (src[x] >> 8) & 0xFF;
        row[x * 4 + 2] = (src[x] >> 16) & 0xFF;
        row[x * 4 + 3] = 0;
      }
    }
  }
}

// Copies scan lines [start, start + lines) between a bitmap and a buffer holding just those lines (scan line 0
// is the DIB's first row: the bottom one of a bottom-up DIB).
int transferRows(Bitmap &bm, const DibView &dib, const void *bits, UINT start, UINT lines, bool toBitmap) {
  // Checked before the subtraction on the next line, which would wrap around for a start beyond
  // the last row.
  if (start >= UINT(dib.height)) return 0;
  lines = std::min<UINT>(lines, UINT(dib.height) - start);
  // Cairo may still hold drawing back; the flush puts it into the surface memory before the rows
  // are accessed directly.
  cairo_surface_flush(bm.surface);
  const int ncolors = static_cast<int>(dib.colors.size());
  for (UINT i = 0; i < lines; ++i) {
    const int scan = static_cast<int>(start + i);
    const int y = dib.bottomUp ? dib.height - 1 - scan : scan;
    // Rows of a DIB taller than the bitmap are passed over, yet they still count in the returned
    // number of lines.
    if (y >= bm.height) continue;
    // Indexed by i and not by scan, because the buffer begins at line `start`. The const is cast
    // away for the direction that writes to the buffer; with toBitmap set the row is only read.
    auto *row = static_cast<uint8_t *>(const_cast<void *>(bits)) + size_t(dib.stride) * i;
    uint32_t *px = bm.row(y);
    if (dib.bpp == 32 && bm.bpp == 32) {  // whole rows
      auto *pixels = reinterpret_cast<uint8_t *>(px);
      const int n = std::min(dib.width, bm.width);
      toBitmap ? copyColourRow(pixels, row, n) : copyColourRow(row, pixels, n);
      continue;
    }
    for (int x = 0; x < std::min(dib.width, bm.width); ++x) {
      // Each colour is brought to one the bitmap can hold, so a mono bitmap receives only black or
      // white.
      if (toBitmap)
        px[x] = bm.nearest(readDibPixel(row, x, dib.bpp, dib.colors.data(), ncolors));
      else
        writeDibPixel(row, x, dib.bpp, px[x] & 0xFFFFFF, dib.colors.data(), ncolors);
    }
  }
  // Tells Cairo that the pixels were changed behind its back, so that it drops anything it cached
  // from them.
  if (toBitmap) cairo_surface_mark_dirty(bm.surface);
  return static_cast<int>(lines);
}

}  // namespace

extern "C" {

HBITMAP WINAPI CreateBitmap(int w, int h, UINT planes, UINT bpp, const void *bits) {
  if (planes != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The pixels are made and written before the lock: no other thread sees the bitmap until it has its handle.
  auto bm = makeDeviceBitmap(w, h, static_cast<int>(bpp));
  if (bm && bits) setDeviceBits(*bm, static_cast<const uint8_t *>(bits));
  std::lock_guard<GdiMutex> lock(gdiMutex());
  return addBitmap(std::move(bm));
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP *b) {
  if (!b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateBitmap(b->bmWidth, b->bmHeight, b->bmPlanes, b->bmBitsPixel, b->bmBits);
}

// The new bitmap is mono only when the DC currently holds a mono bitmap; otherwise it has 32 bits
// per pixel. The DC lock covers just this choice and is released before the pixels are made.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int w, int h) {
  int bpp = 32;
  {
    DcLock dc(hdc);
    if (!dc) return nullptr;
    // An empty size gives the default bitmap instead of a new one, but only after the DC has been
    // found valid.
    if (w == 0 || h == 0) return defaultBitmap();
    const Bitmap *current = dc->bitmap();
    if (current && current->bpp == 1) bpp = 1;
  }
  auto bm = makeDeviceBitmap(w, h, bpp);  // made before the lock, as in CreateBitmap
  std::lock_guard<GdiMutex> lock(gdiMutex());
  return addBitmap(std::move(bm));
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO *info, UINT usage, void **bits, HANDLE section, DWORD) {
  // Cleared first, so a caller whose arguments are rejected below does not keep an old address.
  if (bits) *bits = nullptr;
  if (section || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DibView view;  // the colour table through the DC's palette
  if (usage == DIB_PAL_COLORS) {
    DcLock dc(hdc);
    if (!dc) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // The view is wanted only for its colour table, hence no bits are given. It needs the DC
    // because palette colours are indices into that DC's palette.
    if (!view.init(info, nullptr, usage, dc.dc)) return nullptr;
  }
  // The pixels are made before the lock: no other thread sees the bitmap until it has its handle.
  auto bm = makeDibSection(info, bits != nullptr);
  if (bm && usage == DIB_PAL_COLORS) {
    bm->colors = view.colors;
    bm->drawn.clear();  // every row read again through the new colours
    bm->beginDraw();
  }
  // The address must be read here, since the return statement moves the record out of `bm`. The
  // bits stay owned by the bitmap, so the address is good only as long as the bitmap lives.
  if (bm && bits) *bits = bm->bits;
  std::lock_guard<GdiMutex> lock(gdiMutex());
  return addBitmap(std::move(bm));
}

HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER *header, DWORD init, const void *bits,
                              const BITMAPINFO *info, UINT usage) {
  if (!header) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The sign of the height only tells the row order of a DIB; the bitmap itself needs the number
  // of rows.
  const int h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  HBITMAP bm = header->biBitCount == 1 ? CreateBitmap(header->biWidth, h, 1, 1, nullptr)
                                       : CreateCompatibleBitmap(hdc, header->biWidth, h);
  // `header` sizes the bitmap, while `info` describes the layout of the bits. A transfer of zero
  // rows counts as failure, and the new bitmap is deleted so that its handle is not lost.
  if (bm && (init & CBM_INIT) && bits && !SetDIBits(hdc, bm, 0, h, bits, info, usage)) {
    DeleteObject(bm);
    return nullptr;
  }
  return bm;
}

LONG WINAPI GetBitmapBits(HBITMAP h, LONG size, LPVOID out) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Bitmap *bm = bitmaps().get(h);
  if (!bm) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  bm->beginDraw();
  cairo_surface_flush(bm->surface);
  // A mono bitmap 10 pixels wide and 5 high has rows of ((10 + 15) / 16) * 2 = 2 bytes, 10 bytes
  // in all.
  const LONG full = ddbStride(*bm) * bm->height;
  // Without a buffer the call only reports how many bytes the whole picture takes.
  if (!out) return full;
  // The whole picture is converted aside first, as the size asked for may end in the middle of a
  // row.
  std::vector<uint8_t> buf(full);
  getDeviceBits(*bm, buf.data());
  const LONG n = std::min(size, full);
  std::memcpy(out, buf.data(), n);
  return n;
}

LONG WINAPI SetBitmapBits(HBITMAP h, DWORD size, const void *bits) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Bitmap *bm = bitmaps().get(h);
  if (!bm || !bits) {
    SetLastError(bm ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  const LONG full = ddbStride(*bm) * bm->height;
  std::vector<uint8_t> buf(full);
  // The present pixels are read into the buffer before the caller's bytes are laid over its start,
  // so a short write leaves the rest of the picture as it was.
  bm->beginDraw();
  getDeviceBits(*bm, buf.data());
  const LONG n = std::min<LONG>(static_cast<LONG>(size), full);
  std::memcpy(buf.data(), bits, n);
  setDeviceBits(*bm, buf.data());
  // The new pixels stand only on the surface so far; this carries them to the bits of a DIB
  // section that keeps its bits apart.
  bm->endDraw();
  return n;
}

// Returns the separately stored `dimension`, which is 0 by 0 until set, and not the size in
// pixels. Failure leaves the last error unchanged.
BOOL WINAPI GetBitmapDimensionEx(HBITMAP h, LPSIZE size) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Bitmap *bm = bitmaps().get(h);
  if (!bm || !size) return FALSE;
  *size = bm->dimension;
  return TRUE;
}

// Answers three kinds of request. A zero biBitCount gets the header filled in from the bitmap; a
// null `bits` gets the header completed, with a colour table for up to 8 bits; otherwise the rows
// are converted into `bits` as well.
int WINAPI GetDIBits(HDC hdc, HBITMAP h, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Dc *dc = dcs().get(hdc);
  Bitmap *bm = bitmaps().get(h);
  if (!dc || !bm || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
    SetLastError(!dc || !bm ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER &hdr = info->bmiHeader;
  bm->beginDraw();
  if (hdr.biBitCount == 0) {  // describe the bitmap
    hdr.biWidth = bm->width;
    hdr.biHeight = bm->height;
    hdr.biPlanes = 1;
    hdr.biBitCount = static_cast<WORD>(bm->bpp);
    hdr.biCompression = BI_RGB;
    hdr.biSizeImage = static_cast<DWORD>(dibStride(bm->width, bm->bpp) * bm->height);
    hdr.biClrUsed = hdr.biClrImportant = 0;
    return bm->height;
  }
  const int bpp = hdr.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  hdr.biPlanes = 1;
  hdr.biCompression = BI_RGB;
  // At 24 bits and a width of 10, a row takes ((240 + 31) / 32) * 4 = 32 bytes, so 5 rows take
  // 160. The height may be negative for a top-down DIB, but the size may not.
  hdr.biSizeImage = static_cast<DWORD>(dibStride(hdr.biWidth, bpp) * (hdr.biHeight < 0 ? -hdr.biHeight : hdr.biHeight));
  hdr.biClrUsed = hdr.biClrImportant = 0;
  if (bpp <= 8) {
    // The caller must have left room for this table behind the header, even when it passes no
    // `bits`.
    const std::vector<RGBQUAD> table = standardColors(*bm, bpp);
    std::copy(table.begin(), table.end(), info->bmiColors);
  }
  if (!bits) return bm->height;
  DibView view;
  // Built only now, so the view sees the compression and colour table written above and not what
  // the caller had there.
  if (!view.init(info, bits, DIB_RGB_COLORS, dc)) return 0;
  if (usage == DIB_PAL_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return transferRows(*bm, view, bits, start, lines, false);
}

int WINAPI SetDIBits(HDC hdc, HBITMAP h, UINT start, UINT lines, const void *bits, const BITMAPINFO *info, UINT usage) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Bitmap *bm = bitmaps().get(h);
  if (!bm || !bits) {
    SetLastError(bm ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  DibView view;
  // The DC lookup is not checked here, unlike in GetDIBits: its result goes straight to the view.
  if (!view.init(info, bits, usage, dcs().get(hdc))) return 0;
  // All rows at full width write every pixel.
  if (start == 0 && lines >= UINT(view.height) && view.height >= bm->height && view.width >= bm->width)
    bm->owesClear = false;
  // Pays a clearing still owed when only part of the bitmap is written, so that the remaining
  // pixels do not show old memory.
  bm->beginDraw();
  const int n = transferRows(*bm, view, bits, start, lines, true);
  bm->endDraw();
  return n;
}

BOOL WINAPI GdiFlush(void) {
  // Taking the lock waits for a call that another thread is still in the middle of.
  std::lock_guard<GdiMutex> lock(gdiMutex());
  return TRUE;  // every call finishes its drawing before it returns
}

}  // extern "C"
