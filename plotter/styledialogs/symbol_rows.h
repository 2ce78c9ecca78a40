// The symbol list of the bubble dialog: 44 rows, row 0 "None", rows 1..42 a symbol each, row 43 "Other..." for
// any font symbol (codes of 512 and more).
#ifndef KORVEX_STYLEDIALOGS_SYMBOL_ROWS_H
#define KORVEX_STYLEDIALOGS_SYMBOL_ROWS_H

#include <cstdint>

#include <winport.h>

constexpr int kSymbolRows = 44;
constexpr int kOtherSymbolRow = 43;
constexpr int kSymbolRowHeight = 28;

extern const int32_t kSymbolRowCodes[kSymbolRows];

// The row that shows the code: 43 for a font symbol, else the first row of the code; 0 when none has it.
int kv_SymbolRowOf(int32_t code);

// Fills the list with its rows, 28 pixels high.
void kv_FillSymbolRows(HWND dialog, int list);

// WM_DRAWITEM of the list: the row's symbol centred, or its text.
void kv_DrawSymbolRow(const DRAWITEMSTRUCT &item);

#endif
