// Measuring and drawing texts of the formatted-text language at any angle and alignment.
#ifndef KORVEX_DRAWING_FORMATTED_TEXT_H
#define KORVEX_DRAWING_FORMATTED_TEXT_H

#include <cstddef>
#include <cstring>

#include <winport.h>

#include "drawing/draw_context.h"

inline namespace kv_drawing {

// Horizontal anchors (hAlign) and vertical anchors (vAlign; any other value is the baseline).
constexpr int kAlignStart = 0;
constexpr int kAlignEnd = 2;
constexpr int kAlignMiddle = 6;
constexpr int kAlignTop = 0;
constexpr int kAlignBottom = 8;
constexpr int kAlignBaseline = 24;

// Measures (and with draw non-zero draws) the text of the buffer (up to its first NUL, else its last non-blank) in
// the base font and colour, anchored at (x, y); the font's orientation is the angle of the text. size receives
// the width of the widest line and the height of the block, and keeps its value when the text is rejected (empty,
// longer than 1024 characters, or text suppressed). tabWidth 0: eight average characters of the base font.
// The context's device decides the metafile rules; when a document's picture is drawn straight onto its device
// (hdc and refDc the same DC) the links of the text are recorded in the context's record.
void kv_DrawFormattedText(DrawContext &context, HDC hdc, HDC refDc, const char *text, size_t textSize, HFONT font,
                          COLORREF colour, int x, int y, int hAlign, int vAlign, SIZE &size, int draw, int tabWidth);

inline void kv_DrawFormattedText(DrawContext &context, HDC hdc, HDC refDc, const char *text, HFONT font,
                                 COLORREF colour, int x, int y, int hAlign, int vAlign, SIZE &size, int draw,
                                 int tabWidth) {
  kv_DrawFormattedText(context, hdc, refDc, text, std::strlen(text), font, colour, x, y, hAlign, vAlign, size, draw,
                       tabWidth);
}

}  // namespace kv_drawing

#endif
