// The glyphs of the caption buttons, drawn pixel by pixel so every size and run gives the same pixels.
#pragma once

#include "winport/types.h"

namespace wp::user {

enum class CaptionGlyph { Close, Maximize, Minimize, Restore };

// Draws the glyph centred on a button's face; a disabled button's glyph is grey with a light shadow.
void drawCaptionGlyph(HDC dc, const RECT &button, CaptionGlyph glyph, bool enabled);

}  // namespace wp::user
