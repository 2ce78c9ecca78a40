// The "Open-High-Low-Close" dialog (template OHLC): joins an Open curve and its High, Low and Close curves into a
// group, with colouring by Close against Open and the candlestick form; every group edited in one opening reaches
// the document on OK.
#ifndef KORVEX_STYLEDIALOGS_OHLC_DIALOG_H
#define KORVEX_STYLEDIALOGS_OHLC_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_styledialogs {

INT_PTR CALLBACK kv_OhlcDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_styledialogs

#endif
