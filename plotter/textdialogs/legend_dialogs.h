// The legend dialogs: LEGEND of XY documents, LEGEND1D of one-dimensional documents and LEGEND3 of XYZ data sets,
// and the choice of the legend font. Each edits its run's copy and copies it back on OK as one undo step
// "Legend"; Esc leaves the document as it was.
#ifndef KORVEX_TEXTDIALOGS_LEGEND_DIALOGS_H
#define KORVEX_TEXTDIALOGS_LEGEND_DIALOGS_H

#include <winport.h>
#include "documents/plot_document.h"
#include "support/help_contexts.h"

inline namespace kv_textdialogs {

// lParam of WM_INITDIALOG: the curve to show first (1..NumCurves), else curve 1.
INT_PTR CALLBACK kv_LegendXYDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_Legend1DDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_LegendDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The system font dialog for the legend font (slot 6) and its colour in the copy; 1 when the user
// accepted, 0 otherwise.
int kv_ChooseLegendFont(HWND owner, PlotDocument &doc);

}  // namespace kv_textdialogs

#endif
