// The colour button of the option dialogs (class "KorvexColorPicker"): it shows its colour and drops down a grid of
// 40 colours (class "KorvexColorGrid") with a "More Colors..." row that opens the system colour dialog. A choice
// is told to the dialog as WM_COMMAND with notification 1 and the button's id.
#ifndef KORVEX_DIALOGS_COLOR_PICKER_H
#define KORVEX_DIALOGS_COLOR_PICKER_H

#include <winport.h>

inline namespace kv_dialogs {

constexpr UINT kPickerSetColor = WM_USER + 1;    // wParam the colour; no notification
constexpr UINT kPickerGetColor = WM_USER + 2;    // result the colour
constexpr UINT kPickerMoreColors = WM_USER + 3;  // the system colour dialog
constexpr UINT kPickerDropDown = WM_USER + 4;    // shows the grid
constexpr WORD kPickerChosen = 1;                // the notification code of a choice

constexpr int kColorPickerBytes = 24;
constexpr int kColorGridBytes = 28;
constexpr int kGridRows = 5, kGridColumns = 8;
constexpr int kGridCell = 18, kGridMargin = 12;  // a cell and the gap around the cells, in pixels

// The grid's colours, row by row.
extern const COLORREF kColorGridTable[kGridRows][kGridColumns];

LRESULT CALLBACK kv_ColorPickerWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK kv_ColorGridWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Shows the button's grid below it. 0 when it has none.
int kv_ShowColorGrid(HWND button);

}  // namespace kv_dialogs

#endif
