// Window calls of the document routines, kept in one place.
#ifndef KORVEX_SUPPORT_WINDOW_CALLS_H
#define KORVEX_SUPPORT_WINDOW_CALLS_H

#include <winport.h>

inline namespace kv_support {

bool kv_WindowExists(HWND window);
void kv_DestroyWindowIfAlive(HWND window);
// Asks the frame window to close (WM_CLOSE), which runs the save prompts of the open documents.
void kv_CloseFrame();
// WM_USER+16 to the status window: redraw its second field.
void kv_RedrawStatusField();

}  // namespace kv_support

#endif
