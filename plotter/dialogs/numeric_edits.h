// Numeric edit fields: typing lets through only what a number needs.
#ifndef KORVEX_DIALOGS_NUMERIC_EDITS_H
#define KORVEX_DIALOGS_NUMERIC_EDITS_H

#include <winport.h>

inline namespace kv_dialogs {

// When the control is an edit control, makes it numeric (kv_NumericEditProc); any other control is left alone.
void kv_SubclassNumericEdits(HWND control);

// Typed characters: digits, "+", "-", ".", backspace, Ctrl+C, Ctrl+V and Ctrl+X pass; "E" or "e" only while the
// text is not empty and holds neither; everything else is swallowed. Pasted text is not filtered.
LRESULT CALLBACK kv_NumericEditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_dialogs

#endif
