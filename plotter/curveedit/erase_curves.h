// Erasing curves of a document: the curves behind an erased one move up a place, and the fills, point
// labels, error bars, open-high-low-close groups and Y axes that refer to curves are brought in line.
#ifndef KORVEX_CURVEEDIT_ERASE_CURVES_H
#define KORVEX_CURVEEDIT_ERASE_CURVES_H

#include <winport.h>

inline namespace kv_curveedit {

// Asks over the owner which curves of document n to erase (in command mode takes the document's PickedCurves; a
// document with one curve loses it without asking), takes the undo snapshot "Erase" and erases them.
void kv_EraseCurves(int n, HWND owner);

// Removes curve (1..NumCurves) from document n.
void kv_EraseOneCurve(int n, int curve);

// After curves of document n were erased: menus, extents, cached picture, and a document left without curves is
// reset (unmodified, caption "Plot<n>", no notes, no palette); then its window is drawn again.
void kv_RefreshAfterCurveEdit(int n);

}  // namespace kv_curveedit

#endif
