// Brush objects behind HBRUSH handles.
#pragma once

#include <memory>
#include <vector>

#include "gdi/object.h"

namespace wp::gdi {

// The pixels of a pattern brush, copied from its bitmap when the brush was made.
struct PatternBits {
  int width = 0, height = 0;
  bool mono = false;             // 1-bpp source: 0 bits take the text colour, 1 bits the background colour
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first; for mono sources 0 or 0xFFFFFF
};

struct Brush : GdiObject {
  UINT style = 0;  // BS_SOLID
  COLORREF color = 0;
  LONG hatch = 0;
  bool dcColor = false;  // the stock DC_BRUSH: its colour is the DC's brush colour
  std::shared_ptr<const PatternBits> pattern;
};

HandleStore<Brush, HandleKind::Brush> &brushes();

}  // namespace wp::gdi
