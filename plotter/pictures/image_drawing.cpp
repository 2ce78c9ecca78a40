// Drawing a background image: crop rectangle, key colour and opacity, through the blending entry points of the
// system image library where they are found.
#include <algorithm>
#include <cstdint>

#include "drawing/alpha_blend.h"
#include "pictures/image_blending.h"
#include "pictures/image_library.h"
#include "pictures/image_store.h"

inline namespace kv_pictures {

namespace {

COLORREF ColorOf(const RGBQUAD &q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

enum class Way { Keyed, Transparent, Copy, Alpha };

}  // namespace

void kv_DrawDIB_(HDC dc, const BackgroundImage &background, int left, int top, int right, int bottom) {
  kv_WatchFreeImage(nullptr);
  const HeldImage *held = kv_HeldImage(background.ImageHandle);
  if (held == nullptr) return;
  FIBITMAP *image = held->drawn;
  // The record's crop rectangle speaks of the picture's own pixels; the copy it is drawn from may be smaller.
  const int width = held->width, height = held->height, bpp = held->bpp;
  const int drawnWidth = static_cast<int>(FreeImage_GetWidth(image)),
            drawnHeight = static_cast<int>(FreeImage_GetHeight(image));
  const bool transparent = FreeImage_IsTransparent(image) != FALSE;
  RGBQUAD own{};
  const bool owned = FreeImage_HasBackgroundColor(image) && FreeImage_GetBackgroundColor(image, &own);
  bool known = owned;
  COLORREF key = ColorOf(own);
  const RGBQUAD *palette = FreeImage_GetPalette(image);
  const int index = FreeImage_GetTransparentIndex(image);
  if (bpp == 8 && index >= 0 && palette != nullptr) key = ColorOf(palette[index]);
  if (!owned && background.TransparentColor >= 0) {
    key = static_cast<COLORREF>(background.TransparentColor);
    known = true;
  }
  const BackgroundImage &b = background;
  const bool cropped = (b.ImageFlags & 1) == 0 && 0 <= b.CropX1 && b.CropX1 < b.CropX2 && b.CropX2 <= width - 1 &&
                       0 <= b.CropY1 && b.CropY1 < b.CropY2 && b.CropY2 <= height - 1;
  const auto across = [&](int x) { return static_cast<int>(static_cast<int64_t>(x) * drawnWidth / width); };
  const auto down = [&](int y) { return static_cast<int>(static_cast<int64_t>(y) * drawnHeight / height); };
  int sx = cropped ? across(b.CropX1) : 0, sy = cropped ? down(b.CropY1) : 0;
  int sw = cropped ? std::max(across(b.CropX2 + 1) - sx, 1) : drawnWidth;
  int sh = cropped ? std::max(down(b.CropY2 + 1) - sy, 1) : drawnHeight;
  const int opacity = std::clamp(b.Opacity, 0, 255);
  SetStretchBltMode(dc, HALFTONE);

  Way way = Way::Alpha;
  if (bpp <= 24 && known)
    way = opacity < 255 ? Way::Keyed : Way::Transparent;
  else if (!transparent && opacity == 255)
    way = Way::Copy;
  else if (known)
    way = Way::Keyed;
  const BlendLibrary library;
  const auto alphaBlend = library.Find<AlphaBlendEntry>("AlphaBlend");
  const auto transparentBlt = library.Find<TransparentBltEntry>("TransparentBlt");
  if ((way == Way::Alpha && alphaBlend == nullptr) || (way == Way::Transparent && transparentBlt == nullptr))
    way = Way::Copy;

  // The part drawn comes from a copy at the drawn size, its pixels picked where a key colour must stay exact; a
  // metafile takes the copy the picture is drawn from, whose size is the most any output draws.
  const int w = right - left, h = bottom - top;
  const DWORD kind = GetObjectType(dc);
  int sourceHeight = drawnHeight;
  if (kind != OBJ_ENHMETADC && kind != OBJ_METADC) {
    const bool picked = way == Way::Keyed || way == Way::Transparent;
    const PicturePart part{static_cast<unsigned>(sx), static_cast<unsigned>(sy), static_cast<unsigned>(sx + sw),
                           static_cast<unsigned>(sy + sh)};
    FIBITMAP *sized = way == Way::Copy ? kv_ImageAtSize(background.ImageHandle, part, w + 1, h + 1, picked)
                                       : kv_ImageAtSize(background.ImageHandle, part, w, h, picked);
    if (sized != nullptr) {
      image = sized;
      sx = sy = 0;
      sw = static_cast<int>(FreeImage_GetWidth(image)),
      sh = sourceHeight = static_cast<int>(FreeImage_GetHeight(image));
    }
  }
  if (way == Way::Copy) {
    // Rows of the source count from the bottom of the bottom-up image.
    StretchDIBits(dc, left, top, w + 1, h + 1, sx, sourceHeight - sy - sh, sw, sh, FreeImage_GetBits(image),
                  FreeImage_GetInfo(image), DIB_RGB_COLORS, SRCCOPY);
    return;
  }
  const ImageContext source(dc, image, way == Way::Alpha && transparent);
  if (source.dc() == nullptr) {
    winport_log("kv_DrawDIB_: no memory bitmap for a %d x %d image", sw, sh);
    return;
  }
  if (way == Way::Keyed) {
    kv_AlphaBlendKeyed(dc, left, top, w, h, source.dc(), sx, sy, sw, sh, opacity, key);
  } else if (way == Way::Transparent) {
    transparentBlt(dc, left, top, w, h, source.dc(), sx, sy, sw, sh, key);
  } else {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(opacity), static_cast<BYTE>(transparent ? AC_SRC_ALPHA : 0)};
    alphaBlend(dc, left, top, w, h, source.dc(), sx, sy, sw, sh, blend);
  }
}

}  // namespace kv_pictures
