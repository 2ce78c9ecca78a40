// The grid of a polar plot: rings of the radius, spokes of the angle with their minor divisions, and the angle
// and radius labels; and the ellipse outlines that draw its rings.
#ifndef KORVEX_PLOTAXES_POLAR_AXES_H
#define KORVEX_PLOTAXES_POLAR_AXES_H

#include <winport.h>

#include "drawing/draw_context.h"
#include "plotaxes/axis_output.h"

inline namespace kv_plotaxes {

// The grid of the context's document, drawn into its target with the axis pens of axes. first: the radius at the
// centre; step: the radius from ring to ring; divisions: the spokes; rings: the ring positions with the centre, so
// rings 1..rings-1 are drawn and the last is the outer boundary.
void kv_DrawPolarAxes(DrawContext &context, const AxisOutput &axes, double first, double step, int divisions,
                      int rings);

// The outline of the ellipse inscribed in the rectangle in the colour and pen width, in the current dash pattern:
// solid by GDI (anti-aliased when the drawing is), dashed as a polygon of 360 segments.
void kv_DrawEllipse(DrawContext &context, HDC dc, int left, int top, int right, int bottom, COLORREF colour, int width);
void kv_DrawEllipsePolygon(DrawContext &context, HDC dc, int left, int top, int right, int bottom);

}  // namespace kv_plotaxes

#endif
