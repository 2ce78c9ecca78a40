// What the calculator reads of the X display before its window exists: the work area, the screen resolution and
// whether another calculator window is open.
#pragma once

namespace tavrin {

struct Rect {
  int left, top, right, bottom;
};

extern Rect work_area;  // desktop work area; all zero when it could not be read
extern int dpi;         // horizontal screen resolution, 96 until read

// Reads work_area from the display (the whole screen when no work area is published); false without a display.
bool read_work_area();

// Horizontal resolution of the screen in dots per inch, -1 without a display.
int GetScreenDPI();

// True when a top-level window titled exactly `title` exists on the display.
bool window_titled(const char *title);

}  // namespace tavrin
