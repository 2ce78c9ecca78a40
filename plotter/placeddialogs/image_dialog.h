// The Insert Image dialog (IMAGE): the four pictures placed on a document's plot.
#ifndef KORVEX_PLACEDDIALOGS_IMAGE_DIALOG_H
#define KORVEX_PLACEDDIALOGS_IMAGE_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_placeddialogs {

// Help context of the dialog's Help button.

// The dialog procedure; the parameter is the picture number shown first (1..4, anything else 1).
INT_PTR CALLBACK kv_ImageDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_placeddialogs

#endif
