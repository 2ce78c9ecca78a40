// The CONTOURLEVELS dialog: the custom contour levels of its opener's copy as a list of numbers, one a line.
// Ends with 1 after OK (the levels replaced and sorted), 0 after Cancel.
#ifndef KORVEX_CONTOURDIALOGS_CONTOUR_LEVELS_DIALOG_H
#define KORVEX_CONTOURDIALOGS_CONTOUR_LEVELS_DIALOG_H

#include <winport.h>

inline namespace kv_contourdialogs {

INT_PTR CALLBACK kv_ContourLevelsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_contourdialogs

#endif
