// The symbol lists of the style dialogs. The curve list: 44 rows, row 0 "None", rows 1..42 a symbol each, row 43
// "Other..." for any font symbol (codes of 512 and more). The data-set list of 3D views: no "None", rows 0..41 the
// symbols of rows 1..42, row 42 the cube, row 43 "Other...".
#ifndef KORVEX_STYLEDIALOGS_SYMBOL_ROWS_H
#define KORVEX_STYLEDIALOGS_SYMBOL_ROWS_H

#include <cstdint>

#include <winport.h>
#include "documents/plot_document.h"

inline namespace kv_styledialogs {

constexpr int kSymbolRows = 44;
constexpr int kOtherSymbolRow = 43;
constexpr int kSymbolRowHeight = 28;

constexpr int kCubeSymbolRow = 42;
constexpr int32_t kCubeSymbol = 389;

extern const int32_t kSymbolRowCodes[kSymbolRows];

// The row that shows the code: 43 for a font symbol, else the first row of the code; -1 when none has it.
int kv_FindSymbolRow(int32_t code);
// The same, 0 when none has it.
int kv_SymbolRowOf(int32_t code);
// The same in the data-set list.
int kv_FindSetSymbolRow(int32_t code);
// The code a row of the data-set list stands for (row 43: the first font symbol).
int32_t kv_SetSymbolRowCode(int row);

// Fills the list with its rows, 28 pixels high.
void kv_FillSymbolRows(HWND dialog, int list);

// The data-set list's rows, 28 pixels high.
void kv_FillSetSymbolRows(HWND dialog, int list);

// WM_DRAWITEM of the list: the row's symbol centred, or its text.
void kv_DrawSymbolRow(PlotDocument &doc, const DRAWITEMSTRUCT &item);
// WM_DRAWITEM of the data-set list; the cube row shows the 24 x 24 monochrome bitmap, its 0 bits in the row's text
// colour and its 1 bits in the row's background.
void kv_DrawSetSymbolRow(PlotDocument &doc, const DRAWITEMSTRUCT &item, HBITMAP cube);

}  // namespace kv_styledialogs

#endif
