// Window surfaces for the presenter and the tests: the image a top-level window shows.
#pragma once

#include <cairo.h>

#include "winport/types.h"

namespace wp::user {

// The surface a window draws on (its top-level window's), and the position of the window's client area on it;
// nullptr for a handle that is not a local window.
cairo_surface_t *windowSurface(HWND hwnd, POINT &clientOffset);

}  // namespace wp::user
