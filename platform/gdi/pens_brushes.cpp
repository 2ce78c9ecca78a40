// CreatePen, ExtCreatePen and the brush constructors.
#include <cstring>

#include "gdi/objects.h"
#include "winport/base.h"
#include "winport/memory.h"

using namespace wp;
using namespace wp::gdi;

namespace {

HPEN addPen(std::unique_ptr<Pen> p) {
  // Only the insertion needs the lock, since no other thread can reach the pen before it has a
  // handle.
  std::lock_guard<GdiMutex> lock(gdiMutex());
  HPEN h = pens().add<HPEN>(std::move(p));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

HBRUSH addBrush(std::unique_ptr<Brush> b) {
  // CreatePatternBrush already holds this mutex when it calls here, so GdiMutex has to allow the
  // same thread to lock it again.
  std::lock_guard<GdiMutex> lock(gdiMutex());
  HBRUSH h = brushes().add<HBRUSH>(std::move(b));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

// Returns a null brush, so that a failing constructor can set the error and leave in one
// statement.
HBRUSH invalid() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

// The pixels of a bitmap for a pattern brush.
std::shared_ptr<PatternBits> patternFromBitmap(HBITMAP hbm) {
  Bitmap *bm = bitmaps().get(hbm);
  if (!bm) return nullptr;
  bm->beginDraw();
  // Cairo may still have drawing pending for the surface; the flush completes it before the pixels
  // are read straight from memory.
  cairo_surface_flush(bm->surface);
  auto p = std::make_shared<PatternBits>();
  p->width = bm->width;
  p->height = bm->height;
  p->mono = bm->mono();
  p->pixels.resize(size_t(p->width) * p->height);
  for (int y = 0; y < bm->height; ++y) {
    const uint32_t *row = bm->row(y);
    // The top byte is not part of the colour and is masked off. The brush gets its own copy of the
    // pixels, so later drawing into the bitmap does not change the pattern.
    for (int x = 0; x < bm->width; ++x) p->pixels[size_t(y) * p->width + x] = row[x] & 0xFFFFFF;
  }
  return p;
}

// The pixels of a packed DIB (BITMAPINFO, colour table, bits) for a DIB pattern brush.
std::shared_ptr<PatternBits> patternFromPackedDib(const void *packed) {
  const auto *info = static_cast<const BITMAPINFO *>(packed);
  const BITMAPINFOHEADER &h = info->bmiHeader;
  const int bpp = h.biBitCount;
  const int w = h.biWidth, ht = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || w <= 0 || ht <= 0 || h.biCompression != BI_RGB ||
      (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
    return nullptr;
  const int ncolors = colorTableSize(h);
  // A packed DIB has no stored offset to its bits, so the position is worked out: with a 40-byte
  // header and 256 colours they start at byte 40 + 256 * 4 = 1064.
  const auto *bits = reinterpret_cast<const uint8_t *>(info) + h.biSize + ncolors * sizeof(RGBQUAD);
  auto p = std::make_shared<PatternBits>();
  p->width = w;
  p->height = ht;
  p->pixels.resize(size_t(w) * ht);
  const int stride = dibStride(w, bpp);
  for (int y = 0; y < ht; ++y) {
    // The pattern is kept from the top down. A positive biHeight means the DIB starts with its
    // bottom row, so with 8 rows the top one, y = 0, is read from row 7.
    const uint8_t *row = bits + size_t(stride) * (h.biHeight > 0 ? ht - 1 - y : y);
    for (int x = 0; x < w; ++x) p->pixels[size_t(y) * w + x] = readDibPixel(row, x, bpp, info->bmiColors, ncolors);
  }
  return p;
}

}  // namespace

extern "C" {

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  // User-defined and alternate styles lie above PS_INSIDEFRAME and are accepted only by
  // ExtCreatePen.
  if (style < PS_SOLID || style > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto p = std::make_unique<Pen>();
  p->style = static_cast<DWORD>(style);
  // Negative widths are stored as 0.
  p->width = width < 0 ? 0 : width;
  p->color = color;
  return addPen(std::move(p));
}

HPEN WINAPI CreatePenIndirect(const LOGPEN *lp) {
  if (!lp) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only the x part of the width point is used.
  return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH *brush, DWORD count, const DWORD *entries) {
  const DWORD type = style & PS_TYPE_MASK, kind = style & PS_STYLE_MASK;
  const DWORD cap = style & PS_ENDCAP_MASK, join = style & PS_JOIN_MASK;
  // The checks form a chain in which each runs only if the ones before it passed, so brush is not
  // read when it is null. The last mask lets through just the bits of the type, join, end cap and
  // line style fields.
  bool ok = brush && (type == PS_COSMETIC || type == PS_GEOMETRIC) && kind <= PS_ALTERNATE && cap <= PS_ENDCAP_FLAT &&
            join <= PS_JOIN_MITER && (style & ~0xFFF0FUL) == 0;
  // A cosmetic pen must be one unit wide and solid coloured, with end cap and join left at zero.
  if (ok && type == PS_COSMETIC)
    ok = width == 1 && brush->lbStyle == BS_SOLID && cap == 0 && join == 0 && kind != PS_INSIDEFRAME;
  if (ok && type == PS_GEOMETRIC)
    ok = kind != PS_ALTERNATE &&
         (brush->lbStyle == BS_SOLID || brush->lbStyle == BS_NULL || brush->lbStyle == BS_HATCHED);
  // lbHatch is unsigned, so the upper bound alone also turns away negative values.
  if (ok && brush->lbStyle == BS_HATCHED) ok = brush->lbHatch <= HS_DIAGCROSS;
  // A user style needs 1 to 16 entries; every other style must come with no entries and a null
  // pointer.
  if (ok) ok = kind == PS_USERSTYLE ? (count > 0 && count <= 16 && entries) : (count == 0 && !entries);
  if (!ok) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto p = std::make_unique<Pen>();
  p->style = style;
  p->width = static_cast<int>(width);
  p->color = brush->lbColor;
  p->extended = true;
  p->brushStyle = brush->lbStyle;
  p->hatch = brush->lbHatch;
  if (kind == PS_USERSTYLE) p->userStyle.assign(entries, entries + count);
  // A null brush makes the whole pen invisible, so the line style becomes PS_NULL while type, end
  // cap and join stay: 0x10001 turns into 0x10005.
  if (brush->lbStyle == BS_NULL) p->style = (style & ~PS_STYLE_MASK) | PS_NULL;
  return addPen(std::move(p));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  auto b = std::make_unique<Brush>();
  b->color = color;
  return addBrush(std::move(b));
}

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return invalid();
  auto b = std::make_unique<Brush>();
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color;
  return addBrush(std::move(b));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm) {
  // The lock covers both the lookup and the copying, so another thread's DeleteObject cannot
  // remove the bitmap in the middle.
  std::lock_guard<GdiMutex> lock(gdiMutex());
  auto bits = patternFromBitmap(hbm);
  if (!bits) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto b = std::make_unique<Brush>();
  b->style = BS_PATTERN;
  // The handle is kept only as the value that GetObjectA reports as lbHatch; the pixels come from
  // the copy in pattern.
  b->hatch = static_cast<LONG>(handleId(hbm));
  b->pattern = std::move(bits);
  return addBrush(std::move(b));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH *lb) {
  if (!lb) return invalid();
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    case BS_NULL: {
      auto b = std::make_unique<Brush>();
      b->style = BS_NULL;
      return addBrush(std::move(b));
    }
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
    case BS_DIBPATTERN8X8: {
      // For DIB patterns the low word of lbColor tells how the colour table is meant. Only tables
      // of RGB values are accepted, not tables of palette indices.
      if (LOWORD(lb->lbColor) != DIB_RGB_COLORS) return invalid();
      // With BS_DIBPATTERNPT, lbHatch is a plain pointer to the DIB; with the other two styles it
      // is a global memory handle that must be locked first. A zero lbHatch leaves packed null and
      // ends in invalid().
      HGLOBAL global = lb->lbStyle == BS_DIBPATTERNPT ? nullptr : reinterpret_cast<HGLOBAL>(lb->lbHatch);
      const void *packed = global ? GlobalLock(global) : reinterpret_cast<const void *>(lb->lbHatch);
      auto bits = packed ? patternFromPackedDib(packed) : nullptr;
      // Unlocking comes before the test of bits, so a refused DIB does not leave its memory
      // locked. The pixels have been copied by now.
      if (global) GlobalUnlock(global);
      if (!bits) return invalid();
      auto b = std::make_unique<Brush>();
      // All three styles are stored as BS_DIBPATTERN, so GetObjectA reports that one whichever was
      // asked for.
      b->style = BS_DIBPATTERN;
      b->hatch = static_cast<LONG>(lb->lbHatch);
      b->pattern = std::move(bits);
      return addBrush(std::move(b));
    }
    default: return invalid();
  }
}

}  // extern "C"
