// SYMBOLS: how each curve of an XY document is drawn (line type and width, symbol, its size, frequency, opacity,
// colour cycling and outline colour) and the document's axis and grid lines and symbol switches. Several curves are
// edited at once when selected together or with "apply to all curves". SYMBOLS3: the symbols of the data sets of a
// 3D view, the lines between their points and down to the base. Both edit their run's copy and copy it back as one
// undo step "Symbol/Line styles".
#ifndef KORVEX_STYLEDIALOGS_SYMBOLS_DIALOG_H
#define KORVEX_STYLEDIALOGS_SYMBOLS_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_styledialogs {

// lParam of WM_INITDIALOG: the curve shown first; below 1 the first. Ends at once with 0 without curves.
INT_PTR CALLBACK kv_SymbolsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Opens on data set 1. Ends at once with 0 without data sets.
INT_PTR CALLBACK kv_Symbols3DlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_styledialogs

#endif
