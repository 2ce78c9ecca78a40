// XLABEL: the custom axis labels of a document, ten at a time over the 100 records: each a value along
// an axis, a formatted text, the axis and its distance from the axis. OK stores the rows, packs the labels in use
// to the front and copies the record back as one undo step "X Labels".
#ifndef KORVEX_TEXTDIALOGS_AXIS_LABELS_DIALOG_H
#define KORVEX_TEXTDIALOGS_AXIS_LABELS_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_textdialogs {

// lParam of WM_INITDIALOG: the label (1..100) to show with its value selected, or 0. Ends at once with 0 on a
// one-dimensional document.
INT_PTR CALLBACK kv_AxisLabelsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_textdialogs

#endif
