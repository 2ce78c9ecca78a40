/*
 * Builds small pictures whose pixels follow from a formula and saves them as PNG files, so that a
 * test can work out the colour and alpha it expects at a place with the same functions the writer
 * used.
 */
#include "test_images.h"

#include <FreeImage.h>

namespace {

const COLORREF kPalette[4] = {RGB(250, 10, 10), RGB(10, 240, 20), RGB(30, 20, 230), RGB(200, 200, 40)};

// Neighbours differ along a row and down a column: row 0 runs 0, 1, 2, 3 and row 1 runs 2, 3, 0,
// 1.
int PaletteIndex(int x, int y) { return (x + 2 * y) % 4; }

}  // namespace

COLORREF TestPixel(const TestImage &shape, int x, int y) {
  if (shape.bpp == 8) return kPalette[PaletteIndex(x, y)];
  // The channels stay within a byte: red 20 to 220, green 30 to 190, blue 40 to 220.
  return RGB(20 + 50 * (x % 5), 30 + 40 * (y % 5), 220 - 30 * ((x + y) % 7));
}

int TestAlpha(const TestImage &shape, int x, int) {
  if (shape.bpp != 32) return 255;
  const int alphas[] = {0, 255, 128, 255};
  return alphas[x % 4];
}

bool WriteTestImage(const std::string &path, const TestImage &shape) {
  FIBITMAP *image = FreeImage_Allocate(shape.width, shape.height, shape.bpp, 0x00FF0000, 0x0000FF00, 0x000000FF);
  if (image == nullptr) return false;
  if (shape.bpp == 8) {
    RGBQUAD *palette = FreeImage_GetPalette(image);
    for (int i = 0; i < 4; ++i)
      palette[i] = {GetBValue(kPalette[i]), GetGValue(kPalette[i]), GetRValue(kPalette[i]), 0};
  }
  for (int y = 0; y < shape.height; ++y) {
    BYTE *row = FreeImage_GetScanLine(image, shape.height - 1 - y);  // FreeImage counts rows from the bottom
    for (int x = 0; x < shape.width; ++x) {
      if (shape.bpp == 8) {
        row[x] = static_cast<BYTE>(PaletteIndex(x, y));
        continue;
      }
      BYTE *p = row + x * (shape.bpp / 8);
      const COLORREF c = TestPixel(shape, x, y);
      p[FI_RGBA_BLUE] = GetBValue(c), p[FI_RGBA_GREEN] = GetGValue(c), p[FI_RGBA_RED] = GetRValue(c);
      if (shape.bpp == 32) p[FI_RGBA_ALPHA] = static_cast<BYTE>(TestAlpha(shape, x, y));
    }
  }
  // Set after the pixels, as a property of the palette entry: the stored indices stay as they are.
  if (shape.transparentIndex >= 0) FreeImage_SetTransparentIndex(image, shape.transparentIndex);
  if (shape.backgroundColor >= 0) {
    const COLORREF c = static_cast<COLORREF>(shape.backgroundColor);
    RGBQUAD q{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    FreeImage_SetBackgroundColor(image, &q);
  }
  const bool saved = FreeImage_Save(FIF_PNG, image, path.c_str(), 0) != FALSE;
  // The image is freed whether or not the save worked.
  FreeImage_Unload(image);
  return saved;
}
