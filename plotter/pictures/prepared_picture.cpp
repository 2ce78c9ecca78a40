#include "pictures/prepared_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

inline namespace kv_pictures {

namespace {

bool Palette(FIBITMAP *bitmap) { return FreeImage_GetImageType(bitmap) == FIT_BITMAP && FreeImage_GetBPP(bitmap) <= 8; }

bool Standard(FIBITMAP *bitmap) {
  const unsigned bpp = FreeImage_GetBPP(bitmap);
  return FreeImage_GetImageType(bitmap) == FIT_BITMAP && (bpp == 8 || bpp == 24 || bpp == 32);
}

// The picture brought to a depth a copy can be made of: 8-bit palette, 24 or 32 bits; null when it cannot be.
FIBITMAP *MadeStandard(FIBITMAP *bitmap) {
  if (FreeImage_GetImageType(bitmap) == FIT_BITMAP)
    return FreeImage_GetBPP(bitmap) < 8 ? FreeImage_ConvertTo8Bits(bitmap) : FreeImage_ConvertTo24Bits(bitmap);
  if (FIBITMAP *colour = FreeImage_ConvertTo32Bits(bitmap)) return colour;
  return FreeImage_ConvertToStandardType(bitmap, TRUE);
}

void KeepFacts(FIBITMAP *from, FIBITMAP *to) {
  if (Palette(from) && Palette(to)) {
    const unsigned colours = std::min(FreeImage_GetColorsUsed(from), FreeImage_GetColorsUsed(to));
    std::memcpy(FreeImage_GetPalette(to), FreeImage_GetPalette(from), colours * sizeof(RGBQUAD));
    FreeImage_SetTransparencyTable(to, FreeImage_GetTransparencyTable(from),
                                   static_cast<int>(FreeImage_GetTransparencyCount(from)));
  }
  FreeImage_SetTransparent(to, FreeImage_IsTransparent(from));
  RGBQUAD background{};
  if (FreeImage_HasBackgroundColor(from) && FreeImage_GetBackgroundColor(from, &background))
    FreeImage_SetBackgroundColor(to, &background);
  FreeImage_SetDotsPerMeterX(to, FreeImage_GetDotsPerMeterX(from));
  FreeImage_SetDotsPerMeterY(to, FreeImage_GetDotsPerMeterY(from));
}

// Each pixel of the copy from the source pixel at its centre.
FIBITMAP *Picked(FIBITMAP *bitmap, unsigned width, unsigned height) {
  const unsigned bpp = FreeImage_GetBPP(bitmap);
  if (bpp % 8 != 0 || FreeImage_GetImageType(bitmap) != FIT_BITMAP) return nullptr;
  FIBITMAP *copy =
      FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), static_cast<int>(bpp),
                         FreeImage_GetRedMask(bitmap), FreeImage_GetGreenMask(bitmap), FreeImage_GetBlueMask(bitmap));
  if (copy == nullptr) return nullptr;
  const unsigned bytes = bpp / 8, sourceWidth = FreeImage_GetWidth(bitmap), sourceHeight = FreeImage_GetHeight(bitmap);
  std::vector<unsigned> columns(width);
  for (unsigned x = 0; x < width; ++x)
    columns[x] = static_cast<unsigned>((2ull * x + 1) * sourceWidth / (2ull * width)) * bytes;
  for (unsigned y = 0; y < height; ++y) {
    const BYTE *from = FreeImage_GetScanLine(
        bitmap, static_cast<int>(static_cast<unsigned>((2ull * y + 1) * sourceHeight / (2ull * height))));
    BYTE *to = FreeImage_GetScanLine(copy, static_cast<int>(y));
    for (unsigned x = 0; x < width; ++x, to += bytes) std::memcpy(to, from + columns[x], bytes);
  }
  KeepFacts(bitmap, copy);
  return copy;
}

}  // namespace

FIBITMAP *kv_ResampledPicture(FIBITMAP *bitmap, unsigned width, unsigned height, bool picked) {
  if (bitmap == nullptr || width == 0 || height == 0) return nullptr;
  if (picked || Palette(bitmap)) return Picked(bitmap, width, height);
  FIBITMAP *copy = FreeImage_Rescale(bitmap, static_cast<int>(width), static_cast<int>(height), FILTER_BOX);
  if (copy != nullptr) KeepFacts(bitmap, copy);
  return copy;
}

FIBITMAP *kv_PreparedPicture(FIBITMAP *decoded) {
  if (decoded == nullptr) return nullptr;
  const uint64_t width = FreeImage_GetWidth(decoded), height = FreeImage_GetHeight(decoded);
  if (width * height <= kMaxDrawnPixels) return decoded;
  const double scale = std::sqrt(static_cast<double>(kMaxDrawnPixels) / static_cast<double>(width * height));
  const unsigned w = std::max(1u, static_cast<unsigned>(static_cast<double>(width) * scale));
  const unsigned h = std::max(1u, static_cast<unsigned>(static_cast<double>(height) * scale));
  FIBITMAP *standard = Standard(decoded) ? decoded : MadeStandard(decoded);
  FIBITMAP *copy = standard != nullptr ? kv_ResampledPicture(standard, w, h, false) : nullptr;
  if (copy != nullptr) KeepFacts(decoded, copy);
  if (standard != nullptr && standard != decoded) FreeImage_Unload(standard);
  FreeImage_Unload(decoded);
  return copy;
}

}  // namespace kv_pictures
