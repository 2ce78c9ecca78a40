// Moving and copying curves from one document to the end of another, and hiding curves.
#ifndef KORVEX_CURVEEDIT_MOVE_CURVES_H
#define KORVEX_CURVEEDIT_MOVE_CURVES_H

#include <winport.h>

inline namespace kv_curveedit {

// Copies the curves in source's PickedCurves, with their values, settings and point labels, after the last curve
// of destination, growing its arrays as needed; a destination without curves also takes source's axis titles,
// scale, number formats, ticks, plot size and extents. With move non-zero the curves are then erased from source
// (undo snapshot "Move curves"). 1 done; 0 refused after a message, with nothing changed.
int kv_MoveCurves(int source, int destination, int move);

// The dialog procedure of MOVECURVES, whose init parameter is the number of the document whose curves it moves: the
// result of kv_MoveCurves, 0 for Cancel.
INT_PTR CALLBACK kv_MoveCurvesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens HIDECURVES for document n and redraws it when the hidden curves changed.
void kv_OpenHideCurves(int n);

// The dialog procedure of HIDECURVES, whose init parameter is the number of the document whose curves it hides: 1
// when the hidden curves changed, else 0.
INT_PTR CALLBACK kv_HideCurvesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_curveedit

#endif
