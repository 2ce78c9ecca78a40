// Menu bars in the frames of windows.
#pragma once

#include "menus/menu.h"

namespace wp::menus {

// The bar rectangle of a window in window coordinates, with the bar's items laid out in it; false when the
// window shows no menu bar.
bool layoutWindowBar(HWND hwnd, RECT &bar);
// Draws the bar of a window again (the item the menu loop highlights included).
void redrawBar(HWND hwnd);
// The system menu of a window if it has one already.
HMENU existingSystemMenu(HWND hwnd);

}  // namespace wp::menus
