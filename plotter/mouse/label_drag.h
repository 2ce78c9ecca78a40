// Dragging a point label to a new place with the mouse.
#ifndef KORVEX_MOUSE_LABEL_DRAG_H
#define KORVEX_MOUSE_LABEL_DRAG_H

#include <winport.h>

inline namespace kv_mouse {

// Drags the box of point label `label` (counted from 1) of document n from the press at `from`. When it moved:
// the undo snapshot "Move label" (when undo is allowed), the label's position becomes the data point of the box's
// left edge and vertical middle, left-aligned and vertically centred, and the document is redrawn. True when the
// label moved.
bool kv_DragPointLabel(HWND window, int n, int label, POINT from);

}  // namespace kv_mouse

#endif
