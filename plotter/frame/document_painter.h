// The drawing of a whole document into a device context, as the document window's paint asks for it.
#ifndef KORVEX_FRAME_DOCUMENT_PAINTER_H
#define KORVEX_FRAME_DOCUMENT_PAINTER_H

#include <winport.h>

// Draws the active document into the rectangle of the target DC (reference: the DC whose resolution counts).
// False, with a log line, when the document could not be drawn.
bool kv_PaintDocument(HDC target, HDC reference, const RECT &rect);

#endif
