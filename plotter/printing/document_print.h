// One document printed into a rectangle of a printer page: drawn directly, or through a bitmap where the printer's
// vector page cannot show the drawing (blended overlays, shaded contour bands, see-through symbols).
#ifndef KORVEX_PRINTING_DOCUMENT_PRINT_H
#define KORVEX_PRINTING_DOCUMENT_PRINT_H

#include <string>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_printing {

// 1 when the document must be printed through a bitmap: an overlaid document; a gridded or triangulated contour of
// shaded bands; an XY plot with a curve whose symbols are drawn less than fully opaque.
int kv_NeedsBitmapPrint(const PlotDocument &doc);

// Prints document n into rect (inclusive, printer pixels) through a bitmap of at most 4096 pixels a side,
// sized in the plot's proportions; larger targets are drawn at half, quarter ... size with fonts, symbols and line
// widths scaled alike and stretched. Failures go to the error log, or why the bitmap was not made (or not cropped) to
// failure when given. The records are left as they were.
void kv_PrintDocumentBitmap(HDC printer, int n, RECT &rect, std::string *failure = nullptr);

// Document n into rect: through a bitmap when the printer stretches bitmaps and the document needs
// it, else drawn on the page. false, logged, when nothing was drawn; with failure, why the drawing failed is given
// there for the caller to say.
bool kv_PrintDocumentInto(HDC printer, int n, RECT rect, std::string *failure = nullptr);

}  // namespace kv_printing

#endif
