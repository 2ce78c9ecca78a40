// The point-label dialog of XY and one-dimensional documents (LABELPOINTS2): the labels of the active document,
// one at a time, on the points the picker chooses, and the document's leader settings.
#ifndef KORVEX_LABELDIALOGS_POINT_LABELS_DIALOG_H
#define KORVEX_LABELDIALOGS_POINT_LABELS_DIALOG_H

#include <winport.h>

constexpr int kPointLabelsHelpContext = 0x4C00;

// The init parameter is the label shown first (0 or less: the first). Ends with 1 after OK (the record replaced
// by the edited copy), 0 otherwise.
INT_PTR CALLBACK kv_PointLabelsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens the point-label dialog of the active document over the owner on the label; 1 when it ended with a positive
// result (the menus then updated), 0 otherwise. Documents of other kinds than XY and one-dimensional have a dialog
// that is not built: logged, 0.
int kv_OpenPointLabelsDialog(HWND owner, int label);

#endif
