// Window calls of the document routines, kept in one place: the platform layer's windowing is not in place yet,
// so these act as on a desktop without windows (no window exists; nothing is destroyed or sent).
#ifndef KORVEX_FRAME_WINDOW_CALLS_H
#define KORVEX_FRAME_WINDOW_CALLS_H

#include <winport.h>

bool kv_WindowExists(HWND window);
void kv_DestroyWindowIfAlive(HWND window);
// Asks the frame window to close (WM_CLOSE), which runs the save prompts of the open documents.
void kv_CloseFrame();
// WM_USER+16 to the status window: redraw its second field.
void kv_RedrawStatusField();

#endif
