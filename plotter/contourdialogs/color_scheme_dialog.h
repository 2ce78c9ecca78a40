// The CCOLOR dialog: the custom colours of its opener's copy (their number and each colour), colour files, and the
// custom colours as the defaults of new documents. Every change reaches the copy at once; OK adds the
// "Make defaults" writing and ends with 1, Cancel ends with 0.
#ifndef KORVEX_CONTOURDIALOGS_COLOR_SCHEME_DIALOG_H
#define KORVEX_CONTOURDIALOGS_COLOR_SCHEME_DIALOG_H

#include <winport.h>

inline namespace kv_contourdialogs {

INT_PTR CALLBACK kv_ColorSchemeDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_contourdialogs

#endif
