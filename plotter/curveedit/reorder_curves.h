// Putting the curves of a document in a new order: one curve changes places with another, the REORDER
// dialog moves curves up, down, to the top or to the bottom, and a list of curves takes the first places.
#ifndef KORVEX_CURVEEDIT_REORDER_CURVES_H
#define KORVEX_CURVEEDIT_REORDER_CURVES_H

#include <vector>

#include <winport.h>

inline namespace kv_curveedit {

// Curve of document n changes places with the curve delta places away (negative: towards the top), with the undo
// snapshot "Move up" or "Move down"; a curve or delta of 0 opens the REORDER dialog instead. 1 when the order changed
// (the dialog's result for the dialog), 0 otherwise. Needs room for one spare curve after the last.
int kv_ReorderCurves(int n, int curve, int delta);

// Curves list[0], list[1], ... take places 1, 2, ... of document n; numbers outside 1..NumCurves and
// repeated numbers are left out. -1 when there is no room for the spare curve (after a beep), else the number of
// curves left in the list.
int kv_PutCurvesInOrder(int n, const std::vector<int> &list);

// The dialog procedure of REORDER, whose init parameter is the number of the document whose curves it orders; it
// ends with 1 when it moved a curve and 0 after Cancel.
INT_PTR CALLBACK kv_ReorderDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_curveedit

#endif
