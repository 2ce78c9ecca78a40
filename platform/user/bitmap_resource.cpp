/*
 * Turns a bitmap resource into a GDI bitmap. The header is copied out and checked before a bitmap
 * is made from it: a plain BITMAPINFOHEADER with one plane, no compression, a supported depth and
 * data long enough for the colour table and all rows. The caller then gets either a DIB section
 * filled with the bits or a bitmap made for the display.
 */
#include "user/bitmap_resource.h"

#include <cstring>
#include <vector>

#include "base/resources.h"
#include "gdi/bitmap.h"
#include "winport/base.h"
#include "winport/gdi.h"
#include "winport/resource.h"

namespace wp::user {

HBITMAP loadBitmapResource(HMODULE module, LPCSTR name, bool dibSection) {
  const auto data = findResource(module, RT_BITMAP, name);
  if (!data) return nullptr;
  BITMAPINFOHEADER header;
  if (data->size() < sizeof header) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  std::memcpy(&header, data->data(), sizeof header);
  const int bpp = header.biBitCount;
  // A negative height marks a top-down image: -16 means 16 rows. Widening first lets even the
  // smallest 32-bit value be negated.
  const size_t height = header.biHeight < 0 ? size_t(-int64_t(header.biHeight)) : size_t(header.biHeight);
  const size_t infoSize = header.biSize + size_t(gdi::colorTableSize(header)) * sizeof(RGBQUAD);
  const bool known = header.biSize == sizeof header && header.biWidth > 0 && height > 0 && header.biPlanes == 1 &&
                     (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32) && header.biCompression == BI_RGB;
  const size_t bitsSize = size_t(gdi::dibStride(header.biWidth, bpp)) * height;
  if (!known || data->size() < infoSize + bitsSize) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // The resource's bytes carry no alignment; the header and colour table are copied to aligned memory.
  std::vector<uint32_t> info((infoSize + 3) / 4);
  std::memcpy(info.data(), data->data(), infoSize);
  const BITMAPINFO *bmi = reinterpret_cast<const BITMAPINFO *>(info.data());
  const uint8_t *bits = data->data() + infoSize;
  if (dibSection) {
    void *target = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &target, nullptr, 0);
    // The section was made from the same header, so rows and stride agree and one copy fills it.
    if (bm) std::memcpy(target, bits, bitsSize);
    return bm;
  }
  // The display's DC decides the format of the new bitmap and is not needed afterwards.
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bm = CreateDIBitmap(screen, &bmi->bmiHeader, CBM_INIT, bits, bmi, DIB_RGB_COLORS);
  DeleteDC(screen);
  return bm;
}

}  // namespace wp::user
