/*
 * Paints one line of a curve list in answer to an owner-draw request: background, text, then a
 * sample of the curve's line and symbol. kv_DrawCurveListLine fetches the text and font from the
 * control and the curve number from the item data, and builds one DrawContext that the text and
 * both samples share. The text is rendered twice, since its measured size sets both its vertical
 * position and where the samples start. SampleLine and SampleSymbol put their settings into that
 * context before they draw, and leave the device context with the pen and brush it had.
 */
#include "dialogs/curve_list_lines.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/dash_lines.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/draw_context.h"

inline namespace kv_dialogs {

namespace {

constexpr int kLineStart = 10, kLineEnd = 60, kSymbolAt = 35;  // sample positions after the text

// The dash mask is chosen before the first move, so the pattern in the context is already this
// curve's when the line is drawn. The old pen goes back before DeleteObject because GDI does not
// delete a pen that is still selected.
void SampleLine(DrawContext &sample, HDC dc, const PlotDocument &doc, int c, int x, int y) {
  const COLORREF colour = static_cast<COLORREF>(doc.CurveColor[c]);
  LOGBRUSH brush{BS_SOLID, colour, 0};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE,
                          static_cast<DWORD>(std::max(1, doc.Drawn.LinePixelWidths[c + 3])), &brush, 0, nullptr);
  HGDIOBJ old = SelectObject(dc, pen);
  kv_SelectDashMask(sample, doc.LineType[c]);
  kv_PatternMoveTo(sample, dc, x + kLineStart, y);
  kv_PatternLineTo(sample, dc, x + kLineEnd, y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void SampleSymbol(DrawContext &sample, HDC dc, const PlotDocument &doc, int c, int x, int y, int line_height) {
  const COLORREF colour = static_cast<COLORREF>(doc.CurveColor[c]);
  sample.lines.symbolCode = doc.SymbolType[c];
  sample.lines.symbolColour = colour;
  // The symbol stays clear of the item's edges: an item 16 pixels high gives a symbol size of 14.
  sample.lines.symbolSize = line_height - 2;
  sample.lines.symbolBackColour = GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(colour);
  // The thin black outline needs both the document's OutlineSymbols and a code from kSymbolFilled
  // up to, but not including, kSymbolGlyphBase; other symbols are outlined in the curve's colour
  // and width.
  const bool black = doc.SymbolType[c] >= kSymbolFilled && doc.SymbolType[c] < kSymbolGlyphBase && doc.OutlineSymbols;
  HPEN pen =
      black ? CreatePen(PS_SOLID, 1, 0) : CreatePen(PS_SOLID, std::max(1, doc.Drawn.LinePixelWidths[c + 3]), colour);
  HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, pen);
  const POINT centre{x + kSymbolAt, y};
  kv_DrawPlotSymbol(sample, dc, dc, &centre, 1, 0);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace

void kv_DrawCurveListLine(const DRAWITEMSTRUCT &item, int n) {
  // Windows sends item -1 for an empty list, which has no text or item data to ask for.
  if (item.itemID == static_cast<UINT>(-1)) return;
  HDC dc = item.hDC;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0, selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF text_colour = GetSysColor(disabled   ? COLOR_GRAYTEXT
                                           : selected ? COLOR_HIGHLIGHTTEXT
                                                      : COLOR_WINDOWTEXT);
  HBRUSH background = CreateSolidBrush(GetSysColor(selected && !disabled ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(dc, &item.rcItem, background);
  DeleteObject(background);

  const bool combo = item.CtlType == ODT_COMBOBOX;
  const LRESULT length = SendMessageA(item.hwndItem, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, item.itemID, 0);
  // An error length of -1 becomes 0, and the extra byte holds the NUL; the vector starts zeroed,
  // so a failed fetch draws as empty text.
  std::vector<char> text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1);
  SendMessageA(item.hwndItem, combo ? CB_GETLBTEXT : LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0));
  const int x = item.rcItem.left + LOWORD(GetDialogBaseUnits()) / 2;
  const int saved_mode = SetBkMode(dc, TRANSPARENT);
  PlotDocument *doc = kv_Document(n);
  // Lines and samples are drawn plainly; the text alone reads no document, so without one it is drawn on a blank.
  const auto blank = doc == nullptr ? std::make_unique<PlotDocument>() : nullptr;
  // The blank is declared before the context and so outlives it.
  DrawContext sample(kv_ScreenRequest(dc), doc != nullptr ? *doc : *blank);
  SIZE size{0, 0};
  kv_DrawFormattedText(sample, dc, dc, text.data(), font, text_colour, x, 0, kAlignStart, kAlignTop, size, 0, 0);
  // The size comes from the pass above: an item from 20 to 36 with text 12 high gives (56 - 12) /
  // 2 = 22, two pixels free above and below.
  const int top = (item.rcItem.top + item.rcItem.bottom - size.cy) / 2;
  kv_DrawFormattedText(sample, dc, dc, text.data(), font, text_colour, x, top, kAlignStart, kAlignTop, size, 1, 0);
  SetBkMode(dc, saved_mode);

  const int c = static_cast<int>(item.itemData);
  // The range test must stand before HoldsBubbleValues[c], as the item data may be no curve number
  // of this document.
  if (doc != nullptr && doc->DocumentKind == 0 && c >= 1 && c <= doc->NumCurves && doc->HoldsBubbleValues[c] == 0) {
    const int y = (item.rcItem.top + item.rcItem.bottom) / 2, after = x + size.cx;
    kv_SetDashScale(sample);
    // The line comes before the symbol, so the symbol lies on top of it, centred at 35, midway
    // between 10 and 60.
    if (doc->LineType[c] > 0 && doc->Bubbles[c].Symbol == 0) SampleLine(sample, dc, *doc, c, after, y);
    if (doc->SymbolType[c] >= 1) SampleSymbol(sample, dc, *doc, c, after, y, item.rcItem.bottom - item.rcItem.top);
  }
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &item.rcItem);
}

}  // namespace kv_dialogs
