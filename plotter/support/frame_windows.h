// Windows of the frame that command handlers reach besides the frame window itself.
#ifndef KORVEX_SUPPORT_FRAME_WINDOWS_H
#define KORVEX_SUPPORT_FRAME_WINDOWS_H

#include <winport.h>

inline namespace kv_support {

extern HWND g_MdiClient;      // the frame's MDI client; receives WM_MDIACTIVATE for a document window
extern HWND g_ToolbarWindow;  // the toolbar's current window (floating palette or docked bar); 0 none

// Shows (1) or hides (0) the toolbar with large (1) or small (0) buttons; set by the frame.
using ShowToolbarRoutine = void (*)(int shown, int large);
extern ShowToolbarRoutine g_ShowToolbarRoutine;

// The height the frame's bars take from the screen: the status bar and a docked toolbar, each while shown.
int kv_FrameBarsHeight();

// Hides the toolbar and places it again from its settings, shown when they switch it on; set by the frame.
using PlaceToolbarRoutine = void (*)();
extern PlaceToolbarRoutine g_PlaceToolbarRoutine;

}  // namespace kv_support

#endif
