// The CONTOUR dialog: style, 3D view, levels, lines, labels, bars, scale factors, what is drawn, colours and line
// widths of a contour document, edited on the run's copy with OK, Apply and Cancel.
#ifndef KORVEX_CONTOURDIALOGS_CONTOUR_OPTIONS_DIALOG_H
#define KORVEX_CONTOURDIALOGS_CONTOUR_OPTIONS_DIALOG_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_contourdialogs {

INT_PTR CALLBACK kv_ContourOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Greys the controls that do not apply to the scratch copy's style, view and custom levels.
void kv_EnableContourControls(HWND dialog, PlotDocument &doc);

}  // namespace kv_contourdialogs

#endif
