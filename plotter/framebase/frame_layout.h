// The frame's children in its client area: the docked toolbar, the MDI client and the status bar.
#ifndef KORVEX_FRAMEBASE_FRAME_LAYOUT_H
#define KORVEX_FRAMEBASE_FRAME_LAYOUT_H

inline namespace kv_framebase {

// Places the MDI client and the status bar in the frame's client area. With the status bar shown the MDI client
// moves without repainting, unless the frame's size changed (repaint_client): then all of it is drawn again, so no
// part of the new area keeps what was there before.
void kv_LayoutFrameChildren(bool repaint_client = false);

}  // namespace kv_framebase

#endif
