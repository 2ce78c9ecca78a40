#include "bitmap_pixels.h"

#include <fstream>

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

void WriteBitmapFile(const std::string &path, int width, int height, COLORREF color) {
  const int row = (width * 3 + 3) / 4 * 4;
  const uint32_t offset = 54, size = offset + static_cast<uint32_t>(row * height);
  std::string bytes(size, '\0');
  auto put = [&bytes](size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  bytes[0] = 'B', bytes[1] = 'M';
  put(2, size, 4), put(10, offset, 4), put(14, 40, 4), put(18, width, 4), put(22, height, 4), put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = offset + static_cast<size_t>(y * row + x * 3);
      bytes[at] = static_cast<char>(GetBValue(color));
      bytes[at + 1] = static_cast<char>(GetGValue(color));
      bytes[at + 2] = static_cast<char>(GetRValue(color));
    }
  std::ofstream(path, std::ios::binary) << bytes;
}
