// The owner-drawn lines of the curve lists: the line's text through the formatted-text renderer and, for a curve
// of an XY document, a sample of its line and symbol after the text.
#ifndef KORVEX_DIALOGS_CURVE_LIST_LINES_H
#define KORVEX_DIALOGS_CURVE_LIST_LINES_H

#include <winport.h>

inline namespace kv_dialogs {

// WM_DRAWITEM of a curve list (a list box or a drop-down list) of document n: the line's colours by its state
// (disabled, selected, other), its text half a dialog base unit from the left and centred in height, the sample, a
// focus rectangle when focused. n 0 draws the text alone.
void kv_DrawCurveListLine(const DRAWITEMSTRUCT &item, int n);

}  // namespace kv_dialogs

#endif
