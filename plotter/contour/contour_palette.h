// The colours of a contour plot: one palette entry per band, from the document's colour scheme.
#ifndef KORVEX_CONTOUR_CONTOUR_PALETTE_H
#define KORVEX_CONTOUR_CONTOUR_PALETTE_H

#include <vector>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_contour {

// The n colours (n >= 1) of the scheme: 0 a ramp magenta-blue-cyan-green-yellow-red (fixed colours up to 5),
// 2 the custom colours stretched over n entries, 1 and any other value greys from black to (224, 224, 224).
// Empty for n below 1.
std::vector<COLORREF> kv_ContourPaletteColors(const PlotDocument &doc, int n);

// A logical palette of those colours, owned by the caller; 0 for n below 1 or when it cannot be made.
HPALETTE kv_ContourPalette(const PlotDocument &doc, int n);

// Unrealizes and deletes the palette an earlier drawing left (a drawing's palette handle), and clears the handle.
void kv_DeleteContourPalette(uint32_t &handle);

}  // namespace kv_contour

#endif
