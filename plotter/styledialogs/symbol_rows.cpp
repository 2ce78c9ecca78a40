#include "styledialogs/symbol_rows.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"

const int32_t kSymbolRowCodes[kSymbolRows] = {0,   1,   2,   3,  4,   26, 27,  5,   14,  15,  16, 17,  18,  19,  20,
                                              21,  261, 6,   22, 23,  24, 25,  262, 7,   263, 8,  264, 9,   265, 28,
                                              284, 10,  266, 11, 267, 12, 268, 13,  269, 32,  33, 34,  288, 511};

int kv_SymbolRowOf(int32_t code) {
  if (code >= kSymbolGlyphBase) return kOtherSymbolRow;
  const auto *row = std::find(std::begin(kSymbolRowCodes), std::begin(kSymbolRowCodes) + kOtherSymbolRow, code);
  return row == std::begin(kSymbolRowCodes) + kOtherSymbolRow ? 0 : static_cast<int>(row - kSymbolRowCodes);
}

void kv_FillSymbolRows(HWND dialog, int list) {
  SendDlgItemMessageA(dialog, list, LB_SETITEMHEIGHT, 0, kSymbolRowHeight);
  for (int32_t code : kSymbolRowCodes) {
    const std::string text = std::to_string(code);
    SendDlgItemMessageA(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void kv_DrawSymbolRow(const DRAWITEMSTRUCT &item) {
  if (item.itemID >= static_cast<UINT>(kSymbolRows)) return;
  HDC dc = item.hDC;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  const COLORREF paper = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  HBRUSH background = CreateSolidBrush(paper);
  FillRect(dc, &item.rcItem, background);
  DeleteObject(background);
  const int row = static_cast<int>(item.itemID);
  if (row == 0 || row == kOtherSymbolRow) {
    RECT r = item.rcItem;
    const COLORREF old_ink = SetTextColor(dc, ink);
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, row == 0 ? "None" : "Other...", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(dc, old_mode);
    SetTextColor(dc, old_ink);
  } else {
    g_SymbolCode = kSymbolRowCodes[row];
    g_SymbolColor = ink;
    g_SymbolSize = item.rcItem.bottom - item.rcItem.top - 8;
    g_SymbolBackColor = paper;
    HBRUSH brush = CreateSolidBrush(ink);
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, pen);
    const POINT centre{(item.rcItem.left + item.rcItem.right) / 2, (item.rcItem.top + item.rcItem.bottom) / 2};
    kv_DrawPlotSymbol(dc, dc, &centre, 1, 0);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
    DeleteObject(pen);
  }
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &item.rcItem);
}
