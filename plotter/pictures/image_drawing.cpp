// Drawing a background image: crop rectangle, key colour and opacity, through the blending entry points of the
// system image library where they are found.
#include <algorithm>
#include <cstring>

#include "drawing/alpha_blend.h"
#include "pictures/image_library.h"
#include "pictures/image_store.h"

namespace {

using AlphaBlendEntry = BOOL(WINAPI *)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
using TransparentBltEntry = BOOL(WINAPI *)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

// The blending entry points, looked up for one draw; null when the library or the entry point is missing.
class BlendLibrary {
 public:
  BlendLibrary() : module_(LoadLibraryA("msimg32.dll")) {}
  ~BlendLibrary() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  BlendLibrary(const BlendLibrary &) = delete;
  BlendLibrary &operator=(const BlendLibrary &) = delete;
  template <typename Entry>
  Entry Find(const char *name) const {
    return module_ != nullptr ? reinterpret_cast<Entry>(GetProcAddress(module_, name)) : nullptr;
  }

 private:
  HMODULE module_;
};

// The image as a 32-bit bitmap selected into a memory context compatible with the target; the colour bytes are
// multiplied by alpha when the blend uses the image's own alpha.
class ImageContext {
 public:
  ImageContext(HDC target, FIBITMAP *image, bool premultiply) : dc_(CreateCompatibleDC(target)) {
    FIBITMAP *pixels = FreeImage_ConvertTo32Bits(image);
    const int width = static_cast<int>(FreeImage_GetWidth(image)),
              height = static_cast<int>(FreeImage_GetHeight(image));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as FreeImage keeps its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    if (dc_ != nullptr && pixels != nullptr)
      bitmap_ = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_ != nullptr) {
      for (int row = 0; row < height; ++row) {
        auto *to = static_cast<uint8_t *>(bits) + static_cast<size_t>(row) * width * 4;
        std::memcpy(to, FreeImage_GetScanLine(pixels, row), static_cast<size_t>(width) * 4);
        for (int i = 0; premultiply && i < width * 4; i += 4)
          for (int c = 0; c < 3; ++c) to[i + c] = static_cast<uint8_t>(to[i + c] * to[i + 3] / 255);
      }
      old_ = SelectObject(dc_, bitmap_);
    }
    if (pixels != nullptr) FreeImage_Unload(pixels);
  }
  ~ImageContext() {
    if (old_ != nullptr) SelectObject(dc_, old_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  ImageContext(const ImageContext &) = delete;
  ImageContext &operator=(const ImageContext &) = delete;
  HDC dc() const { return bitmap_ != nullptr ? dc_ : nullptr; }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

COLORREF ColorOf(const RGBQUAD &q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

enum class Way { Keyed, Transparent, Copy, Alpha };

}  // namespace

void kv_DrawDIB_(HDC dc, const BackgroundImage &background, int left, int top, int right, int bottom) {
  kv_WatchFreeImage(GetDesktopWindow());
  FIBITMAP *image = kv_ImageBitmap(background.ImageHandle);
  if (image == nullptr) return;
  const int width = static_cast<int>(FreeImage_GetWidth(image)), height = static_cast<int>(FreeImage_GetHeight(image));
  const int bpp = static_cast<int>(FreeImage_GetBPP(image));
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
  const int sx = cropped ? b.CropX1 : 0, sy = cropped ? b.CropY1 : 0;
  const int sw = cropped ? b.CropX2 - b.CropX1 + 1 : width, sh = cropped ? b.CropY2 - b.CropY1 + 1 : height;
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

  if (way == Way::Copy) {
    // Rows of the source count from the bottom of the bottom-up image.
    StretchDIBits(dc, left, top, right - left + 1, bottom - top + 1, sx, cropped ? height - b.CropY2 - 1 : 0, sw, sh,
                  FreeImage_GetBits(image), FreeImage_GetInfo(image), DIB_RGB_COLORS, SRCCOPY);
    return;
  }
  const ImageContext source(dc, image, way == Way::Alpha && transparent);
  if (source.dc() == nullptr) {
    winport_log("kv_DrawDIB_: no memory bitmap for a %d x %d image", width, height);
    return;
  }
  const int w = right - left, h = bottom - top;
  if (way == Way::Keyed) {
    kv_AlphaBlendKeyed(dc, left, top, w, h, source.dc(), sx, sy, sw, sh, opacity, key);
  } else if (way == Way::Transparent) {
    transparentBlt(dc, left, top, w, h, source.dc(), sx, sy, sw, sh, key);
  } else {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(opacity), static_cast<BYTE>(transparent ? AC_SRC_ALPHA : 0)};
    alphaBlend(dc, left, top, w, h, source.dc(), sx, sy, sw, sh, blend);
  }
}
