// What the calculator reads of the X display before its window exists: the work area, the screen resolution and
// whether another calculator window is open.
#pragma once

#include "screen.h"

namespace tavrin {

// Reads work_area from the display (the whole screen when no work area is published); false without a display.
bool read_work_area();

// Horizontal resolution of the screen in dots per inch, -1 without a display.
int GetScreenDPI();

// True when a top-level window titled exactly `title` exists on the display.
bool window_titled(const char *title);

}  // namespace tavrin
