/*
 * Maps symbol codes to list rows and back, fills the two symbol lists and paints their rows. Both
 * lists share one code table: the curve list uses its index as the row, while the data-set list is
 * shifted up by one because it has no "None", with the cube in the row this frees. The list text
 * is only the code as digits; painting goes by row number, so rows must stay in the order they
 * were added.
 */
#include "styledialogs/symbol_rows.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "documents/document_table.h"
#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"

inline namespace kv_styledialogs {

// The index is the curve list's row. The last entry only fills the "Other..." row and is never
// matched by a search.
const int32_t kSymbolRowCodes[kSymbolRows] = {0,   1,   2,   3,  4,   26, 27,  5,   14,  15,  16, 17,  18,  19,  20,
                                              21,  261, 6,   22, 23,  24, 25,  262, 7,   263, 8,  264, 9,   265, 28,
                                              284, 10,  266, 11, 267, 12, 268, 13,  269, 32,  33, 34,  288, 511};

// Searches rows 0 to 42 only: code 26 gives row 5, while 29, which is not in the table, gives -1.
int kv_FindSymbolRow(int32_t code) {
  if (code >= kSymbolGlyphBase) return kOtherSymbolRow;
  const auto *row = std::find(std::begin(kSymbolRowCodes), std::begin(kSymbolRowCodes) + kOtherSymbolRow, code);
  return row == std::begin(kSymbolRowCodes) + kOtherSymbolRow ? -1 : static_cast<int>(row - kSymbolRowCodes);
}

int kv_SymbolRowOf(int32_t code) { return std::max(kv_FindSymbolRow(code), 0); }

int kv_FindSetSymbolRow(int32_t code) {
  if (code >= kSymbolGlyphBase) return kOtherSymbolRow;
  if (code == kCubeSymbol) return kCubeSymbolRow;
  const int row = kv_FindSymbolRow(code);
  // Code 26 is row 5 of the curve list and so row 4 here. Code 0 ("None") has no row in this list
  // and gives -1, as an unknown code does.
  return row >= 1 && row <= kCubeSymbolRow ? row - 1 : -1;
}

// Inverse of the row search: row 4 gives entry 5, code 26, and row 41 gives entry 42, code 288.
// The clamp keeps a row outside the list within the table, so -1 gives code 1.
int32_t kv_SetSymbolRowCode(int row) {
  if (row == kOtherSymbolRow) return kSymbolGlyphBase;
  return row == kCubeSymbolRow ? kCubeSymbol : kSymbolRowCodes[std::clamp(row + 1, 1, kCubeSymbolRow)];
}

namespace {

void AddRow(HWND dialog, int list, int32_t code) {
  const std::string text = std::to_string(code);
  SendDlgItemMessageA(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The row's background by its state; the colour its symbol or text is drawn in.
COLORREF Background(const DRAWITEMSTRUCT &item, COLORREF &paper) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  paper = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  HBRUSH background = CreateSolidBrush(paper);
  FillRect(item.hDC, &item.rcItem, background);
  DeleteObject(background);
  return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

// The list's DC is borrowed for the drawing, so its text colour and background mode are put back.
void CentredText(const DRAWITEMSTRUCT &item, COLORREF ink, const char *text) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const COLORREF old_ink = SetTextColor(dc, ink);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_ink);
}

void CentredSymbol(PlotDocument &scratch, const DRAWITEMSTRUCT &item, COLORREF ink, COLORREF paper, int32_t code) {
  HDC dc = item.hDC;
  DrawContext sample(kv_ScreenRequest(dc), scratch);  // the dialog's record; a symbol reads only its scale
  sample.lines.symbolCode = code;
  sample.lines.symbolColour = ink;
  // Leaves 4 pixels free above and below: a row 28 high gives a symbol of 20.
  sample.lines.symbolSize = item.rcItem.bottom - item.rcItem.top - 8;
  sample.lines.symbolBackColour = paper;
  HBRUSH brush = CreateSolidBrush(ink);
  HPEN pen = CreatePen(PS_SOLID, 1, ink);
  HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, pen);
  const POINT centre{(item.rcItem.left + item.rcItem.right) / 2, (item.rcItem.top + item.rcItem.bottom) / 2};
  kv_DrawPlotSymbol(sample, dc, dc, &centre, 1, 0);
  // The old objects go back before the deletes, because a brush or pen must not be deleted while
  // selected into a DC.
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
}

// Copying a monochrome bitmap to a colour DC takes its two colours from the DC's text and
// background colours, so both are set before the BitBlt and restored after it. Without a bitmap
// the row shows just its background.
void CentredCube(const DRAWITEMSTRUCT &item, COLORREF ink, COLORREF paper, HBITMAP cube) {
  constexpr int kCubeSize = 24;
  if (cube == nullptr) return;
  HDC dc = item.hDC, source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, cube);
  const COLORREF old_ink = SetTextColor(dc, ink), old_paper = SetBkColor(dc, paper);
  BitBlt(dc, (item.rcItem.left + item.rcItem.right - kCubeSize) / 2,
         (item.rcItem.top + item.rcItem.bottom - kCubeSize) / 2, kCubeSize, kCubeSize, source, 0, 0, SRCCOPY);
  SetTextColor(dc, old_ink);
  SetBkColor(dc, old_paper);
  // The bitmap belongs to the caller and is released from the memory DC, since it can be selected
  // into only one DC at a time.
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace

void kv_FillSymbolRows(HWND dialog, int list) {
  // Index 0 sets the height of all rows in a list of fixed-height owner-drawn items.
  SendDlgItemMessageA(dialog, list, LB_SETITEMHEIGHT, 0, kSymbolRowHeight);
  for (int32_t code : kSymbolRowCodes) AddRow(dialog, list, code);
}

void kv_FillSetSymbolRows(HWND dialog, int list) {
  SendDlgItemMessageA(dialog, list, LB_SETITEMHEIGHT, 0, kSymbolRowHeight);
  // The "Other..." row gets the table's 511, as in the curve list, instead of the first font
  // symbol's code.
  for (int row = 0; row < kSymbolRows; ++row)
    AddRow(dialog, list, row == kOtherSymbolRow ? kSymbolRowCodes[kOtherSymbolRow] : kv_SetSymbolRowCode(row));
}

void kv_DrawSetSymbolRow(PlotDocument &scratch, const DRAWITEMSTRUCT &item, HBITMAP cube) {
  // An empty list that has the focus sends item -1, which as an unsigned number is far above 44
  // and is skipped here.
  if (item.itemID >= static_cast<UINT>(kSymbolRows)) return;
  COLORREF paper = 0;
  const COLORREF ink = Background(item, paper);
  const int row = static_cast<int>(item.itemID);
  if (row == kOtherSymbolRow)
    CentredText(item, ink, "Other...");
  else if (row == kCubeSymbolRow)
    CentredCube(item, ink, paper, cube);
  else
    CentredSymbol(scratch, item, ink, paper, kv_SetSymbolRowCode(row));
  // DrawFocusRect inverts pixels, so it comes last, over the freshly painted row.
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

void kv_DrawSymbolRow(PlotDocument &scratch, const DRAWITEMSTRUCT &item) {
  if (item.itemID >= static_cast<UINT>(kSymbolRows)) return;
  COLORREF paper = 0;
  const COLORREF ink = Background(item, paper);
  const int row = static_cast<int>(item.itemID);
  // Unlike the data-set list, row 0 is text here, and the other rows index the code table
  // directly.
  if (row == 0 || row == kOtherSymbolRow)
    CentredText(item, ink, row == 0 ? "None" : "Other...");
  else
    CentredSymbol(scratch, item, ink, paper, kSymbolRowCodes[row]);
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace kv_styledialogs
