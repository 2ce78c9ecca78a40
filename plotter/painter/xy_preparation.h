// The XY kinds of documents: their preparation (colours, palette, fonts, extents), then their layout and drawing.
#ifndef KORVEX_PAINTER_XY_PREPARATION_H
#define KORVEX_PAINTER_XY_PREPARATION_H

#include <winport.h>

extern RECT g_OutputRect;  // the rectangle the XY layout works in

// Prepares the active XY document for the output and hands it to the registered XY renderer. Without one, the
// titles are drawn at the top of rect and the missing renderer is logged.
void kv_DrawXYDocument(HDC &target, HDC &reference, RECT &rect, int &pass);

#endif
