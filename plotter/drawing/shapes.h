// Rectangles, shaded bars, clipped anti-aliased lines and polylines with an arrowhead.
#ifndef KORVEX_DRAWING_SHAPES_H
#define KORVEX_DRAWING_SHAPES_H

#include <winport.h>

#include "drawing/draw_context.h"

inline namespace kv_drawing {

// A square of 2 half + 1 pixels a side centred on x, y, filled in the colour as one rectangle.
void kv_FillSquare(HDC hdc, int x, int y, int half, COLORREF colour);
// Outlines the rectangle with the current pen as one closed figure through the corners as passed.
void kv_StrokeRectangle(const DrawContext &context, HDC hdc, int left, int top, int right, int bottom);
// Fills and outlines the rectangle with the brush and pen selected in styleDc; clipToPlot limits it to the
// record's plot rectangle. The right column and bottom row stay unfilled.
void kv_DrawFilledRect(const DrawContext &context, HDC hdc, HDC styleDc, int xa, int ya, int xb, int yb,
                       int clipToPlot);
// A bar shaded like a cylinder in the style brush of styleDc (across x, or across y when horizontal), clipped to
// the clip rectangle, outlined with the style pen.
void kv_DrawShadedBar(const DrawContext &context, HDC hdc, HDC styleDc, int xa, int ya, int xb, int yb, int horizontal);
// The anti-aliased line clipped to the clip rectangle.
void kv_DrawClippedAAThickLine(const DrawContext &context, HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour,
                               int width);
// The polyline (count >= 2) with an optional filled arrowhead whose tip is the first point, anti-aliased when the
// context anti-aliases.
void kv_DrawArrowPolyline(const DrawContext &context, HDC hdc, int arrowLength, int arrowWidth, int count,
                          const POINT *points, COLORREF colour, int width);

}  // namespace kv_drawing

#endif
