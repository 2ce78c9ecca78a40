/*
 * Makes the smaller copies that pictures are drawn from. kv_PreparedPicture limits the pixel count
 * of a decoded picture, and kv_ResampledPicture brings a part of a bitmap to a given size; both
 * use KeepFacts to carry over transparency, background colour and resolution. Palette pictures are
 * picked pixel by pixel, since the mean of two indexes names an unrelated colour; others go
 * through FreeImage's box filter. kv_PreparedPicture takes its argument over, while
 * kv_ResampledPicture leaves its source to the caller.
 */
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
  // Reached for depths Standard refuses: 1 and 4 bits grow to 8, and 16 bits to 24.
  if (FreeImage_GetImageType(bitmap) == FIT_BITMAP)
    return FreeImage_GetBPP(bitmap) < 8 ? FreeImage_ConvertTo8Bits(bitmap) : FreeImage_ConvertTo24Bits(bitmap);
  if (FIBITMAP *colour = FreeImage_ConvertTo32Bits(bitmap)) return colour;
  // TRUE stretches the range of values found in the picture over 0..255 instead of cutting off
  // what lies outside.
  return FreeImage_ConvertToStandardType(bitmap, TRUE);
}

void KeepFacts(FIBITMAP *from, FIBITMAP *to) {
  if (Palette(from) && Palette(to)) {
    // The smaller count bounds the copy: from a 4-bit source of 16 colours to an 8-bit copy of
    // 256, 16 entries are written.
    const unsigned colours = std::min(FreeImage_GetColorsUsed(from), FreeImage_GetColorsUsed(to));
    std::memcpy(FreeImage_GetPalette(to), FreeImage_GetPalette(from), colours * sizeof(RGBQUAD));
    FreeImage_SetTransparencyTable(to, FreeImage_GetTransparencyTable(from),
                                   static_cast<int>(FreeImage_GetTransparencyCount(from)));
  }
  // Set after the table, because setting a table changes this flag too.
  FreeImage_SetTransparent(to, FreeImage_IsTransparent(from));
  RGBQUAD background{};
  if (FreeImage_HasBackgroundColor(from) && FreeImage_GetBackgroundColor(from, &background))
    FreeImage_SetBackgroundColor(to, &background);
  FreeImage_SetDotsPerMeterX(to, FreeImage_GetDotsPerMeterX(from));
  FreeImage_SetDotsPerMeterY(to, FreeImage_GetDotsPerMeterY(from));
}

// Each pixel of the copy from the source pixel of the part at its centre.
FIBITMAP *Picked(FIBITMAP *bitmap, const PicturePart &part, unsigned width, unsigned height) {
  const unsigned bpp = FreeImage_GetBPP(bitmap);
  // Pixels are copied as whole bytes, so depths below 8 bits are refused.
  if (bpp % 8 != 0 || FreeImage_GetImageType(bitmap) != FIT_BITMAP) return nullptr;
  FIBITMAP *copy =
      FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), static_cast<int>(bpp),
                         FreeImage_GetRedMask(bitmap), FreeImage_GetGreenMask(bitmap), FreeImage_GetBlueMask(bitmap));
  if (copy == nullptr) return nullptr;
  const unsigned bytes = bpp / 8, sourceHeight = FreeImage_GetHeight(bitmap);
  // 64 bits keep the products below from overflowing on wide parts.
  const uint64_t partWidth = part.right - part.left, partHeight = part.bottom - part.top;
  // Byte offsets of the source columns, worked out once for all rows. A part 10 wide brought to 4
  // columns takes columns 1, 3, 6 and 8, and the result stays below the part's width.
  std::vector<unsigned> columns(width);
  for (unsigned x = 0; x < width; ++x)
    columns[x] = (part.left + static_cast<unsigned>((2ull * x + 1) * partWidth / (2ull * width))) * bytes;
  // Rows of FreeImage's bitmaps count from the bottom.
  for (unsigned y = 0; y < height; ++y) {
    const unsigned row = part.top + static_cast<unsigned>((2ull * y + 1) * partHeight / (2ull * height));
    const BYTE *from = FreeImage_GetScanLine(bitmap, static_cast<int>(sourceHeight - 1 - row));
    BYTE *to = FreeImage_GetScanLine(copy, static_cast<int>(height - 1 - y));
    for (unsigned x = 0; x < width; ++x, to += bytes) std::memcpy(to, from + columns[x], bytes);
  }
  KeepFacts(bitmap, copy);
  return copy;
}

}  // namespace

PicturePart kv_WholePicture(FIBITMAP *bitmap) {
  return {0, 0, FreeImage_GetWidth(bitmap), FreeImage_GetHeight(bitmap)};
}

FIBITMAP *kv_ResampledPicture(FIBITMAP *bitmap, const PicturePart &part, unsigned width, unsigned height, bool picked) {
  // An empty part, or one reaching outside the bitmap, is refused here, so Picked can index rows
  // and columns unchecked.
  if (bitmap == nullptr || width == 0 || height == 0 || part.left >= part.right || part.top >= part.bottom ||
      part.right > FreeImage_GetWidth(bitmap) || part.bottom > FreeImage_GetHeight(bitmap))
    return nullptr;
  if (picked || Palette(bitmap)) return Picked(bitmap, part, width, height);
  const bool whole = part.left == 0 && part.top == 0 && part.right == FreeImage_GetWidth(bitmap) &&
                     part.bottom == FreeImage_GetHeight(bitmap);
  // Cutting the part out first keeps pixels beyond its edges from being averaged into the border.
  FIBITMAP *source = whole ? bitmap
                           : FreeImage_Copy(bitmap, static_cast<int>(part.left), static_cast<int>(part.top),
                                            static_cast<int>(part.right), static_cast<int>(part.bottom));
  FIBITMAP *copy = source != nullptr
                       ? FreeImage_Rescale(source, static_cast<int>(width), static_cast<int>(height), FILTER_BOX)
                       : nullptr;
  if (source != nullptr && source != bitmap) FreeImage_Unload(source);
  if (copy != nullptr) KeepFacts(bitmap, copy);
  return copy;
}

FIBITMAP *kv_PreparedPicture(FIBITMAP *decoded) {
  if (decoded == nullptr) return nullptr;
  const uint64_t width = FreeImage_GetWidth(decoded), height = FreeImage_GetHeight(decoded);
  if (width * height <= kMaxDrawnPixels) return decoded;
  // The square root shares the reduction between both sides: 7680 x 4320 has four times the limit,
  // so the scale is 0.5 and the copy 3840 x 2160. Rounding down keeps within the limit, and the
  // lower bound of 1 stops a thin picture from losing a side.
  const double scale = std::sqrt(static_cast<double>(kMaxDrawnPixels) / static_cast<double>(width * height));
  const unsigned w = std::max(1u, static_cast<unsigned>(static_cast<double>(width) * scale));
  const unsigned h = std::max(1u, static_cast<unsigned>(static_cast<double>(height) * scale));
  FIBITMAP *standard = Standard(decoded) ? decoded : MadeStandard(decoded);
  FIBITMAP *copy =
      standard != nullptr ? kv_ResampledPicture(standard, kv_WholePicture(standard), w, h, false) : nullptr;
  // Taken again from the decoded picture, because the conversion to a standard depth may have
  // dropped some of them.
  if (copy != nullptr) KeepFacts(decoded, copy);
  if (standard != nullptr && standard != decoded) FreeImage_Unload(standard);
  // Freed even when no copy was made, so the caller must not use its argument after a null result.
  FreeImage_Unload(decoded);
  return copy;
}

}  // namespace kv_pictures
