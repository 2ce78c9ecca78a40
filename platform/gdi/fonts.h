// Fonts: LOGFONTA mapped through fontconfig to installed faces, and the metrics of a face at a size. Every
// measure and every drawn glyph position uses the same integer advances.
#pragma once

#include <cairo.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "winport/gdi_text.h"

namespace wp::gdi {

struct FontFace {
  std::string family;    // the installed family drawn with
  std::string faceName;  // the name GetTextFaceA reports
  bool symbol = false;   // glyphs addressed by byte (symbol character map)
  cairo_font_face_t *cairo = nullptr;
  double em = 0;          // pixels
  double widthScale = 1;  // from lfWidth
  int escapement = 0;     // tenths of a degree, counter-clockwise
  TEXTMETRICA tm{};
  std::array<unsigned, 256> glyph{};
  std::array<int, 256> advance{};  // pixels
  std::array<ABC, 256> abc{};
  double underlinePos = 0, underlineSize = 1, strikePos = 0, strikeSize = 1;  // pixels, positive = above baseline
  ~FontFace();
};

// The face of a LOGFONTA at a device scale (device units per logical unit, vertical); nullptr (error set) when
// no face can be loaded.
std::shared_ptr<const FontFace> realizeFont(const LOGFONTA &lf, double scale);

// Families the font enumeration offers: the Windows names the mapping knows and the installed families.
std::vector<std::string> fontFamilies();
bool isSymbolFamily(const std::string &family);

}  // namespace wp::gdi
