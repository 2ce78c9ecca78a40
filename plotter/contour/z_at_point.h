// The Z value of a gridded or triangulated document at a point, and the mesh triangle that holds a point.
#ifndef KORVEX_CONTOUR_Z_AT_POINT_H
#define KORVEX_CONTOUR_Z_AT_POINT_H

#include <cstdint>

inline namespace kv_contour {

// The first triangle 1..NumTriangles of document 1..32 (kinds 4 and 8) whose counter-clockwise corners hold
// (x, y), edges and corners included; 0 when none does.
int32_t kv_FindTriangleAt(int document, double x, double y);

// 1 with z set: the bilinear value in the grid cell of a kind-3 document, or the plane of the holding triangle of
// a kind-4 document (a corner's own Z on the corner). 0, z unchanged, outside the data, on a vertical or
// degenerate triangle, and for other kinds.
int32_t kv_ZAtXY(int document, double x, double y, double &z);

}  // namespace kv_contour

#endif
