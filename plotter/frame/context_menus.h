// The right-click menus of a document window: the menu of the element under the pointer, shown at the pointer
// with the frame as owner, so that the chosen item arrives at the frame as a command.
#ifndef KORVEX_FRAME_CONTEXT_MENUS_H
#define KORVEX_FRAME_CONTEXT_MENUS_H

#include <winport.h>

// What the last right click (or double-click) was on, for the frame's context commands.
extern int g_ContextCurve;             // curve whose legend line was hit; 0 none
extern int g_ContextAxis;              // 0 X, 1 Y, 2 second X or Z, 3 second Y; -1 none
extern int g_ContextImage;             // placed picture; 0 none
extern int g_ContextAxisLabel;         // custom axis label; 0 none
extern double g_ContextX, g_ContextY;  // the limits the Set Limit items offer

// WM_RBUTTONDOWN of a document window, the pointer in lParam; true when handled.
bool kv_DocumentRightDown(HWND window, LPARAM lparam);

#endif
