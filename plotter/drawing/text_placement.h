// Rectangles around placed texts and point lists.
#ifndef KORVEX_DRAWING_TEXT_PLACEMENT_H
#define KORVEX_DRAWING_TEXT_PLACEMENT_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_drawing {

// The rectangle a text (or symbol box) of the measured size occupies when anchored at the point with the alignment
// flags (horizontal (flags & 6) 6 centre, else 2 right, else left; flags & 8 bottom, else top): level (mode 0),
// turned 45 degrees (mode 1, a square box of side round(0.707 (cx + cy)) moved by round(0.707 cy)) or turned 90
// degrees reading upward (mode 2, the text's length along y).
void kv_AlignTextRect(const POINT &anchor, const SIZE &size, int flags, int mode, RECT &rect);

// The bounding rectangle of the first count points (edge points included; the first point alone for count <= 1).
void kv_BoundingRectOfPoints(int count, const POINT *points, RECT &rect);

// Moves the rectangle as little as brings it inside room; one wider (taller) than room starts at room's left (top).
// A room of no size moves nothing.
void kv_MoveRectInside(RECT &rect, const RECT &room);

}  // namespace kv_drawing

#endif
