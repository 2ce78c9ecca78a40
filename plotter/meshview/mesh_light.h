// Lighting of the shaded mesh view (a light that sits with the viewer) and the side walls that close the mesh down
// to the floor of the box.
#ifndef KORVEX_MESHVIEW_MESH_LIGHT_H
#define KORVEX_MESHVIEW_MESH_LIGHT_H

#include "meshview/mesh_view.h"

inline namespace kv_meshview {

// The unit light direction from the view's azimuth and elevation; sizes the intensity arrays (lighting off when
// they cannot be had).
void kv_SetLightDirection(MeshView &view);

// The intensity of mesh triangle m (from 1): ambient part plus |n . L| of its scaled data normal.
void kv_TriangleIntensity(MeshView &view, int m);

// Intensities relative to the brightest (all 1 when none is lit); with interpolated lighting the planes of the
// node means across each triangle.
void kv_FinishIntensities(MeshView &view);

// The edges left unpaired, in their order: an edge of a triangle inside the displayed X/Y box pairs with the first
// edge of a later such triangle that runs the other way. Edges of triangles outside the box stay in the list.
// Empty when the memory cannot be had.
void kv_FindBoundaryEdges(MeshView &view);

// Two device-space records per boundary edge A->B: (B top, A top, A floor) and (A floor, B floor, B top).
void kv_MakeSideTriangles(MeshView &view);

}  // namespace kv_meshview

#endif
