// What the windowing code asks of the menus, which sit above it: the menus register these calls when they load.
// Every call may be missing (no menus linked), and then the windowing code goes without.
#pragma once

#include "winport/types.h"

namespace wp::user {

struct MenuLink {
  // Draws the menu bar of a window into `bar` (window coordinates) of a DC on the whole window.
  void (*paintBar)(HWND hwnd, HDC dc, const RECT &bar) = nullptr;
  // WM_SYSCOMMAND SC_KEYMENU and SC_MOUSEMENU: the menu-bar and system-menu loops.
  LRESULT (*menuCommand)(HWND hwnd, WPARAM command, LPARAM lParam) = nullptr;
  // A window is being destroyed: its menu bar and its system menu go with it.
  void (*windowDestroyed)(HWND hwnd, HMENU bar) = nullptr;
  // The menu bar a class names, for top-level windows created without one.
  HMENU (*loadClassMenu)(HINSTANCE instance, LPCSTR name) = nullptr;
};

void setMenuLink(const MenuLink &link);
const MenuLink &menuLink();

}  // namespace wp::user
