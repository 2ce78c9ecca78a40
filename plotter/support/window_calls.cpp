/*
 * Guards window calls by checking that the handle still names a live window; closing the frame
 * goes through kv_SendToFrame instead.
 */
#include "support/window_calls.h"

#include "support/status_bar.h"
#include "support/frame_link.h"

inline namespace kv_support {

bool kv_WindowExists(HWND window) { return window != nullptr && IsWindow(window); }

void kv_DestroyWindowIfAlive(HWND window) {
  if (kv_WindowExists(window)) DestroyWindow(window);
}

void kv_RedrawStatusField() {
  if (kv_WindowExists(g_StatusWindow)) SendMessageA(g_StatusWindow, WM_USER + 16, 0, 0);
}

void kv_CloseFrame() { kv_SendToFrame(WM_CLOSE); }

}  // namespace kv_support
