#include <algorithm>

#include "pictures/image_library.h"
#include "pictures/image_store.h"

namespace {

// A bitmap compatible with dc holding the image's pixels, with premultiplied alpha when the image is transparent;
// null when it cannot be made. The caller deletes it.
HBITMAP MakeImageDDB(HDC dc, FIBITMAP *bitmap);

const BITMAPINFO *InfoOf(FIBITMAP *bitmap) { return reinterpret_cast<const BITMAPINFO *>(FreeImage_GetInfo(bitmap)); }

// Copies the image, as it is or premultiplied, onto a compatible bitmap selected into a memory DC and blends it.
bool BlendImage(HDC dc, FIBITMAP *bitmap, int x, int y, int width, int height, int opacity, bool transparent) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP copy = memory != nullptr ? MakeImageDDB(dc, bitmap) : nullptr;
  bool drawn = false;
  if (copy != nullptr) {
    HGDIOBJ old = SelectObject(memory, copy);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(opacity, 0, 255)),
                        static_cast<BYTE>(transparent ? AC_SRC_ALPHA : 0)};
    drawn = AlphaBlend(dc, x, y, width, height, memory, 0, 0, static_cast<int>(FreeImage_GetWidth(bitmap)),
                       static_cast<int>(FreeImage_GetHeight(bitmap)), blend) != FALSE;
    SelectObject(memory, old);
    DeleteObject(copy);
  }
  if (memory != nullptr) DeleteDC(memory);
  return drawn;
}

HBITMAP MakeImageDDB(HDC dc, FIBITMAP *bitmap) {
  FIBITMAP *source = bitmap;
  if (FreeImage_IsTransparent(bitmap)) {
    source = FreeImage_ConvertTo32Bits(bitmap);
    if (source == nullptr || !FreeImage_PreMultiplyWithAlpha(source)) {
      if (source != nullptr) FreeImage_Unload(source);
      winport_log("The image's alpha could not be premultiplied");
      return nullptr;
    }
  }
  HBITMAP copy = CreateDIBitmap(dc, FreeImage_GetInfoHeader(source), CBM_INIT, FreeImage_GetBits(source),
                                InfoOf(source), DIB_RGB_COLORS);
  if (source != bitmap) FreeImage_Unload(source);
  return copy;
}

}  // namespace

void kv_DrawImageDIB_(HDC dc, const uint32_t &image, int x, int y, int width, int height, int opacity) {
  FIBITMAP *bitmap = kv_ImageBitmap(image);
  if (bitmap == nullptr) {
    winport_log("kv_DrawImageDIB_: handle %u names no loaded image", image);
    return;
  }
  SetStretchBltMode(dc, HALFTONE);
  const bool transparent = FreeImage_IsTransparent(bitmap) != FALSE;
  if ((transparent || opacity < 255) && BlendImage(dc, bitmap, x, y, width, height, opacity, transparent)) return;
  const int w = static_cast<int>(FreeImage_GetWidth(bitmap)), h = static_cast<int>(FreeImage_GetHeight(bitmap));
  StretchDIBits(dc, x, y, width, height, 0, 0, w, h, FreeImage_GetBits(bitmap), InfoOf(bitmap), DIB_RGB_COLORS,
                SRCCOPY);
}
