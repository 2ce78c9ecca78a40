/*
 * Paints a block of colours onto any DC. Screens and bitmaps take the pixels directly; metafiles,
 * and blocks with enlarged cells, get one blended image stretched to the cell size.
 */
#include "drawing/pixel_blocks.h"

#include "drawing/alpha_blend.h"

#include <cmath>
#include <cstdint>

inline namespace kv_drawing {

// Gives the device units per shown pixel, at least 1: a metafile at 600 per inch against a
// reference of 96 gives 6.25, rounded to 6.
int kv_PixelCell(const DrawContext &context) {
  if (!context.device.Metafile()) return 1;
  const int shown = context.reference != nullptr ? GetDeviceCaps(context.reference, LOGPIXELSX) : 0;
  const double perInch = context.device.PixelsPerMil() * 1000;
  if (shown <= 0 || !(perInch > shown)) return 1;
  return static_cast<int>(std::lround(perInch / shown));
}

bool kv_PaintPixelBlock(HDC dc, int x, int y, int width, int height, const COLORREF *colours, int cell) {
  if (width <= 0 || height <= 0) return true;
  const DWORD type = GetObjectType(dc);
  if (cell <= 1 && type != OBJ_ENHMETADC && type != OBJ_METADC) {
    if (winport_set_pixel_block(dc, x, y, width, height, colours) >= 0) return true;
    winport_log("kv_PaintPixelBlock: a block of %d x %d pixels at %d, %d was not painted", width, height, x, y);
    return false;
  }
  // A metafile takes one image of premultiplied pixels, blended over what is there: an unset entry is fully
  // transparent.
  void *bits = nullptr;
  HBITMAP image = kv_Make32BitSection(nullptr, width, height, bits);
  HDC source = image != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
  bool painted = false;
  if (source != nullptr) {
    // Entries naming a palette index take that entry of the palette selected into the target.
    PALETTEENTRY palette[256] = {};
    HPALETTE selected = static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL));
    const UINT entries = selected != nullptr ? GetPaletteEntries(selected, 0, 256, palette) : 0;
    const auto pixel = [&](COLORREF c) -> uint32_t {
      // Tested first, since this value has all bits set and would otherwise be read as a colour.
      if (c == CLR_INVALID) return 0;
      if (c >> 24 == 1) {
        // An index past the palette's end takes entry 0, which is black when no palette could be
        // read.
        const PALETTEENTRY &e = palette[(c & 0xFFFF) < entries ? c & 0xFFFF : 0];
        c = RGB(e.peRed, e.peGreen, e.peBlue);
      }
      // Full alpha leaves the colour as it is when premultiplied.
      return 0xFF000000u | static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 |
             GetBValue(c);
    };
    const size_t across = static_cast<size_t>(width);
    for (int row = 0; row < height; ++row) {
      const COLORREF *from = colours + static_cast<size_t>(row) * across;
      // Row 0 of the block goes last in memory: of 3 rows it becomes row 2.
      uint32_t *to = static_cast<uint32_t *>(bits) + static_cast<size_t>(height - 1 - row) * across;  // bottom up
      for (size_t i = 0; i < across; ++i) to[i] = pixel(from[i]);
    }
    HGDIOBJ old = SelectObject(source, image);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    painted = AlphaBlend(dc, x, y, width * cell, height * cell, source, 0, 0, width, height, blend) != FALSE;
    // The image must leave the source DC before it can be deleted.
    SelectObject(source, old);
    DeleteDC(source);
  }
  if (image != nullptr) DeleteObject(image);
  if (!painted)
    winport_log("kv_PaintPixelBlock: an image of %d x %d cells at %d, %d was not painted", width, height, x, y);
  return painted;
}

}  // namespace kv_drawing
