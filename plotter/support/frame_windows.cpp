#include "support/frame_windows.h"

HWND g_MdiClient = nullptr;
HWND g_ToolbarWindow = nullptr;
ShowToolbarRoutine g_ShowToolbarRoutine = nullptr;
PlaceToolbarRoutine g_PlaceToolbarRoutine = nullptr;
