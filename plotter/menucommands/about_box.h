// The About box: the program's picture, its name and version, and a button to the maker's web site.
#ifndef KORVEX_MENUCOMMANDS_ABOUT_BOX_H
#define KORVEX_MENUCOMMANDS_ABOUT_BOX_H

#include <winport.h>

inline namespace kv_menucommands {

// Runs the modal box over the owner; its result (1 when closed, 0 without an owner, -1 when it cannot be shown).
INT_PTR kv_ShowAboutBox(HWND owner);
INT_PTR CALLBACK kv_AboutDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_menucommands

#endif
