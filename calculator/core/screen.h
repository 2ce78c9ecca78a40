// What the calculator knows of the screen: the desktop work area and the resolution, read at start-up; the plots
// place their windows with them.
#pragma once

namespace tavrin {

struct Rect {
  int left, top, right, bottom;
};

extern Rect work_area;  // desktop work area; all zero when it could not be read
extern int dpi;         // horizontal screen resolution, 96 until read
// The right edge of the calculator's window on the screen, its frame included; 0 until known. The plots' windows
// start right of it.
extern int calculator_right;

}  // namespace tavrin
