// The option dialogs of the polar and probability scales, and the Scale-specific Options command that opens the
// dialog of the active document's scale type.
#ifndef KORVEX_SCALEDIALOGS_SCALE_DIALOGS_H
#define KORVEX_SCALEDIALOGS_SCALE_DIALOGS_H

#include <winport.h>

INT_PTR CALLBACK kv_PolarOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_ProbabilityDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

#endif
