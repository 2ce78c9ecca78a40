#include "support/window_calls.h"

#include "support/frame_state.h"

inline namespace kv_support {

bool kv_WindowExists(HWND window) { return window != nullptr && IsWindow(window); }

void kv_DestroyWindowIfAlive(HWND window) {
  if (kv_WindowExists(window)) DestroyWindow(window);
}

void kv_RedrawStatusField() {
  if (kv_WindowExists(g_StatusWindow)) SendMessageA(g_StatusWindow, WM_USER + 16, 0, 0);
}

void kv_CloseFrame() {
  if (kv_WindowExists(g_FrameWindow)) SendMessageA(g_FrameWindow, WM_CLOSE, 0, 0);
}

}  // namespace kv_support
