// Dragging an element's rectangle with the mouse: its outline follows the pointer until the button is released.
#ifndef KORVEX_MOUSE_DRAG_RECT_H
#define KORVEX_MOUSE_DRAG_RECT_H

#include <winport.h>

inline namespace kv_mouse {

// Drags the outline of `rect` (client pixels of the window) from the press at `from` until the left button goes
// up; Escape gives it up. True with `rect` moved when the button went up away from where it went down.
bool kv_TrackDragRect(HWND window, POINT from, RECT &rect);

// The legend position (fractions of the plot, or character steps beyond it) of document n whose legend box now
// has the given rectangle.
void kv_DeviceToLegendPos(int n, const RECT &box);

}  // namespace kv_mouse

#endif
