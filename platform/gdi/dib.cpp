/*
 * Turns a caller's BITMAPINFO and bits into a view whose pixels are read and written in place, and
 * makes colour tables for bitmaps read out at a given depth. init has to succeed before row, pixel
 * or setPixel is used, since it sets the stride, row order and table they work from. The table is
 * copied but the bits are only pointed at, so the caller's buffer must outlive the view.
 */
#include "gdi/dib.h"

#include "winport/base.h"

namespace wp::gdi {

bool DibView::init(const BITMAPINFO *info, const void *bits, UINT usage, const Dc *dc) {
  if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
      (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const BITMAPINFOHEADER &h = info->bmiHeader;
  bpp = h.biBitCount;
  width = h.biWidth;
  height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  bottomUp = h.biHeight > 0;
  // Accepted only with the masks that match the layout of plain 32-bit pixels, so the pixel
  // readers need no mask handling.
  const bool bitfields32 = h.biCompression == BI_BITFIELDS && bpp == 32 &&
                           reinterpret_cast<const DWORD *>(info->bmiColors)[0] == 0xFF0000 &&
                           reinterpret_cast<const DWORD *>(info->bmiColors)[1] == 0xFF00 &&
                           reinterpret_cast<const DWORD *>(info->bmiColors)[2] == 0xFF;
  if ((h.biCompression != BI_RGB && !bitfields32) || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) ||
      width <= 0 || height <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  stride = dibStride(width, bpp);
  bits_ = static_cast<uint8_t *>(const_cast<void *>(bits));
  colors.clear();
  if (bpp <= 8) {
    const int n = colorTableSize(h);
    if (usage == DIB_RGB_COLORS) {
      colors.assign(info->bmiColors, info->bmiColors + n);
    } else {
      const auto *indices = reinterpret_cast<const WORD *>(info->bmiColors);
      for (int i = 0; i < n; ++i) {
        // Without a DC there is no palette to look in, and each entry becomes black.
        const COLORREF c = dc ? dc->resolve(PALETTEINDEX(indices[i])) : 0;
        colors.push_back(RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
      }
    }
  }
  return true;
}

std::vector<RGBQUAD> standardColors(const Bitmap &source, int bpp) {
  if (source.dib && source.bpp == bpp && !source.colors.empty()) return source.colors;
  std::vector<RGBQUAD> out;
  if (bpp == 1) return {{0, 0, 0, 0}, {255, 255, 255, 0}};
  // The default palette's static colours, the rest of the table black.
  const Palette *pal = palettes().get(stockObject(DEFAULT_PALETTE));
  for (const PALETTEENTRY &e : pal->entries) out.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
  if (bpp == 4) {  // the sixteen colours: the first eight and the last eight static entries
    // Dropping entries 8 to 11 of the twenty leaves sixteen.
    out.erase(out.begin() + 8, out.begin() + 12);
  }
  out.resize(size_t(1) << bpp, RGBQUAD{0, 0, 0, 0});
  return out;
}

}  // namespace wp::gdi
