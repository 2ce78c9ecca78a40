// The wireframe view of a triangulated scattered-points document: the triangle edges, lines at the X and Y ticks
// and data-point dots drawn straight into the device, in triangle order, without hidden-line removal.
#ifndef KORVEX_MESHVIEW_MESH_WIREFRAME_H
#define KORVEX_MESHVIEW_MESH_WIREFRAME_H

#include "documents/plot_document.h"
#include "drawing/draw_context.h"

inline namespace kv_meshview {

bool kv_DrawMeshWireframePlot(DrawContext &context);

}  // namespace kv_meshview

#endif
