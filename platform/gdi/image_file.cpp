// Writing the pixels a DC draws on as PNG (through libpng; palette indices when they have few colours) or as a 32-bit
// bottom-up BMP file.
#include <png.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "winport/base.h"

using namespace wp::gdi;

namespace {

// The visible pixels of a DC where they lie, top row first; rows may run bottom-up in memory (a negative stride).
struct Rows {
  uint8_t *first = nullptr;
  ptrdiff_t stride = 0;
  int width = 0, height = 0;
  const uint32_t *row(int y) const { return reinterpret_cast<const uint32_t *>(first + stride * y); }
};

// False (error set) when the DC has no pixels.
bool visibleRows(const DcLock &dc, Rows &rows) {
  if (!dc) return false;
  const RECT vis = dc->visible();
  rows.width = vis.right - vis.left;
  rows.height = vis.bottom - vis.top;
  if (rows.width <= 0 || rows.height <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  const Target t = dc->readPixels();
  rows.first = reinterpret_cast<uint8_t *>(t.at(vis.left, vis.top));
  rows.stride = t.stride;
  return true;
}

// The rows as palette indices, one byte a pixel, with their colours in order of first use; false as soon as a 257th
// colour shows. A row equal to the one above takes its indices; along a row each run of one colour is looked up once.
bool paletteRows(const Rows &rows, std::vector<png_color> &palette, std::vector<uint8_t> &indices) {
  constexpr size_t kSlots = 1024;  // at most a quarter full
  std::array<uint32_t, kSlots> keys{};
  std::array<int16_t, kSlots> slots;
  slots.fill(-1);
  const size_t width = size_t(rows.width);
  indices.resize(width * size_t(rows.height));
  for (int y = 0; y < rows.height; ++y) {
    const uint32_t *row = rows.row(y);
    uint8_t *out = indices.data() + width * size_t(y);
    if (y > 0 && std::memcmp(row, rows.row(y - 1), width * 4) == 0) {
      std::memcpy(out, out - width, width);
      continue;
    }
    uint32_t last = 0;
    uint8_t index = 0;
    for (size_t x = 0; x < width; ++x) {
      const uint32_t colour = row[x] & 0xFFFFFF;
      if (x == 0 || colour != last) {
        size_t slot = (colour * 2654435761u) >> 22;
        while (slots[slot] >= 0 && keys[slot] != colour) slot = (slot + 1) % kSlots;
        if (slots[slot] < 0) {
          if (palette.size() == 256) return false;
          keys[slot] = colour;
          slots[slot] = int16_t(palette.size());
          palette.push_back(png_color{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
        }
        last = colour;
        index = uint8_t(slots[slot]);
      }
      out[x] = index;
    }
  }
  return true;
}

// Encodes the rows into an open file; false when libpng reports an error (a write failure included). Rows of at most
// 256 colours are stored as palette indices, a third of the bytes to compress, with runs of equal bytes as the only
// matches sought; others as RGB, each row stored as its difference from the one above, at the fastest compression.
bool writePng(std::FILE *file, const Rows &rows) {
  std::vector<png_color> palette;
  std::vector<uint8_t> indices;
  const bool indexed = paletteRows(rows, palette, indices);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  if (indexed) png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, indexed ? PNG_FILTER_NONE : PNG_FILTER_UP);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height), 8,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  if (indexed) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  if (indexed) {
    for (int y = 0; y < rows.height; ++y) png_write_row(png, indices.data() + size_t(rows.width) * size_t(y));
  } else {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < rows.height; ++y) png_write_row(png, reinterpret_cast<png_const_bytep>(rows.row(y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

extern "C" {

// Plots are mostly flat colour in few colours, which costs little to store either way: the encoding is chosen for
// speed, and the file holds the pixels exactly.
BOOL WINAPI winport_write_png(HDC hdc, LPCSTR path) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DcLock dc(hdc, DcLock::Drawing);
  Rows rows;
  if (!visibleRows(dc, rows)) return FALSE;
  std::FILE *file = std::fopen(path, "wb");
  if (!file) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const bool written = writePng(file, rows);
  if (std::fclose(file) != 0 || !written) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

BOOL WINAPI winport_write_bmp(HDC hdc, LPCSTR path) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DcLock dc(hdc, DcLock::Drawing);
  Rows rows;
  if (!visibleRows(dc, rows)) return FALSE;
  const int w = rows.width, h = rows.height;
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
  std::vector<uint32_t> line(size_t(w), 0);
  for (int y = h - 1; ok && y >= 0; --y) {  // bottom row first; little-endian words are B, G, R, 0
    const uint32_t *row = rows.row(y);
    for (int x = 0; x < w; ++x) line[size_t(x)] = row[x] & 0xFFFFFF;
    ok = std::fwrite(line.data(), 4, size_t(w), f) == size_t(w);
  }
  ok = std::fclose(f) == 0 && ok;
  if (!ok) SetLastError(ERROR_WRITE_FAULT);
  return ok;
}

}  // extern "C"
