// The band phase of triangle meshes: clip regions, plot background, the shaded triangles, then the first drawing
// of the triangle edges and grid lines.
#ifndef KORVEX_CONTOURPLOT_MESH_BANDS_H
#define KORVEX_CONTOURPLOT_MESH_BANDS_H

#include "contourplot/contour_context.h"

void kv_DrawMeshBands(ContourContext &c);

#endif
