// Plot symbols: shapes drawn with the DC's pen and brush, circles, and glyphs of the dingbat fonts, drawn directly
// or blended from a cached coverage image (anti-aliased or translucent).
#ifndef KORVEX_DRAWING_PLOT_SYMBOLS_H
#define KORVEX_DRAWING_PLOT_SYMBOLS_H

#include <winport.h>

#include "drawing/draw_context.h"

inline namespace kv_drawing {

constexpr int kSymbolFilled = 256;
constexpr int kSymbolGlyphBase = 512;

// Draws the context's current symbol (code, size, colours and opacity: context.lines) centred on each of the points
// (those in its symbol clip rectangle when clip is set), blended when the context anti-aliases or the symbol is
// translucent.
void kv_DrawPlotSymbol(const DrawContext &context, HDC hdc, HDC refDc, const POINT *points, int count, int clip);

// The coverage images kept for anti-aliased and translucent symbols: Count entries, each the images of one symbol
// code, size, pen width and least dot, 2 x Reach pixels square, in two memory blocks (the whole symbol and its inside).
// Each thread keeps its own: a print's pages drawn beside the message loop make theirs while the loop draws.
constexpr int kSymbolCacheSize = 100;
struct CachedSymbol {
  HGLOBAL Whole, Inside;
  int Code, Size, PenWidth, Reach;
  double Mils15;
};
struct SymbolImageCache {
  CachedSymbol Entries[kSymbolCacheSize];
  int Count;
};
SymbolImageCache &kv_SymbolImageCache();
// Frees both blocks of every entry of the calling thread's cache and empties it; the frame does it when it is
// destroyed, a thread that drew beside the loop as it ends.
void kv_FreeSymbolImageCache();

// The filled shape drawn under an open symbol when open symbols get a background: 261 under 5 and 14..21, 262
// under 6 and 22..25, code + 256 under 7..13 and 28, 288 under 32..34; 0 for every other code.
int kv_FilledSymbolCode(int code);
// The distance from the top of a glyph cell of the font selected in dc to the symbol centre.
int kv_GlyphCentreOffset(HDC dc);

}  // namespace kv_drawing

#endif
