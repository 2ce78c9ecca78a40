// The band phase of triangle meshes: clip regions, plot background, the shaded triangles, then the first drawing
// of the triangle edges and grid lines.
#ifndef KORVEX_CONTOURPLOT_MESH_BANDS_H
#define KORVEX_CONTOURPLOT_MESH_BANDS_H

#include "contourplot/contour_context.h"

inline namespace kv_contourplot {

void kv_DrawMeshBands(ContourContext &c);

}  // namespace kv_contourplot

#endif
