// Shared drawing and notification helpers of the standard controls.
#include "dialogs/controls/control.h"

#include <algorithm>
#include <cstring>

#include "winport/icons.h"
#include "winport/styles.h"

namespace wp::controls {

// Gives control procedures their shared steps: font selection, the parent's colours, WM_COMMAND
// reports and the drawing of edges, arrows, icons and text. The drawing helpers build on each
// other: raisedEdge and sunkenEdge nest two frame3d calls, and frame3d and drawArrow paint through
// fillColor, which takes a system colour index, not a COLORREF. Nothing is kept between calls, so
// a caller of selectFont must itself select the returned object back before it gives up the DC.
HGDIOBJ selectFont(HDC dc, HFONT font) {
  return SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
}

int fontHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = selectFont(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

// The parent gets the DC itself and may set text and background colours on it besides returning a
// brush, so read the DC's colours only after this call. The brush stays with whoever supplied it;
// don't delete it.
HBRUSH controlColors(HWND h, HDC dc, UINT msg) {
  HWND parent = GetParent(h);
  HBRUSH brush = nullptr;
  if (parent)
    brush =
        reinterpret_cast<HBRUSH>(SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
  if (!brush)
    brush = reinterpret_cast<HBRUSH>(DefWindowProcA(h, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
  return brush;
}

// Sent, not posted: the parent's handler has finished on return and may have destroyed h, so test
// IsWindow before using it again.
void notifyParent(HWND h, WORD code) {
  if (HWND parent = GetParent(h))
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
}

RECT clientRect(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

void fillColor(HDC dc, const RECT &r, int sysColor) {
  if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, GetSysColorBrush(sysColor));
}

// The top and left strips stop one pixel short, leaving the top right and bottom left corners to
// bottomRight.
void frame3d(HDC dc, const RECT &r, int topLeft, int bottomRight) {
  fillColor(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  fillColor(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  fillColor(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  fillColor(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT raisedEdge(HDC dc, RECT r) {
  frame3d(dc, r, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  frame3d(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, COLOR_3DLIGHT, COLOR_BTNSHADOW);
  return RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

void drawIconIn(HDC dc, HICON icon, const RECT &r, bool centre) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return;
  BITMAP bm{};
  GetObjectA(info.hbmMask, sizeof bm, &bm);
  const int height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;  // a monochrome mask holds both halves
  // GetIconInfo creates both bitmaps for its caller, so each call must delete them or leak GDI
  // objects.
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  const int x = centre ? r.left + (r.right - r.left - bm.bmWidth) / 2 : r.left;
  const int y = centre ? r.top + (r.bottom - r.top - height) / 2 : r.top;
  DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

RECT sunkenEdge(HDC dc, RECT r) {
  frame3d(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  frame3d(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  return RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

void drawArrow(HDC dc, const RECT &r, UINT direction, bool enabled) {
  // A 16 by 16 rectangle gives 16 / 4 + 1 = 5 rows, the longest 2 * 4 + 1 = 9 pixels.
  const int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4 + 1);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const int color = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  // Rows of a triangle, one pixel longer each step away from the tip.
  for (int i = 0; i < size; ++i) {
    RECT line{};
    switch (direction) {
      case VK_UP: line = RECT{cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}; break;
      case VK_DOWN: line = RECT{cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1}; break;
      case VK_LEFT: line = RECT{cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}; break;
      default: line = RECT{cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1}; break;
    }
    fillColor(dc, line, color);
  }
}

void drawText(HDC dc, const char *text, RECT r, UINT format, bool enabled, COLORREF color) {
  const int mode = SetBkMode(dc, TRANSPARENT);
  const int length = static_cast<int>(std::strlen(text));
  if (enabled) {
    SetTextColor(dc, color);
    DrawTextA(dc, text, length, &r, format);
  } else {
    // The highlight copy, one pixel down and right, goes first so the grey text lies over it.
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, text, length, &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, text, length, &r, format);
  }
  SetBkMode(dc, mode);
}

}  // namespace wp::controls
