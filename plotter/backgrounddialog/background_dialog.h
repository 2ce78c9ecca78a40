// BGIMAGE, "Background Image": the document's background picture, its crop rectangle, key colour, opacity and
// layer, and whether the plot follows its proportions.
#ifndef KORVEX_BACKGROUNDDIALOG_BACKGROUND_DIALOG_H
#define KORVEX_BACKGROUNDDIALOG_BACKGROUND_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_backgrounddialog {

INT_PTR CALLBACK kv_BackgroundImageDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_backgrounddialog

#endif
