// The General options dialog (GENOPTIONS): the program-wide preferences that belong to no document. They reach the
// preferences file when the preferences are written; the decimal symbol and date separator also go to the
// international settings key of the registry when they change.
#ifndef KORVEX_MENUCOMMANDS_GENERAL_OPTIONS_DIALOG_H
#define KORVEX_MENUCOMMANDS_GENERAL_OPTIONS_DIALOG_H

#include <winport.h>

inline namespace kv_menucommands {

INT_PTR CALLBACK kv_GenOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The Options > General command: the dialog, then every open document drawn again after OK.
void kv_GeneralOptionsCommand(HWND frame);

}  // namespace kv_menucommands

#endif
