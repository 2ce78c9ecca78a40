// COMBOBOX: the state of a combo box and the calls its two files share. combo_box.cpp answers the CB_ messages,
// lays out and paints the selection field; combo_drop.cpp drops and closes the list and serves mouse and keys.
#pragma once

#include "dialogs/controls/control.h"

namespace wp::controls {

struct Combo : ControlBase {
  HWND list = nullptr;     // the list: a child under the field (CBS_SIMPLE) or a popup the combo owns
  HWND edit = nullptr;     // the edit of CBS_SIMPLE and CBS_DROPDOWN
  int fieldHeight = 0;     // the selection field, window height of a dropping combo
  int droppedHeight = 0;   // the window height with the list dropped (from the template)
  int committed = CB_ERR;  // the selection the parent was last told about
  bool dropped = false;
  bool pressed = false;      // the drop button is held
  bool focused = false;      // the combo or its edit has the focus
  bool settingText = false;  // the combo itself writes its edit: no CBN_EDITCHANGE / CBN_EDITUPDATE
};

DWORD comboType(HWND h);  // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST
// The drop button in client coordinates (empty for CBS_SIMPLE) and the field's text area.
RECT comboButton(HWND h, const Combo &c);
RECT comboTextArea(HWND h, const Combo &c);
// The field shows the list's selection: the edit gets its text, a drop-down list repaints.
void showSelection(HWND h, Combo &c);
// The focus came to the combo or its edit, or left them for `to`: CBN_SETFOCUS / CBN_KILLFOCUS once for both.
void comboFocusChanged(HWND h, Combo &c, bool gained, HWND to);

// Drops the list (CBN_DROPDOWN first) and closes it: `accept` keeps the list's selection (CBN_SELENDOK, then
// CBN_CLOSEUP and CBN_SELCHANGE when it changed), else the committed one comes back (CBN_SELENDCANCEL, CBN_CLOSEUP).
void dropDown(HWND h, Combo &c);
void closeUp(HWND h, Combo &c, bool accept);
// Selects an item as the keyboard does: the field follows at once and the parent gets CBN_SELCHANGE.
void selectByKey(HWND h, Combo &c, int index);
// Mouse, keys and the focus of the combo; false when the message is not theirs.
bool comboInput(HWND h, Combo &c, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result);
// The window procedure the combo puts on its edit: arrows, F4, Enter and Escape go to the combo.
LRESULT CALLBACK comboEditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace wp::controls
