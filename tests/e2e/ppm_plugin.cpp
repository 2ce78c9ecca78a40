// An image export plug-in for the tests: writes the bitmap it is handed as a binary PPM file, so a test can read
// back the pixels of an export.
#include <cstdint>
#include <cstdio>

#include <winport.h>

#include "bitmap_pixels.h"

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

PLUGIN_EXPORT int32_t plugin_init(char *description, char *file_type, int32_t *flags) {
  std::snprintf(description, 32, "PPM test");
  std::snprintf(file_type, 64, ".ppm");
  *flags = 5;  // an image export
  return 1;
}

PLUGIN_EXPORT int32_t plugin_writeimage(HWND, const char *file, HBITMAP bitmap, HPALETTE) {
  const Pixels p = ReadPixels(bitmap);
  if (p.rgb.empty()) return 0;
  FILE *out = std::fopen(file, "wb");
  if (out == nullptr) return 0;
  std::fprintf(out, "P6\n%d %d\n255\n", p.width, p.height);
  for (uint32_t pixel : p.rgb) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                  static_cast<unsigned char>(pixel)};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0 ? 1 : 0;
}
