// Pictures of a document in any device context: the drawing request, the drawing entry, the logical extents of
// the target, and the copy of a cached plot bitmap.
#ifndef KORVEX_PAINTER_DRAW_TO_DC_H
#define KORVEX_PAINTER_DRAW_TO_DC_H

#include <optional>
#include <string>

#include <winport.h>

#include "drawing/draw_context.h"
#include "rendering/mapping_extents.h"

inline namespace kv_painter {

// The request to draw document n into rect of target for the purpose, with the device's kind and measurements
// taken from target and reference. A resolution above 100 dpi asks for a high-resolution bitmap.
DrawRequest kv_MakeDrawRequest(int document, HDC target, HDC reference, const RECT &rect, DrawPurpose purpose,
                               int resolution = 0);

// Draws the request's document, then the document drawn over it when it has one (blended at the base document's
// overlay opacity 1..254, else drawn directly). Only the document window's drawing changes records; with metrics,
// the base document's plot metrics of this drawing are copied there, with crop the content rectangle its drawing
// recorded, if any. false when the base document was not drawn: with failure, the reason is given there for the
// caller to say, else it goes to the error log.
bool kv_DrawDocumentToDC(const DrawRequest &request, KORVEX_METRICS *metrics = nullptr,
                         std::optional<RECT> *crop = nullptr, std::string *failure = nullptr);

// Copies the whole bitmap to target with its top-left corner at (x, y) in logical units, through the palette (the
// program's palette when palette is 0).
void kv_BlitBitmap(HDC &target, int x, int y, HBITMAP bitmap, HPALETTE palette);

}  // namespace kv_painter

#endif
