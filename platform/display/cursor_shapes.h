// X cursors for the layer's cursors: the standard ones from the X cursor font, images made into two-colour cursors.
#pragma once

#include <X11/Xlib.h>

#include "display/connection.h"
#include "winport/types.h"

namespace wp::display {

// The X cursor of a layer cursor: None (the parent's) for nullptr, an empty cursor when `shown` is false.
Cursor xCursorOf(Connection &c, HCURSOR cursor, bool shown);

}  // namespace wp::display
