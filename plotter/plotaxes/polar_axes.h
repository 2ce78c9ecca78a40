// The grid of a polar plot: rings of the radius, spokes of the angle with their minor divisions, and the angle
// and radius labels; and the ellipse outlines that draw its rings.
#ifndef KORVEX_PLOTAXES_POLAR_AXES_H
#define KORVEX_PLOTAXES_POLAR_AXES_H

#include <winport.h>

// first: the radius at the centre; step: the radius from ring to ring; divisions: the spokes; rings: the ring
// positions with the centre, so rings 1..rings-1 are drawn and the last is the outer boundary.
void kv_DrawPolarAxes(HDC dc, HDC refDc, double first, double step, int divisions, int rings);

// The outline of the ellipse inscribed in the rectangle in the colour and pen width, in the current dash pattern:
// solid by GDI (anti-aliased when asked), dashed as a polygon of 360 segments.
void kv_DrawEllipse(HDC dc, int left, int top, int right, int bottom, COLORREF colour, int width);
void kv_DrawEllipsePolygon(HDC dc, int left, int top, int right, int bottom);

#endif
