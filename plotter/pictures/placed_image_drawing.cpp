/*
 * Draws a stored image into a rectangle of a device context, from a copy resampled to that
 * rectangle or, into a metafile, from the stored picture itself. Transparent or partly opaque
 * images go through AlphaBlend, looked up at run time; when it is not found or fails, control
 * falls through to the plain StretchDIBits copy, which ignores transparency.
 */
#include <algorithm>

#include "pictures/image_blending.h"
#include "pictures/image_library.h"
#include "pictures/image_store.h"

inline namespace kv_pictures {

void kv_DrawImageDIB_(HDC dc, const uint32_t &image, int x, int y, int width, int height, int opacity) {
  FIBITMAP *own = kv_ImageBitmap(image);
  if (own == nullptr) {
    winport_log("kv_DrawImageDIB_: handle %u names no loaded image", image);
    return;
  }
  SetStretchBltMode(dc, HALFTONE);
  const bool transparent = FreeImage_IsTransparent(own) != FALSE;
  // A metafile keeps the copy the picture is drawn from, the most any output draws: where it is played decides the
  // size it shows at.
  const DWORD kind = GetObjectType(dc);
  FIBITMAP *sized = kind == OBJ_ENHMETADC || kind == OBJ_METADC
                        ? nullptr
                        : kv_ImageAtSize(image, kv_WholePicture(own), width, height, false);
  // Without a resampled copy the stored picture is stretched instead, so w and h must come from
  // the bitmap chosen here.
  FIBITMAP *bitmap = sized != nullptr ? sized : own;
  const int w = static_cast<int>(FreeImage_GetWidth(bitmap)), h = static_cast<int>(FreeImage_GetHeight(bitmap));
  if (transparent || opacity < 255) {
    const BlendLibrary library;
    if (const auto alphaBlend = library.Find<AlphaBlendEntry>("AlphaBlend")) {
      const ImageContext source(dc, bitmap, transparent);
      // The constant alpha is one byte: unclamped, an opacity of 256 would wrap to 0 and hide the
      // image.
      const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(opacity, 0, 255)),
                                static_cast<BYTE>(transparent ? AC_SRC_ALPHA : 0)};
      if (source.dc() != nullptr && alphaBlend(dc, x, y, width, height, source.dc(), 0, 0, w, h, blend)) return;
      winport_log("kv_DrawImageDIB_: the %d x %d image could not be blended; it is copied", w, h);
    }
  }
  StretchDIBits(dc, x, y, width, height, 0, 0, w, h, FreeImage_GetBits(bitmap), FreeImage_GetInfo(bitmap),
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace kv_pictures
