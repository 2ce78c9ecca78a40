/*
 * Defines the shared frame window handle, null at program start.
 */
#include "framebase/frame_state.h"

inline namespace kv_framebase {

HWND g_FrameWindow = nullptr;

}  // namespace kv_framebase
