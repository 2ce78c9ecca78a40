// Contour lines of triangle meshes: one straight segment of a level per triangle.
#ifndef KORVEX_CONTOURPLOT_MESH_LINES_H
#define KORVEX_CONTOURPLOT_MESH_LINES_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

// The segment of a level in a triangle of values u1..u3 at points p1..p3: false when the level does not cross
// it (or lies on all three corners).
bool kv_TriangleSegment(const double p[3][2], const double u[3], double level, double out[2][2]);

// The value of node k (1-based) that is contoured: Z, or the fourth value.
double kv_MeshValue(const ContourContext &c, int node);
// X or Y of a node on the device scale of its axis (its logarithm on a logarithmic axis).
double kv_MeshCoordinate(const ContourContext &c, int node, int axis);

// One pass over the triangles, every level of each.
void kv_DrawMeshLines(ContourContext &c);

}  // namespace kv_contourplot

#endif
