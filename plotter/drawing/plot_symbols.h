// Plot symbols: shapes drawn with the DC's pen and brush, circles, and glyphs of the dingbat fonts, drawn directly
// or blended from a cached coverage image (anti-aliased or translucent).
#ifndef KORVEX_DRAWING_PLOT_SYMBOLS_H
#define KORVEX_DRAWING_PLOT_SYMBOLS_H

#include <winport.h>

// The current symbol, set by the caller before each kv_DrawPlotSymbol (g_SymbolSize and g_SymbolColor: line_state.h).
extern int32_t g_SymbolCode;        // SymbolCode
extern COLORREF g_SymbolBackColor;  // colour of the silhouettes drawn under outline glyphs
extern int32_t g_SymbolOpacity;     // percent; 100 opaque
extern RECT g_SymbolClipRect;       // centres outside are skipped when the call clips

constexpr int kSymbolFilled = 256;
constexpr int kSymbolGlyphBase = 512;

// Draws the current symbol centred on each of the points (those in g_SymbolClipRect when clip is set).
void kv_DrawPlotSymbol(HDC hdc, HDC refDc, const POINT *points, int count, int clip);
// The plain GDI drawing of the current symbol, with the same arguments.
void kv_DrawSymbolShapes(HDC hdc, HDC refDc, const POINT *points, int count, int clip);
// The filled shape drawn under an open symbol when open symbols get a background: 261 under 5 and 14..21, 262
// under 6 and 22..25, code + 256 under 7..13 and 28, 288 under 32..34; 0 for every other code.
int kv_FilledSymbolCode(int code);
// The distance from the top of a glyph cell of the font selected in dc to the symbol centre.
int kv_GlyphCentreOffset(HDC dc);

#endif
