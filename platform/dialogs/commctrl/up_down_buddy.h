// The buddy of an up-down control with UDS_ARROWKEYS: its window procedure is wrapped so that its Up and Down keys
// step the control.
#pragma once

#include "winport/user.h"

namespace wp::controls {

void takeBuddyArrows(HWND buddy, HWND upDown);
// Gives the buddy its own procedure back (nothing when it was not taken).
void forgetBuddy(HWND buddy);

}  // namespace wp::controls
