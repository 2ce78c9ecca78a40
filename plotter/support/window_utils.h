// Small window, dialog and file helpers shared by the dialogs and the drawing.
#ifndef KORVEX_SUPPORT_WINDOW_UTILS_H
#define KORVEX_SUPPORT_WINDOW_UTILS_H

#include <cstdint>

#include <winport.h>

#include "support/help.h"

inline namespace kv_support {

// Fills the rectangle (the pixels FillRect covers) without outline: with the system window colour on the display
// (output kind kOutputDisplay), white on any other kind of device.
void kv_ClearRect(HDC dc, const RECT &rect, int32_t output_kind);

// Enables (non-zero) or disables (0) the dialog's control.
void kv_EnableDlgItem(HWND dialog, int id, int enable);

// Marks the dialog's edit control modified, gives it the focus and selects its whole text.
void kv_SelectEditText(HWND dialog, int id);

// Gives the window the question-mark button of What's-This help (WS_EX_CONTEXTHELP).
void kv_AddContextHelpStyle(HWND window);

// Sets all 50 pairs of g_HelpIdTable to 0.
void kv_ClearHelpIdTable();

// 1 when the file can be opened for reading with read sharing, else 0.
int kv_FileExists(const char *name);

// Enables or disables the window; a window that loses its enabling while it has the focus first hands the focus
// to the frame window.
void kv_EnableControl(HWND window, int enable);

// The next message of a private loop (a drag, a band, a marking) for the window (null: every window of the thread):
// false when the loop must end. A WM_QUIT taken here is posted again, so that the program's own loop ends as well.
bool kv_NextTrackingMessage(MSG &msg, HWND window = nullptr);

// Centres the window over its parent's client area, kept on the screen; 0 when it has no parent.
int kv_CenterWindowOnParent(HWND window);
// Moves the window, size and order unchanged, into a corner of the MDI client.
BOOL kv_MoveToClientTopLeft(HWND window);
BOOL kv_MoveToClientBottomLeft(HWND window);
BOOL kv_MoveToClientTopRight(HWND window);
BOOL kv_MoveToClientBottomRight(HWND window);

}  // namespace kv_support

#endif
