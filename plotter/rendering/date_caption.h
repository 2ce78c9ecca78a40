// The date stamp and the caption that a page carries in its corners, in the Numbers font and colour.
#ifndef KORVEX_RENDERING_DATE_CAPTION_H
#define KORVEX_RENDERING_DATE_CAPTION_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_rendering {

// The document's date (none when Date is 0) right-aligned with its top at (x, y).
void kv_DrawDateStamp(HDC target, const PlotDocument &doc, int x, int y);

// The document's caption, when shown and not empty, right-aligned with its bottom at (x, y). On the display the
// result's LayoutRect[0] gets its rectangle, or without a caption the 100 x 12 corner at the bottom right of `page`.
void kv_DrawCaption(DrawContext &context, HDC target, HDC reference, const PlotDocument &doc, int x, int y,
                    const RECT &page);

// The same caption as plain text, without markup, recording nothing.
void kv_DrawPlainCaption(HDC target, const PlotDocument &doc, int x, int y);

}  // namespace kv_rendering

#endif
