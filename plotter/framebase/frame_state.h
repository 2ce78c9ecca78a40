// The frame window: the frame's own, which no folder below the frame names (they reach it through
// support/frame_link.h).
#ifndef KORVEX_FRAMEBASE_FRAME_STATE_H
#define KORVEX_FRAMEBASE_FRAME_STATE_H

#include <winport.h>

inline namespace kv_framebase {

extern HWND g_FrameWindow;

}  // namespace kv_framebase

#endif
