// The XY kinds of documents: their preparation (colours, palette, fonts, extents), then their layout and drawing.
#ifndef KORVEX_PAINTER_XY_PREPARATION_H
#define KORVEX_PAINTER_XY_PREPARATION_H

#include <winport.h>

#include "documents/plot_document.h"

extern RECT g_OutputRect;  // the rectangle the XY layout works in

// The first and last Y axis an XY layout works on: an axis of the first shown curve and the next one when several
// curves have axes of their own, else axis 1 and, with a linked second axis, axis 2.
void kv_LayoutYAxes(const PlotDocument &doc, int &first, int &last);

// Prepares the active XY document for the output and hands it to the registered XY renderer. Without one, the
// titles are drawn at the top of rect and the missing renderer is logged.
void kv_DrawXYDocument(HDC &target, HDC &reference, RECT &rect, int &pass);

#endif
