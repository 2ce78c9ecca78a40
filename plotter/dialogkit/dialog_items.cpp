/*
 * Enables or disables a list of dialog controls and maps check states to bool, an indeterminate
 * box reading as false.
 */
#include "dialogkit/dialog_items.h"

void kv_EnableItems(HWND dialog, std::initializer_list<int> ids, bool on) {
  for (const int id : ids) EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

bool kv_Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void kv_CheckItem(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
