// The surface content of the shaded mesh view: the pixel arrays filled by the triangles, their edges, the lines at
// the ticks, the markers and the side walls, then written to the device.
#ifndef KORVEX_MESHVIEW_SURFACE_CONTENT_H
#define KORVEX_MESHVIEW_SURFACE_CONTENT_H

#include "meshview/mesh_view.h"
#include "meshview/mesh_pixels.h"

// Draws the content into `pixels` (made and cleared for the drawing rectangle) and sets the pixels on the target.
void kv_DrawSurfaceContent(MeshView &view, MeshPixels &pixels);

#endif
