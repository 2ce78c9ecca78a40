// What the bitmap and the metafile pictures of a document share: the background they are drawn on and the bitmaps
// they are drawn into.
#ifndef KORVEX_OUTPUT_PICTURE_BASICS_H
#define KORVEX_OUTPUT_PICTURE_BASICS_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_output {

// The document's background colour, the window's when it has none.
COLORREF kv_PictureBackground(const PlotDocument &doc);

// The description of a w x h device-independent bitmap of the bits per pixel, its rows from the bottom up (from the
// top down for a negative h).
BITMAPINFO kv_BitmapInfo(int w, int h, WORD bits);

// A w x h bitmap compatible with dc, or a 32-bit bottom-up device-independent one. The bits' address is not asked
// for, so reused pixel memory is cleared only when the drawing does not cover it whole.
HBITMAP kv_MakePictureBitmap(HDC dc, int w, int h, bool dib);

}  // namespace kv_output

#endif
