// The dialogs of one-dimensional documents: box-and-whisker options and attributes, dot-graph options, group
// summary options and the value extents, ticks and plot size. Each edits its run's copy through the
// option-dialog kit.
#ifndef KORVEX_ONEDDIALOGS_ONED_DIALOGS_H
#define KORVEX_ONEDDIALOGS_ONED_DIALOGS_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_oneddialogs {

// Help contexts the Options menu opens them under.

INT_PTR CALLBACK kv_BoxWhiskerOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Opened by the Attributes button of BOXWHISKER1, on the same scratch copy.
INT_PTR CALLBACK kv_BoxWhiskerAttributesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_DotGraphOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_GroupSummaryOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_Extents1DDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kv_oneddialogs

#endif
