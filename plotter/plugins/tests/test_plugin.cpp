// A plug-in for the tests, built in several forms by its definitions: it describes itself as told and writes into
// the output file what it was handed (the bitmap's size, depth and colours and the palette, or the header's numbers
// and the first values).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

#include <winport.h>

#include "bitmap_pixels.h"

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

#ifndef PLUGIN_NO_INIT
PLUGIN_EXPORT int32_t plugin_init(char *description, char *file_type, int32_t *flags) {
  std::snprintf(description, 32, "%s", PLUGIN_DESCRIPTION);
  std::snprintf(file_type, 64, "%s", PLUGIN_TYPE);
  *flags = PLUGIN_FLAGS;
  return 1;
}
#else
PLUGIN_EXPORT int32_t plugin_other() { return 1; }
#endif

#ifdef PLUGIN_VERSION
PLUGIN_EXPORT int32_t plugin_version() { return PLUGIN_VERSION; }
#endif

#if defined(PLUGIN_IMAGE) || defined(PLUGIN_IMAGE_EX)
namespace {

// The number of different colours among the bitmap's pixels.
size_t Colours(HBITMAP bitmap) {
  std::set<uint32_t> colours;
  for (uint32_t pixel : ReadPixels(bitmap).rgb) colours.insert(pixel & 0xFFFFFF);
  return colours.size();
}

// Line 1: the bitmap's size and depth and the depth asked for. Line 2: the palette's entries and its first colour
// (red, green, blue), and the bitmap's colours.
int32_t WriteBitmap(const char *file, HBITMAP bitmap, HPALETTE palette, int32_t depth) {
  BITMAP b{};
  if (GetObjectA(bitmap, sizeof b, &b) == 0) return 0;
  const UINT entries = palette != nullptr ? GetPaletteEntries(palette, 0, 0, nullptr) : 0;
  PALETTEENTRY first{};
  if (entries > 0) GetPaletteEntries(palette, 0, 1, &first);
  FILE *out = std::fopen(file, "w");
  if (out == nullptr) return 0;
  std::fprintf(out, "image %d x %d, %d bits, asked %d\n", b.bmWidth, b.bmHeight, b.bmBitsPixel, depth);
  std::fprintf(out, "palette %u, first %02x%02x%02x, %zu colours\n", entries, first.peRed, first.peGreen, first.peBlue,
               Colours(bitmap));
  std::fclose(out);
  return 1;
}

}  // namespace
#endif

#ifdef PLUGIN_IMAGE
PLUGIN_EXPORT int32_t plugin_writeimage(HWND, const char *file, HBITMAP bitmap, HPALETTE palette) {
  return WriteBitmap(file, bitmap, palette, 0);
}
#endif

#ifdef PLUGIN_IMAGE_EX
PLUGIN_EXPORT int32_t plugin_writeimage_ex(HWND, const char *file, HBITMAP bitmap, HPALETTE palette, int32_t *bits) {
  return WriteBitmap(file, bitmap, palette, *bits);
}
#endif

#ifdef PLUGIN_DATA
PLUGIN_EXPORT int32_t plugin_writefile(HWND, const char *file, const void *header, const double *x, const double *y) {
  int32_t h[7];
  std::memcpy(h, header, sizeof h);
  char title[201] = "";
  std::memcpy(title, static_cast<const char *>(header) + 13320, 200);
  FILE *out = std::fopen(file, "w");
  if (out == nullptr) return 0;
  std::fprintf(out, "version %d, %d curves of %d slots, scale %d, title %s, point 2 (%g, %g)\n", h[0], h[5], h[4], h[6],
               title, x[1], y[1]);
  std::fclose(out);
  return 1;
}
#endif
