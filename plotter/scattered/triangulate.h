// The triangulation driver: the Delaunay triangulation of the X and Y of a point list, with its triangles and the
// segments of its convex hull, counted from 0.
#ifndef KORVEX_SCATTERED_TRIANGULATE_H
#define KORVEX_SCATTERED_TRIANGULATE_H

#include <vector>

#include "documents/block_records.h"

inline namespace kv_scattered {

// Triangulates `count` rows of `values_per_point` doubles (X and Y first; further values are carried along and
// not read). Rows whose X or Y is not finite are left out, and of rows with equal X and Y the first takes part.
// Triangles run counterclockwise; each hull segment is the edge From -> To of its holding triangle (Value[2]),
// the mesh on its left, -1 when no triangle holds it. `capacity` is in: the triangles the caller can take; out:
// the triangles of the triangulation. Returns 1 with both lists, 0 when memory ran out (after a message box) or
// the triangles exceed the capacity (the lists are then empty).
int kv_Triangulate(int count, int values_per_point, const double *points, int &capacity,
                   std::vector<MeshTriangle> &triangles, std::vector<HullSegment> &segments);

}  // namespace kv_scattered

#endif
