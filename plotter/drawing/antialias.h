// Anti-aliased lines, ellipses, dots and blended symbol coverage, drawn by reading the pixels of the device
// context back and mixing the colour in by coverage.
#ifndef KORVEX_DRAWING_ANTIALIAS_H
#define KORVEX_DRAWING_ANTIALIAS_H

#include <winport.h>

inline namespace kv_drawing {

// One-pixel line, both end points in full colour.
void kv_DrawAALine(HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour);
// Lines from points[i] to points[i + 1].
void kv_DrawAAPolyline(HDC hdc, const POINT *points, int count, COLORREF colour);
// The polyline and the line that closes it.
void kv_DrawAAPolygon(HDC hdc, const POINT *points, int count, COLORREF colour);
// One-pixel outline of the ellipse inscribed in the box with corners (x0, y0) and (x1, y1).
void kv_DrawAAEllipse(HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour);
// A filled dot about width pixels across centred on (x, y); -1 is one pixel with faint neighbours.
void kv_DrawAADot(HDC hdc, int x, int y, COLORREF colour, int width);
// A line of the width with smoothed long edges; above one pixel it strokes with the pen selected into hdc.
void kv_DrawAAThickLine(HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour, int width);
// The coverage map (width x height bytes, 0..9, row 0 the bottom) of a 1-bit mask of 3 x width by 3 x height
// pixels; a movable zero-initialised block the caller frees. Null bits: a warning beep and a null result.
HGLOBAL kv_CoverageFromMask(const BYTE *bits, int width, int height);
// Blends the fill map (and the outline map when given) centred on each point inside clipRect (every point when it
// is null), the coverage scaled by opacityPercent. A null fill map: a warning beep and nothing drawn.
void kv_BlendCoverageAtPoints(const BYTE *fill, const BYTE *outline, int width, int height, HDC hdc,
                              const POINT *points, int count, COLORREF fillColour, COLORREF outlineColour,
                              const RECT *clipRect, int opacityPercent);

}  // namespace kv_drawing

#endif
