// Pictures of a document in any device context: the drawing entry, the logical extents of the target, and the
// copy of a cached plot bitmap.
#ifndef KORVEX_PAINTER_DRAW_TO_DC_H
#define KORVEX_PAINTER_DRAW_TO_DC_H

#include <winport.h>

// Draws the active document into rect of target, measuring on reference, then the document drawn over it when it
// has one (blended at the base document's overlay opacity 1..254, else drawn directly).
void kv_DrawDocumentToDC(HDC &target, HDC &reference, RECT &rect);

// Sets the logical extents of target for drawing into rect (hundredths of a millimetre on enhanced metafiles).
void kv_SetMappingExtents(HDC &target, HDC &reference, const RECT &rect);

// Copies the whole bitmap to target with its top-left corner at (x, y) in logical units, through the palette (the
// program's palette when palette is 0).
void kv_BlitBitmap(HDC &target, int x, int y, HBITMAP bitmap, HPALETTE palette);

#endif
