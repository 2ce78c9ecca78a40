// What the combo box asks of the list box it shows: the list box class serves both. A combo's list (style
// LBS_COMBOBOX, created with the combo as its creation parameter, as the combo's child or as a popup) draws its
// owner-drawn items for the combo and reports selection to it with WM_COMMAND.
#pragma once

#include "winport/messages.h"

namespace wp::controls {

// A private message of a combo's list: the item under a point in screen coordinates (lParam, answer: index or
// LB_ERR).
constexpr UINT kListItemAtScreen = WM_USER + 0x7F01;

}  // namespace wp::controls
