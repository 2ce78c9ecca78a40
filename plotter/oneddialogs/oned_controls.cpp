/*
 * Moves values between a plot document and the controls of a dialog, with a filling function and a
 * reading function for each kind of control. The lists rely on position: the item index plus a
 * fixed offset is the stored number, so the order of the text tables is part of the document
 * format. Reals pass through text, so what is read back has only the digits shown. For the
 * backgrounds, -1 stands for a default that is resolved to a real colour on filling and restored
 * on reading.
 */
#include "oneddialogs/oned_controls.h"

#include <string>

#include "support/number_utils.h"

inline namespace kv_oneddialogs {

namespace {

constexpr const char *kLineTypes[] = {"1 - Solid",    "2 - Long dash",   "3 - Dotted",
                                      "4 - Dash dot", "5 - Medium dash", "6 - Dash dot dot"};
constexpr const char *kSymbols[] = {"1 - Dot",           "2 - Cross",    "3 - Asterisk",  "4 - X",
                                    "5 - Square",        "6 - Diamond",  "7 - Triangle",  "8 - Octagon",
                                    "9 - Inv. Triangle", "10 - Hexagon", "11 - Pentagon", "12 - Star"};
constexpr int32_t kSymbolBase = 256;

void Add(HWND dialog, int id, const char *text) {
  SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

int Chosen(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

void Choose(HWND dialog, int id, int item) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}

COLORREF WindowColour() { return GetSysColor(COLOR_WINDOW); }

}  // namespace

void kv_FillLineTypeList(HWND dialog, int id, int32_t line_type) {
  for (const char *text : kLineTypes) Add(dialog, id, text);
  Choose(dialog, id, line_type - 1);
}

// With nothing selected the list reports -1, so the result is 0, which is outside the types 1 to
// 6.
int32_t kv_ChosenLineType(HWND dialog, int id) { return Chosen(dialog, id) + 1; }

void kv_FillSymbolList(HWND dialog, int id, int32_t symbol, bool with_none) {
  if (with_none) Add(dialog, id, "0 - None");
  for (const char *text : kSymbols) Add(dialog, id, text);
  // The remainder drops the base: 261 gives 5, which is item 5 when "0 - None" comes first and
  // item 4 when it does not. Both are "5 - Square".
  const int shape = symbol % kSymbolBase;
  Choose(dialog, id, with_none ? (symbol == 0 ? 0 : shape) : shape - 1);
}

int32_t kv_ChosenSymbol(HWND dialog, int id, bool with_none) {
  const int item = Chosen(dialog, id);
  // The test for 0 or less covers both "0 - None" and a list with no selection.
  if (with_none) return item <= 0 ? 0 : kSymbolBase + item;
  return kSymbolBase + 1 + item;
}

void kv_SetRealItem(HWND dialog, int id, double value, int digits) {
  char text[64];
  kv_FormatReal(value, digits, text, sizeof text);
  SetDlgItemTextA(dialog, id, text);
}

double kv_RealItem(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return kv_TextToReal(text);
}

void kv_FillBackgrounds(HWND dialog, const PlotDocument &doc, int window_id, int plot_id) {
  // The plot colour falls back on this resolved value, so a plot without its own colour shows the
  // window's.
  const int32_t window = doc.bkColor >= 0 ? doc.bkColor : static_cast<int32_t>(WindowColour());
  kv_SetPicker(dialog, window_id, window);
  kv_SetPicker(dialog, plot_id, doc.bkPlotColor >= 0 ? doc.bkPlotColor : window);
}

void kv_ReadBackgrounds(HWND dialog, PlotDocument &doc, int window_id, int plot_id) {
  const int32_t window = kv_PickerColour(dialog, window_id), plot = kv_PickerColour(dialog, plot_id);
  // Picking the very colour the system uses now is stored as -1, so the document follows later
  // changes of the system colour.
  doc.bkColor = window == static_cast<int32_t>(WindowColour()) ? -1 : window;
  // The comparison uses the picked window colour, not the -1 it may have been stored as. Two red
  // buttons give red for the window and -1 for the plot.
  doc.bkPlotColor = plot == window ? -1 : plot;
}

}  // namespace kv_oneddialogs
