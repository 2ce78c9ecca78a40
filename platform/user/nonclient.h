// Layout of a window's non-client area, in window coordinates.
#pragma once

#include "user/window.h"

namespace wp::user {

struct NonClientLayout {
  int frame = 0;   // frame thickness
  int edge = 0;    // client and static edges inside the frame
  RECT caption{};  // caption bar without its bottom line
  RECT sysMenu{}, minimize{}, maximize{}, close{};
  RECT menuBar{};
  RECT inner{};  // inside frame, caption, menu bar and edges
  RECT vscroll{}, hscroll{}, sizeBox{};
  RECT client{};
};

// The layout of a window of the given style and size.
NonClientLayout nonClientLayout(DWORD style, DWORD exStyle, bool menuBar, SIZE size);
NonClientLayout nonClientLayout(const Window *w);
// Draws frame, caption, caption buttons, edges and scroll bar areas on the window's surface.
void paintNonClient(Window *w, bool active);

}  // namespace wp::user
