#include "support/frame_windows.h"

inline namespace kv_support {

HWND g_MdiClient = nullptr;
HWND g_ToolbarWindow = nullptr;
ShowToolbarRoutine g_ShowToolbarRoutine = nullptr;
PlaceToolbarRoutine g_PlaceToolbarRoutine = nullptr;

}  // namespace kv_support
