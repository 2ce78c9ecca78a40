// The "Error Bars" dialog (template ERRORBARS with the page ERRORBARTAB on its tabs "Vertical" and "Horizontal"):
// for each curve and direction which sides are drawn and where the amounts come from; for each curve the colour
// and frequency; for the document the end-cap and pen widths.
#ifndef KORVEX_STYLEDIALOGS_ERROR_BARS_DIALOG_H
#define KORVEX_STYLEDIALOGS_ERROR_BARS_DIALOG_H

#include <winport.h>
#include "documents/plot_document.h"
#include "support/help_contexts.h"

inline namespace kv_styledialogs {

INT_PTR CALLBACK kv_ErrorBarsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_ErrorBarTabDlgProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);

// The page's four values and two sources into the curve and direction of the dialog's copy, and back; showing
// also puts the direction's pictures on the display buttons.
void kv_SaveErrorBarPage(HWND page, PlotDocument &doc, int curve, int direction);
void kv_ShowErrorBarPage(HWND page, PlotDocument &doc, int curve, int direction);

// Places the page in the display area of the tab control.
void kv_CenterPageInTab(HWND page, HWND tab);

// Opens the dialog over the owner for document n; its result (1 after OK).
INT_PTR kv_ErrorBarsCommand(int n, HWND owner);

}  // namespace kv_styledialogs

#endif
