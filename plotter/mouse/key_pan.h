// Panning the plot with the arrow keys: each press moves the shown range by a fraction of itself.
#ifndef KORVEX_MOUSE_KEY_PAN_H
#define KORVEX_MOUSE_KEY_PAN_H

#include <winport.h>

inline namespace kv_mouse {

// Moves the extents of document n one step for the arrow key (VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN): by g_PanFraction
// of the range (0.5 when it is not above 0), a tenth of that with `fine`. Takes the undo snapshot "Pan" before a
// move, then marks the document zoomed with the moved extents as its fixed ones. True when an extent moved; the
// caller redraws.
bool kv_PanByKey(int n, UINT key, bool fine);

}  // namespace kv_mouse

#endif
