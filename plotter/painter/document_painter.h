// The document painter: draws the active document into a device context.
#ifndef KORVEX_PAINTER_DOCUMENT_PAINTER_H
#define KORVEX_PAINTER_DOCUMENT_PAINTER_H

#include <winport.h>

// Draws the active document into rect of target (metrics from reference): the set-up of the output, the text
// variables of the titles, the dispatch to the renderer of the document's kind, and the common exit. pass 0 is
// the document itself, non-zero the overlay pass. On every output but the display the record is left as it was.
void kv_DrawDocument(HDC &target, HDC &reference, RECT &rect, int &pass);

#endif
