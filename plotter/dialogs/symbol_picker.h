// The symbol picker (dialog SYMBOLFONTS): the characters of the three Wingdings faces as a grid, returning the
// glyph's SymbolCode 512 + 256 * face + character.
#ifndef KORVEX_DIALOGS_SYMBOL_PICKER_H
#define KORVEX_DIALOGS_SYMBOL_PICKER_H

#include <winport.h>

inline namespace kv_dialogs {

constexpr int kSymbolFaceListId = 130;
constexpr int kSymbolCodeLineId = 97;
constexpr int kFirstGlyphSymbol = 512;  // SymbolCode of character 0 of face 0

// lParam of WM_INITDIALOG: the current SymbolCode (below 512: no glyph). Ends with the chosen code, 0 on Cancel.
INT_PTR CALLBACK kv_SymbolPickerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_dialogs

#endif
