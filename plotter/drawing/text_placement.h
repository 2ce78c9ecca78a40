// Rectangles around placed texts and point lists.
#ifndef KORVEX_DRAWING_TEXT_PLACEMENT_H
#define KORVEX_DRAWING_TEXT_PLACEMENT_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_drawing {

// The rectangle a text (or symbol box) of the measured size occupies when anchored at the point with the alignment
// flags (horizontal (flags & 6) 6 centre, else 2 right, else left; flags & 8 bottom, else top): level (mode 0),
// turned 45 degrees (mode 1, a square box of side round(0.707 (cx + cy)) moved by round(0.707 cy)) or turned 90
// degrees reading upward (mode 2, the text's length along y).
void kv_AlignTextRect(const POINT &anchor, const SIZE &size, int flags, int mode, RECT &rect);

// The bounding rectangle of the first count points (edge points included; the first point alone for count <= 1).
void kv_BoundingRectOfPoints(int count, const POINT *points, RECT &rect);

// Moves a placed text's box as little as brings it inside the drawing's output rectangle; one wider (taller) than it
// starts at its left (top). Nothing moves on an output of no size, nor in a metafile of a page of fixed size, whose
// frame is made to hold the figure as it stands on every output.
void kv_KeepTextOnOutput(const DrawContext &context, RECT &box);

}  // namespace kv_drawing

#endif
