// Erasing curves of the active document: the curves behind an erased one move up a place, and the fills, point
// labels, error bars, open-high-low-close groups and Y axes that refer to curves are brought in line.
#ifndef KORVEX_CURVEEDIT_ERASE_CURVES_H
#define KORVEX_CURVEEDIT_ERASE_CURVES_H

#include <winport.h>

inline namespace kv_curveedit {

// Asks over the owner which curves to erase (in command mode takes the document's PickedCurves; a document with one
// curve loses it without asking), takes the undo snapshot "Erase" and erases them.
void kv_EraseCurves(HWND owner);

// Removes curve (1..NumCurves) from document n, which must be the active document.
void kv_EraseOneCurve(int n, int curve);

// After curves of the active document were erased: menus, extents, cached picture, and a document left without
// curves is reset (unmodified, caption "Plot<n>", no notes, no palette); then its window is drawn again.
void kv_RefreshAfterCurveEdit();

}  // namespace kv_curveedit

#endif
