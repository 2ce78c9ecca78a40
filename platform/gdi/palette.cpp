// Logical palettes. The screen is a true-colour device: selecting a palette makes PALETTEINDEX colours resolve
// through it, and realizing maps no entries into a hardware palette.
#include <algorithm>

#include "gdi/dc.h"
#include "winport/base.h"

using namespace wp;
using namespace wp::gdi;

namespace {

// The callers hold gdiMutex, directly or through a DcLock, and use the pointer only while they do.
// The error for a bad handle is set here, so they just return.
Palette *paletteOf(HPALETTE h) {
  Palette *p = palettes().get(h);
  if (!p) SetLastError(ERROR_INVALID_HANDLE);
  return p;
}

}  // namespace

extern "C" {

HPALETTE WINAPI CreatePalette(const LOGPALETTE *lp) {
  if (!lp || lp->palVersion != 0x300 || lp->palNumEntries == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<GdiMutex> lock(gdiMutex());
  auto p = std::make_unique<Palette>();
  // The entries are copied, so the caller may free its LOGPALETTE right after the call.
  p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  HPALETTE h = palettes().add<HPALETTE>(std::move(p));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

UINT WINAPI GetPaletteEntries(HPALETTE h, UINT start, UINT count, LPPALETTEENTRY out) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Palette *p = paletteOf(h);
  if (!p) return 0;
  const UINT n = static_cast<UINT>(p->entries.size());
  // Without a buffer the call is a query for the total number of entries, whatever start and count
  // say.
  if (!out) return n;
  if (start >= n) return 0;
  // Since start is below n here, n - start cannot wrap around. With 20 entries, start 18 and count
  // 5, only 2 are copied.
  count = std::min(count, n - start);
  std::copy_n(p->entries.begin() + start, count, out);
  return count;
}

UINT WINAPI SetPaletteEntries(HPALETTE h, UINT start, UINT count, const PALETTEENTRY *in) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Palette *p = paletteOf(h);
  // The stock palette is shared by the whole process, so it cannot be altered; AnimatePalette and
  // ResizePalette refuse it too.
  if (!p || !in || p->stock) return 0;
  const UINT n = static_cast<UINT>(p->entries.size());
  if (start >= n) return 0;
  count = std::min(count, n - start);
  std::copy_n(in, count, p->entries.begin() + start);
  return count;
}

BOOL WINAPI AnimatePalette(HPALETTE h, UINT start, UINT count, const PALETTEENTRY *in) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Palette *p = paletteOf(h);
  if (!p || !in || p->stock) return FALSE;
  // Only entries made with PC_RESERVED change.
  const UINT n = static_cast<UINT>(p->entries.size());
  // Input is counted from start, so in[0] belongs to entries[start]. The entry keeps its own flags
  // rather than the caller's, which leaves it reserved for the next call. The result is TRUE even
  // if no entry was reserved.
  for (UINT i = start; i < std::min(n, start + count); ++i)
    if (p->entries[i].peFlags & PC_RESERVED)
      p->entries[i] =
          PALETTEENTRY{in[i - start].peRed, in[i - start].peGreen, in[i - start].peBlue, p->entries[i].peFlags};
  return TRUE;
}

BOOL WINAPI ResizePalette(HPALETTE h, UINT n) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Palette *p = paletteOf(h);
  if (!p || p->stock || n == 0) return FALSE;
  // Growing adds black entries without flags at the end; shrinking drops the last ones.
  p->entries.resize(n, PALETTEENTRY{0, 0, 0, 0});
  return TRUE;
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE h, COLORREF c) {
  std::lock_guard<GdiMutex> lock(gdiMutex());
  Palette *p = paletteOf(h);
  if (!p) return CLR_INVALID;
  std::vector<RGBQUAD> q;
  // The list keeps the order of the entries, so an index into q is also the palette index. RGBQUAD
  // names blue first, the reverse of PALETTEENTRY.
  for (const PALETTEENTRY &e : p->entries) q.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
  return static_cast<UINT>(nearestIndex(pixelOf(c & 0xFFFFFF), q.data(), static_cast<int>(q.size())));
}

HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE h, BOOL) {
  DcLock dc(hdc);
  if (!dc || !paletteOf(h)) return nullptr;
  HPALETTE old = dc->s.palette;
  // The new palette is retained before the old one is released, so selecting the same palette
  // again never brings its count down to zero in between. The unnamed BOOL has no effect.
  retain(h);
  dc->s.palette = h;
  release(old);
  return old;
}

UINT WINAPI RealizePalette(HDC hdc) {
  DcLock dc(hdc);
  // Zero entries are mapped on success; GDI_ERROR is returned only if the DC cannot be locked.
  return dc ? 0 : GDI_ERROR;
}

COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF c) {
  DcLock dc(hdc);
  if (!dc) return CLR_INVALID;
  // The colour goes through the DC's own resolution to a pixel and back, so the answer is a plain
  // RGB value.
  return colorOf(dc->pixel(c));
}

}  // extern "C"
