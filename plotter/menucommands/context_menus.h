// The right-click menus of a document window: the menu of the element under the pointer, shown at the pointer
// with the frame as owner, so that the chosen item arrives at the frame as a command.
#ifndef KORVEX_MENUCOMMANDS_CONTEXT_MENUS_H
#define KORVEX_MENUCOMMANDS_CONTEXT_MENUS_H

#include <winport.h>

inline namespace kv_menucommands {

// What the last right click (or double-click) was on, for the frame's context commands.
struct ContextTarget {
  int ContextCurve = 0;               // curve whose legend line was hit; 0 none
  int ContextAxis = -1;               // 0 X, 1 Y, 2 second X or Z, 3 second Y; -1 none
  int ContextImage = 0;               // placed picture; 0 none
  int ContextAxisLabel = 0;           // custom axis label; 0 none
  double ContextX = 0, ContextY = 0;  // the limits the Set Limit items offer
};
ContextTarget &kv_ContextTarget();

// WM_RBUTTONDOWN of a document window, the pointer in lParam; true when handled.
bool kv_DocumentRightDown(HWND window, LPARAM lparam);

}  // namespace kv_menucommands

#endif
