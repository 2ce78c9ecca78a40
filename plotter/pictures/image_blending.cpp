/*
 * Both classes take their Windows resources in the constructor and release them in the destructor,
 * so entry points from Find and the context from dc() are good only while their object lives. If
 * the memory context, the 32-bit conversion or the DIB section fails, bitmap_ stays null and dc()
 * gives null.
 */
#include "pictures/image_blending.h"

#include <cstdint>
#include <cstring>

inline namespace kv_pictures {

BlendLibrary::BlendLibrary() : module_(LoadLibraryA("msimg32.dll")) {}

BlendLibrary::~BlendLibrary() {
  if (module_ != nullptr) FreeLibrary(module_);
}

ImageContext::ImageContext(HDC target, FIBITMAP *image, bool premultiply) : dc_(CreateCompatibleDC(target)) {
  FIBITMAP *pixels = FreeImage_ConvertTo32Bits(image);
  const int width = static_cast<int>(FreeImage_GetWidth(image)), height = static_cast<int>(FreeImage_GetHeight(image));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as FreeImage keeps its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  if (dc_ != nullptr && pixels != nullptr) bitmap_ = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap_ != nullptr) {
    for (int row = 0; row < height; ++row) {
      auto *to = static_cast<uint8_t *>(bits) + static_cast<size_t>(row) * width * 4;
      std::memcpy(to, FreeImage_GetScanLine(pixels, row), static_cast<size_t>(width) * 4);
      // Alpha is the fourth byte of a pixel and stays as it is: a colour byte of 200 at alpha 128
      // becomes 200 * 128 / 255 = 100.
      for (int i = 0; premultiply && i < width * 4; i += 4)
        for (int c = 0; c < 3; ++c) to[i + c] = static_cast<uint8_t>(to[i + c] * to[i + 3] / 255);
    }
    old_ = SelectObject(dc_, bitmap_);
  }
  if (pixels != nullptr) FreeImage_Unload(pixels);
}

ImageContext::~ImageContext() {
  // GDI does not delete a bitmap still selected into a context, so the old one goes back first.
  if (old_ != nullptr) SelectObject(dc_, old_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  if (dc_ != nullptr) DeleteDC(dc_);
}

}  // namespace kv_pictures
