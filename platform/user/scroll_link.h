// What the windowing code asks of the scroll bars, which the controls above it keep: they register these calls
// when they load. Every call may be missing, and then the bars of WS_HSCROLL / WS_VSCROLL windows stay plain.
#pragma once

#include "winport/types.h"

namespace wp::user {

struct ScrollLink {
  // Draws a window's WS_VSCROLL / WS_HSCROLL bars in its frame.
  void (*paintBars)(HWND hwnd) = nullptr;
  // SC_VSCROLL / SC_HSCROLL: follows the mouse pressed on a bar at a screen point, sending WM_VSCROLL / WM_HSCROLL.
  void (*track)(HWND hwnd, bool vertical, POINT screen) = nullptr;
  // A window is being destroyed: the state of its bars goes.
  void (*windowDestroyed)(HWND hwnd) = nullptr;
  // Sets a window's bar (SB_HORZ / SB_VERT) as SetScrollInfo sets range, page and position, and redraws it.
  void (*setBar)(HWND hwnd, int bar, int min, int max, int page, int pos) = nullptr;
};

void setScrollLink(const ScrollLink &link);
const ScrollLink &scrollLink();

}  // namespace wp::user
