// The shaded surface view of a triangulated scattered-points document: a software depth buffer filled by level
// bands, with lighting, mesh edges, lines at the ticks, data-point markers and side walls.
#ifndef KORVEX_MESHVIEW_MESH_SURFACE_H
#define KORVEX_MESHVIEW_MESH_SURFACE_H

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_meshview {

bool kv_DrawMeshSurfacePlot(DrawContext &context);

}  // namespace kv_meshview

#endif
