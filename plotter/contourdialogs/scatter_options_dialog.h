// The SCATTER dialog: view, scale factors, colour basis and scheme, colour levels and key, axes, line widths and
// backgrounds of an XYZ or XYZV data-set document, edited on the run's copy with OK, Apply and Cancel.
#ifndef KORVEX_CONTOURDIALOGS_SCATTER_OPTIONS_DIALOG_H
#define KORVEX_CONTOURDIALOGS_SCATTER_OPTIONS_DIALOG_H

#include <winport.h>

inline namespace kv_contourdialogs {

INT_PTR CALLBACK kv_ScatterOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_contourdialogs

#endif
