// The colours dialog (COLORXY): red, green and blue numbers and a colour button for the backgrounds, axes, grid,
// minor grid and the 100 curves of a document, ten curve rows at a time, with interpolation, recycling,
// the default colours, Apply and an undo snapshot that Cancel takes back.
#ifndef KORVEX_COLORS_COLORS_DIALOG_H
#define KORVEX_COLORS_COLORS_DIALOG_H

#include <winport.h>

inline namespace kv_colors {

// lParam of WM_INITDIALOG: the document number. Ends with 1 (OK) or 0.
INT_PTR CALLBACK kv_ColorsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_colors

#endif
