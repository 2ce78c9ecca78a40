// Writing the pixels a DC draws on as PNG (through Cairo) or as a 32-bit bottom-up BMP file.
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "winport/base.h"

using namespace wp::gdi;

namespace {

// A copy of the DC's visible pixels, top-down 0x00RRGGBB; false (error set) when the DC has none.
bool snapshot(HDC hdc, std::vector<uint32_t> &pixels, int &width, int &height) {
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return false;
  const RECT vis = dc->visible();
  width = vis.right - vis.left;
  height = vis.bottom - vis.top;
  if (width <= 0 || height <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  pixels.resize(size_t(width) * height);
  const Target t = dc->pixels();
  for (int y = 0; y < height; ++y) {
    const uint32_t *row = t.at(vis.left, vis.top + y);
    for (int x = 0; x < width; ++x) pixels[size_t(y) * width + x] = row[x] & 0xFFFFFF;
  }
  return true;
}

}  // namespace

extern "C" {

BOOL WINAPI winport_write_png(HDC hdc, LPCSTR path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!snapshot(hdc, pixels, w, h)) return FALSE;
  cairo_surface_t *s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char *>(pixels.data()),
                                                           CAIRO_FORMAT_RGB24, w, h, w * 4);
  const cairo_status_t status = cairo_surface_write_to_png(s, path);
  cairo_surface_destroy(s);
  if (status != CAIRO_STATUS_SUCCESS) {
    SetLastError(status == CAIRO_STATUS_WRITE_ERROR ? ERROR_WRITE_FAULT : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI winport_write_bmp(HDC hdc, LPCSTR path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!snapshot(hdc, pixels, w, h)) return FALSE;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  const DWORD image = static_cast<DWORD>(w) * h * 4;
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + image;
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  info.biSizeImage = image;
  info.biXPelsPerMeter = info.biYPelsPerMeter = 3780;  // 96 dpi
  FILE *f = std::fopen(path, "wb");
  if (!f) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  bool ok = std::fwrite(&file, sizeof file, 1, f) == 1 && std::fwrite(&info, sizeof info, 1, f) == 1;
  for (int y = h - 1; ok && y >= 0; --y)  // bottom row first; little-endian words are B, G, R, 0
    ok = std::fwrite(&pixels[size_t(y) * w], 4, w, f) == size_t(w);
  ok = std::fclose(f) == 0 && ok;
  if (!ok) SetLastError(ERROR_WRITE_FAULT);
  return ok;
}

}  // extern "C"
