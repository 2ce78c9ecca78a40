// What the calculator knows of the screen: the desktop work area and the resolution, read at start-up; the plots
// place their windows with them.
#pragma once

namespace tavrin {

struct Rect {
  int left, top, right, bottom;
};

extern Rect work_area;  // desktop work area; all zero when it could not be read
extern int dpi;         // horizontal screen resolution, 96 until read
// The calculator's window on the screen, its frame included; all zero until known. The plots' windows stand beside
// it.
extern Rect calculator_frame;

}  // namespace tavrin
