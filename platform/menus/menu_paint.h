// Layout and drawing of menu bars and pop-up menus in the system colours and the menu font.
#pragma once

#include "menus/menu.h"

namespace wp::menus {

// Frame of a pop-up window around its items.
inline constexpr int kPopupBorder = 3;

// An item that shows one of the system bitmaps (HBMMENU_ values): a maximised MDI child's icon or buttons.
bool isSystemBitmap(const Item &item);
// The icon a maximised MDI child's system-menu item shows (its data holds the child's window), or null.
HICON childIconOf(const Item &item);
// Lays out a pop-up's items (rectangles in the pop-up window's coordinates) and returns the window's size.
// Owner-drawn items are measured by WM_MEASUREITEM to `owner`.
SIZE layoutPopup(Menu *menu, HWND owner);
// Lays out a bar's items inside `bar` (window coordinates of the window that shows it).
void layoutBar(Menu *menu, const RECT &bar, HWND owner);
// Draws a laid-out pop-up on a DC of its window, with item `hilite` (-1: none) selected.
void paintPopup(Menu *menu, HDC dc, int hilite, HWND owner);
// Draws a laid-out bar; `hilite` as above.
void paintBar(Menu *menu, HDC dc, const RECT &bar, int hilite, HWND owner);

}  // namespace wp::menus
