// Controls the option dialogs of one-dimensional documents share: line-type and symbol lists, lengths, reals
// and the two backgrounds.
#ifndef KORVEX_ONEDDIALOGS_ONED_CONTROLS_H
#define KORVEX_ONEDDIALOGS_ONED_CONTROLS_H

#include <cstdint>

#include <winport.h>

#include "dialogs/dialog_controls.h"
#include "documents/plot_document.h"
#include "text/dialog_values.h"  // lengths in thousandths of an inch

inline namespace kv_oneddialogs {

// Line types 1..6 ("1 - Solid" first).
void kv_FillLineTypeList(HWND dialog, int id, int32_t line_type);
int32_t kv_ChosenLineType(HWND dialog, int id);
// Symbols "1 - Dot" .. "12 - Star", stored as 257 + item; with_none puts "0 - None" (stored as 0) first.
void kv_FillSymbolList(HWND dialog, int id, int32_t symbol, bool with_none);
int32_t kv_ChosenSymbol(HWND dialog, int id, bool with_none);

// A real with the significant digits (below 1: the default format), and read back.
void kv_SetRealItem(HWND dialog, int id, double value, int digits);
double kv_RealItem(HWND dialog, int id);

// The window and plot background buttons from bkColor and bkPlotColor, and back: the system window colour is
// stored as -1, and a plot background equal to the window's as -1.
void kv_FillBackgrounds(HWND dialog, const PlotDocument &doc, int window_id, int plot_id);
void kv_ReadBackgrounds(HWND dialog, PlotDocument &doc, int window_id, int plot_id);

}  // namespace kv_oneddialogs

#endif
