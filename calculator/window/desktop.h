// What the calculator reads of the X display before its window exists: the work area, the screen resolution and
// whether another calculator window is open.
#pragma once

#include "screen.h"

namespace tavrin {

// Reads work_area from the display (the whole screen when no work area is published); false without a display.
bool read_work_area();

// Horizontal resolution of the screen in dots per inch, -1 without a display.
int GetScreenDPI();

// The place on the screen of a top-level window of the display, the frame the window manager puts around it
// included (_NET_FRAME_EXTENTS); all zero when the window cannot be read.
Rect framed_rect(void *display, unsigned long window);

// True when a top-level window titled exactly `title` exists on the display.
bool window_titled(const char *title);

}  // namespace tavrin
