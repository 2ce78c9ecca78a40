#include "bitmap_pixels.h"

Pixels ReadBack(HBITMAP bitmap) {
  Pixels pixels = ReadPixels(bitmap);
  if (bitmap != nullptr) DeleteObject(bitmap);
  return pixels;
}

Pixels ReadPixels(HBITMAP bitmap) {
  Pixels pixels;
  BITMAP description{};
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof description, &description) == 0) return pixels;
  pixels.width = description.bmWidth;
  pixels.height = description.bmHeight;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  pixels.rgb.resize(static_cast<size_t>(pixels.width) * pixels.height);
  HDC screen = GetDC(nullptr);
  const int rows =
      GetDIBits(screen, bitmap, 0, static_cast<UINT>(pixels.height), pixels.rgb.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != pixels.height) pixels.rgb.clear();
  return pixels;
}
