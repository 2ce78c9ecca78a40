// The interactive zoom: a rubber band dragged over the plot in a private message loop.
#ifndef KORVEX_MENUCOMMANDS_ZOOM_MODE_H
#define KORVEX_MENUCOMMANDS_ZOOM_MODE_H

#include <winport.h>

inline namespace kv_menucommands {

// Runs the zoom on the document window: startMode 0 waits for the left button to go down, 1 starts the band at
// kv_Mouse().ZoomStartPoint. 1 when the extents changed, 0 when nothing changed (Escape, another window in front, a
// band under 3 pixels).
int kv_ZoomMode(HWND window, int startMode);

}  // namespace kv_menucommands

#endif
