// The message box as a dialog: its buttons, and the window the dialog manager runs.
#pragma once

#include <vector>

#include "winport/msgbox.h"

namespace wp::dialogs {

// The answering buttons of a box, left to right (the Help button of MB_HELP is not one: it does not end the box).
std::vector<int> messageBoxButtons(UINT type);
// The button MB_DEFBUTTONn names; the first one when the box has no such button.
int messageBoxDefault(UINT type);
// Creates the hidden box window, laid out and owned by the top-level window of box.owner; nullptr with the last
// error set on failure. `box` must outlive the window.
HWND createMessageBox(const WINPORT_MESSAGEBOX &box);
// What a box window shows (nullptr for other windows).
const WINPORT_MESSAGEBOX *messageBoxOf(HWND boxWindow);

}  // namespace wp::dialogs
