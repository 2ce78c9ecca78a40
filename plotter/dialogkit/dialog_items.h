// Small helpers on a dialog's buttons the option dialogs share.
#ifndef KORVEX_DIALOGKIT_DIALOG_ITEMS_H
#define KORVEX_DIALOGKIT_DIALOG_ITEMS_H

#include <initializer_list>

#include <winport.h>

void kv_EnableItems(HWND dialog, std::initializer_list<int> ids, bool on);
bool kv_Checked(HWND dialog, int id);
void kv_CheckItem(HWND dialog, int id, bool on);

#endif
