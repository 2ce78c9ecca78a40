#include "drawing/text_placement.h"

#include <algorithm>
#include <cmath>

#include "drawing/draw_context.h"
#include "drawing/formatted_text.h"

inline namespace kv_drawing {

void kv_AlignTextRect(const POINT &anchor, const SIZE &size, int flags, int mode, RECT &rect) {
  const int horizontal = flags & 6;
  const bool bottom = (flags & 8) != 0;
  if (mode == 2) {
    const LONG w = size.cx, h = size.cy;
    rect.top = horizontal == 6 ? anchor.y - w / 2 : horizontal == 2 ? anchor.y : anchor.y - w;
    rect.left = bottom ? anchor.x - h : anchor.x;
    rect.right = rect.left + h;
    rect.bottom = rect.top + w;
    return;
  }
  LONG w = size.cx, h = size.cy;
  if (mode == 1) w = h = std::lround(static_cast<float>(size.cx + size.cy) * 0.707f);
  rect.left = horizontal == 6 ? anchor.x - w / 2 : horizontal == 2 ? anchor.x - w : anchor.x;
  rect.top = bottom ? anchor.y - h : anchor.y;
  rect.right = rect.left + w;
  rect.bottom = rect.top + h;
  if (mode == 1) {
    const LONG s = std::lround(static_cast<float>(size.cy) * 0.707f);
    const LONG dx = horizontal != 0 ? s : 0, dy = horizontal != 0 ? 0 : -s;
    rect.left += dx, rect.right += dx, rect.top += dy, rect.bottom += dy;
  }
}

void kv_BoundingRectOfPoints(int count, const POINT *points, RECT &rect) {
  rect = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    rect.left = std::min(rect.left, points[i].x);
    rect.top = std::min(rect.top, points[i].y);
    rect.right = std::max(rect.right, points[i].x);
    rect.bottom = std::max(rect.bottom, points[i].y);
  }
}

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
    const int x = align == 6   ? std::max<int>((r.left + r.right) / 2, r.left + size.cx / 2)
                  : align == 2 ? std::max<int>(r.right, r.left + size.cx)
                               : r.left;
    kv_DrawFormattedText(context, dc, dc, text, font, 0, x, (r.top + r.bottom - size.cy) / 2, align, kAlignTop, size, 1,
                         0);
    SelectClipRgn(dc, nullptr);
  }
  ReleaseDC(dialog, dc);
}

}  // namespace kv_drawing
