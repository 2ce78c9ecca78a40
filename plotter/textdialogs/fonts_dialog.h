// The Fonts dialog (KORVEXFONT): the eight font slots of a document, each edited through the font
// dialog, all stored on OK as one undo step "Fonts".
#ifndef KORVEX_TEXTDIALOGS_FONTS_DIALOG_H
#define KORVEX_TEXTDIALOGS_FONTS_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_textdialogs {

INT_PTR CALLBACK kv_FontsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_textdialogs

#endif
