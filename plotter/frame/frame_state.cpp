/*
 * Holds the frame window's handle, null until it is set.
 */
#include "frame/frame_state.h"

inline namespace kv_frame {

HWND g_FrameWindow = nullptr;

}  // namespace kv_frame
