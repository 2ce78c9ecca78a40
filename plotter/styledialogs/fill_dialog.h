// The "Fill Between Curves" dialog (template FILL): the document's fills one at a time, each the area between two
// curves, a curve and a reference value, or a curve and an edge of the plot, in a colour, hatch or pattern.
#ifndef KORVEX_STYLEDIALOGS_FILL_DIALOG_H
#define KORVEX_STYLEDIALOGS_FILL_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_styledialogs {

INT_PTR CALLBACK kv_FillDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens the dialog over the owner for document n; its result (1 after OK, 0 when closed).
INT_PTR kv_FillCommand(int n, HWND owner);

}  // namespace kv_styledialogs

#endif
