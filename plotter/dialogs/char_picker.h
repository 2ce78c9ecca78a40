// The character picker (dialog GREEK): the characters of the Symbol (or Wingdings) face as a grid; the chosen ones
// are gathered in an edit field and returned in g_PickedText.
#ifndef KORVEX_DIALOGS_CHAR_PICKER_H
#define KORVEX_DIALOGS_CHAR_PICKER_H

#include <winport.h>

inline namespace kv_dialogs {

constexpr int kPickedTextId = 144;
constexpr int kCharSelectId = 16;

extern char g_PickedText[256];  // the text of the field after OK, NUL-terminated

// lParam of WM_INITDIALOG: 0 for the Symbol face, non-zero for Wingdings. Ends with the length of g_PickedText
// after OK, 0 after Cancel.
INT_PTR CALLBACK kv_CharPickerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_dialogs

#endif
