// The Titles/Axes dialog (TITLES): the four titles and the axis titles of a document, in the formatted-text
// language, with the text-format button row.
#ifndef KORVEX_TEXTDIALOGS_TITLES_DIALOG_H
#define KORVEX_TEXTDIALOGS_TITLES_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_textdialogs {

// lParam of WM_INITDIALOG: the title or axis-title area 1..15 to focus, or 0. Ends with 1 when the document was
// changed (one undo step "Titles"), 0 when nothing changed.
INT_PTR CALLBACK kv_TitlesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_textdialogs

#endif
