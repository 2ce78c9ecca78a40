// Segment and polygon clipping to half-open rectangles, and clipped polygon fills.
#ifndef KORVEX_DRAWING_CLIPPING_H
#define KORVEX_DRAWING_CLIPPING_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_drawing {

// +1 when p lies to the left of a->b (y down: counter-clockwise), else -1 (also on the line).
int kv_SegmentOrientation(const POINT &a, const POINT &b, const POINT &p);
// 1 when segment a-b crosses segment c-d.
int kv_SegmentsIntersect(const POINT &a, const POINT &b, const POINT &c, const POINT &d);
// Clips p0-p1 to the rectangle in place. result: 0 both inside, -1 the segment misses, 1 p0 moved, 2 p1 moved,
// 3 both moved.
void kv_ClipLineToRect(POINT &p0, POINT &p1, const RECT &rect, int &result);
// Clips the closed polygon to the plot rectangle of the record in place; points has room for 2 x count.
void kv_ClipPolygonToPlotRect(const PlotDocument &doc, int &count, POINT *points);
// Fills the polygon with the current brush, clipped to the clip rectangle (and then without outline) when the
// context clips.
void kv_FillClippedPolygon(const DrawContext &context, HDC hdc, const POINT *points, int count);

}  // namespace kv_drawing

#endif
