// Pen, font, palette and region records behind their handles, and the stock objects.
#pragma once

#include <memory>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/region.h"
#include "winport/gdi.h"

namespace wp::gdi {

struct Pen : GdiObject {
  DWORD style = PS_SOLID;  // the whole style word: type, style, end cap and join
  int width = 0;           // logical units
  COLORREF color = 0;
  bool extended = false;  // made by ExtCreatePen
  UINT brushStyle = BS_SOLID;
  ULONG_PTR hatch = 0;
  bool dcColor = false;  // the stock DC_PEN
  std::vector<DWORD> userStyle;
};

struct FontFace;

struct Font : GdiObject {
  LOGFONTA lf{};
  // The face last realized for this font and the device scale it was realized at: text calls on one DC reuse it.
  mutable std::shared_ptr<const FontFace> face;
  mutable double faceScale = 0;
};

struct Palette : GdiObject {
  std::vector<PALETTEENTRY> entries;
};

struct RegionObject : GdiObject {
  Region region;
};

HandleStore<Pen, HandleKind::Pen> &pens();
HandleStore<Font, HandleKind::Font> &fonts();
HandleStore<Palette, HandleKind::Palette> &palettes();
HandleStore<RegionObject, HandleKind::Region> &regions();

// The stock object of a GetStockObject index (made on first use), or nullptr.
HGDIOBJ stockObject(int index);
// The 1 x 1 monochrome bitmap every memory DC starts with.
HBITMAP defaultBitmap();

// 0x00RRGGBB pixel value of a plain colour reference, and back.
inline uint32_t pixelOf(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF colorOf(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

}  // namespace wp::gdi
