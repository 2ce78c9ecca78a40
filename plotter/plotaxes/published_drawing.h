// The drawing under way as the painter still publishes it program-wide, for the old forms of the axis and XY
// routines that renderers not yet handed the drawing context call. It goes with those forms.
#ifndef KORVEX_PLOTAXES_PUBLISHED_DRAWING_H
#define KORVEX_PLOTAXES_PUBLISHED_DRAWING_H

#include <memory>

#include <winport.h>

#include "drawing/draw_context.h"

// Ends a published context: the line state it leaves (clip rectangles, dash walk, pen, symbols) goes back to the
// drawing under way when both draw the same record.
struct PublishedEnd {
  void operator()(DrawContext *context) const;
};
using PublishedContext = std::unique_ptr<DrawContext, PublishedEnd>;

// A context of doc drawn into target, measured in reference, on the device of the drawing under way, with its line
// state, clipping and anti-aliasing, and with its layout, texts and colours when doc is its document. Without doc:
// the document of the drawing under way, or outside any drawing the active document; none without one.
PublishedContext kv_PublishedContext(HDC target, HDC reference, PlotDocument *doc = nullptr);

#endif
