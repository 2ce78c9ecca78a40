// The point-label dialogs: the labels of a document, one at a time, and the document's leader settings.
#ifndef KORVEX_LABELDIALOGS_POINT_LABELS_DIALOG_H
#define KORVEX_LABELDIALOGS_POINT_LABELS_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_labeldialogs {

// What a point-label dialog is opened on: the document, whose labels it edits for its whole run, and the label shown
// first (0 or less: the first).
struct PointLabelsOpening {
  int document;
  int label;
};

// The init parameter is the address of a PointLabelsOpening; without one the dialog ends at once with 0. Ends with 1
// after OK (the record replaced by the edited copy), 0 otherwise.
INT_PTR CALLBACK kv_PointLabelsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The point-label dialog of grid and scattered-points documents (LABELPOINTS3D): labels placed by data X and Y,
// matched to the nearest node when drawn. Other kinds end it at once with 0.
INT_PTR CALLBACK kv_PointLabels3DDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens the point-label dialog of document n over the owner on the label: LABELPOINTS2 for XY and
// one-dimensional documents, LABELPOINTS3D for the others; 1 when it ended with a positive result (the menus then
// updated), 0 otherwise.
int kv_OpenPointLabelsDialog(HWND owner, int n, int label);

}  // namespace kv_labeldialogs

#endif
