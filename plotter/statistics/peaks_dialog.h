// PEAKS: the statistics report in a read-only text, with a check box for each kind of line it may hold. Apply ends
// the dialog with 2 so that the report is built again with the lines chosen and shown in the same place.
#ifndef KORVEX_STATISTICS_PEAKS_DIALOG_H
#define KORVEX_STATISTICS_PEAKS_DIALOG_H

#include <winport.h>

inline namespace kv_statistics {

// The window rectangle Apply keeps for the next opening; all zero: none.
extern RECT g_PeaksDialogRect;

// lParam: the address of a ReadOnlyTextArgs. Ends with 1 (OK), 2 (Apply) or 0 (Cancel, or without an argument).
INT_PTR CALLBACK kv_PeaksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_statistics

#endif
