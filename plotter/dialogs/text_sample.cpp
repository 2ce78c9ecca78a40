/*
 * Sizes the text with a first call of the formatted-text drawer, then draws it at the place worked
 * out from that size. Everything is painted through the dialog's device context, so the control's
 * rectangle is mapped to dialog coordinates before use.
 */
#include "dialogs/text_sample.h"

#include <algorithm>

#include "drawing/draw_context.h"
#include "drawing/formatted_text.h"

inline namespace kv_dialogs {

void kv_DrawTextSample(PlotDocument &doc, HWND dialog, int controlId) {
  HWND control = GetDlgItem(dialog, controlId);
  if (control == nullptr) return;
  char text[256] = "";
  if (IsWindowEnabled(control)) GetDlgItemTextA(dialog, controlId, text, sizeof text);
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  const int align = (style & SS_CENTER) != 0 ? 6 : (style & SS_RIGHT) != 0 ? 2 : 0;

  HDC dc = GetDC(dialog);
  RECT r;
  GetClientRect(control, &r);
  MapWindowPoints(control, dialog, reinterpret_cast<POINT *>(&r), 2);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  HGDIOBJ oldBrush = SelectObject(dc, face);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // With the null pen Rectangle stops one pixel short on the right and bottom, so both edges are
  // moved out by one.
  Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(face);
  SetBkMode(dc, TRANSPARENT);
  if (text[0] != '\0') {
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    DrawContext context(kv_ScreenRequest(dc), doc);
    SIZE size{0, 0};
    kv_DrawFormattedText(context, dc, dc, text, font, 0, r.left, r.top, align, kAlignTop, size, 0, 0);
    // Text wider than the control keeps its start visible: with edges 10 and 50 and a width of 60,
    // the centre moves from 30 to 40.
    const int x = align == 6   ? std::max<int>((r.left + r.right) / 2, r.left + size.cx / 2)
                  : align == 2 ? std::max<int>(r.right, r.left + size.cx)
                               : r.left;
    kv_DrawFormattedText(context, dc, dc, text, font, 0, x, (r.top + r.bottom - size.cy) / 2, align, kAlignTop, size, 1,
                         0);
    SelectClipRgn(dc, nullptr);
  }
  ReleaseDC(dialog, dc);
}

}  // namespace kv_dialogs
