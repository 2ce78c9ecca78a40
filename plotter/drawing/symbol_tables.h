// The tables of the plot symbols: the vertices of the shapes and the silhouettes drawn under outline glyphs.
#ifndef KORVEX_DRAWING_SYMBOL_TABLES_H
#define KORVEX_DRAWING_SYMBOL_TABLES_H

#include <cstdint>

inline namespace kv_drawing {

// A vertex of a shape: pen 0 moves, 1 draws, -1 ends the list; x and y in 1/64 of the size, y pointing up.
struct ShapeVertex {
  int8_t Pen, X, Y;
};

struct SymbolShape {
  bool Closed;
  int Count;
  ShapeVertex Vertices[16];
};

// The shape of number s (1..15 and 26..28), or nullptr.
const SymbolShape *kv_SymbolShape(int s);

// The glyph (font 0..2 and character) drawn under glyph ch of font, or 0 when there is none: the result is
// 256 x font + character + 1.
int kv_BackgroundGlyph(int font, int ch);

}  // namespace kv_drawing

#endif
