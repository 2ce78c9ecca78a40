// The "Reference Lines" dialog (templates REFLINE, and REFLINE3 for 3D documents): adds, deletes and edits the
// document's reference lines one at a time; a click in the plot gives the current line its value.
#ifndef KORVEX_STYLEDIALOGS_REFERENCE_LINES_DIALOG_H
#define KORVEX_STYLEDIALOGS_REFERENCE_LINES_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_styledialogs {

INT_PTR CALLBACK kv_RefLinesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens the dialog over the owner for document n (REFLINE3 for 3D documents); one_d: the command of the
// one-dimensional menu, which also has the extents checked again. The dialog's result (1 after OK).
INT_PTR kv_RefLinesCommand(int n, HWND owner, bool one_d);

}  // namespace kv_styledialogs

#endif
