// The "Bar Chart Options" dialog (template BARCHARTOPTIONS): the bar-chart option word, the bar and group widths
// and each curve's fill pattern, with a sample of the current curve's fill.
#ifndef KORVEX_STYLEDIALOGS_BAR_CHART_DIALOG_H
#define KORVEX_STYLEDIALOGS_BAR_CHART_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_styledialogs {

INT_PTR CALLBACK kv_BarChartOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens the dialog over the owner for document n; its result (1 after OK).
INT_PTR kv_BarChartOptionsCommand(int n, HWND owner);

}  // namespace kv_styledialogs

#endif
