#include "support/frame_windows.h"

#include "support/status_bar.h"
#include "support/support_reads.h"

inline namespace kv_support {

namespace {

// Height of a window's outer rectangle, 0 for no window or a hidden one.
int ShownHeight(HWND window) {
  RECT r;
  if (window == nullptr || !IsWindowVisible(window) || !GetWindowRect(window, &r)) return 0;
  return r.bottom - r.top;
}

}  // namespace

HWND g_MdiClient = nullptr;
HWND g_ToolbarWindow = nullptr;
ShowToolbarRoutine g_ShowToolbarRoutine = nullptr;
PlaceToolbarRoutine g_PlaceToolbarRoutine = nullptr;

HWND kv_MdiClient() { return g_MdiClient; }

int kv_FrameBarsHeight() {
  int height = ShownHeight(g_StatusWindow);
  if (g_ToolbarWindow != nullptr && (GetWindowLongA(g_ToolbarWindow, GWL_STYLE) & WS_CHILD))
    height += ShownHeight(g_ToolbarWindow);
  return height;
}

}  // namespace kv_support
