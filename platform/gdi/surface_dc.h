// Device contexts on a surface owned by someone else: the windowing code hands a window's backing surface, the
// origin of the window's client (or whole) area on it and the visible clip, and gets an HDC that draws there.
#pragma once

#include <cairo.h>

#include "gdi/region.h"
#include "winport/types.h"

namespace wp::gdi {

// An HDC drawing on `surface`, with device (0,0) at `origin` on the surface and drawing limited to `clip`
// (surface coordinates). The surface stays owned by the caller and must outlive the DC.
HDC createSurfaceDC(cairo_surface_t *surface, POINT origin, const RECT &clip);
// As above with a clip of any shape (surface coordinates): the DC's system clip, which SelectClipRgn narrows.
HDC createSurfaceDC(cairo_surface_t *surface, POINT origin, const Region &clip);
// Releases a DC made by createSurfaceDC; false when `dc` is not one.
bool releaseSurfaceDC(HDC dc);

}  // namespace wp::gdi
