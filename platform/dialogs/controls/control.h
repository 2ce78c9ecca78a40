// What every standard control shares: its data object, the font it draws with, the colours its parent chooses,
// notifications to the parent, and the classic 3D drawing.
#pragma once

#include <map>
#include <memory>

#include "winport/controls.h"
#include "winport/gdi.h"
#include "winport/messages.h"
#include "winport/sysinfo.h"

namespace wp::controls {

struct ControlBase {
  HFONT font = nullptr;  // WM_SETFONT; nullptr: the system font
};

// The data objects of one control class by window. A message handler holds its object through a shared pointer,
// so a window destroyed from inside a notification does not free the object under the handler.
template <typename T>
std::map<HWND, std::shared_ptr<T>> &controlData() {
  static auto *table = new std::map<HWND, std::shared_ptr<T>>;
  return *table;
}

template <typename T>
std::shared_ptr<T> dataOf(HWND h) {
  auto &table = controlData<T>();
  auto it = table.find(h);
  return it == table.end() ? nullptr : it->second;
}

// The window procedure of a control class: makes the data object at WM_NCCREATE, answers WM_SETFONT / WM_GETFONT,
// hands everything else (WM_SETFONT too) to Handler, and drops the object at WM_NCDESTROY.
template <typename T, LRESULT (*Handler)(HWND, T &, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK controlProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<T> d = dataOf<T>(h);
  if (!d && msg == WM_NCCREATE) controlData<T>()[h] = d = std::make_shared<T>();
  if (!d) return DefWindowProcA(h, msg, wParam, lParam);
  switch (msg) {
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    case WM_SETFONT:
      d->font = reinterpret_cast<HFONT>(wParam);
      Handler(h, *d, msg, wParam, lParam);
      if (LOWORD(lParam)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_NCDESTROY: {
      const LRESULT r = Handler(h, *d, msg, wParam, lParam);
      controlData<T>().erase(h);
      return r;
    }
    default: return Handler(h, *d, msg, wParam, lParam);
  }
}

// Answers WM_PAINT: calls `paint(dc)` between BeginPaint and EndPaint.
template <typename Paint>
LRESULT paintControl(HWND h, Paint paint) {
  PAINTSTRUCT ps;
  if (HDC dc = BeginPaint(h, &ps)) paint(dc);
  EndPaint(h, &ps);
  return 0;
}

// Selects the control's font into a DC; returns the previous font.
HGDIOBJ selectFont(HDC dc, HFONT font);
// The height of a font's characters (nullptr: the system font).
int fontHeight(HFONT font);
// Asks the parent for the control's colours (WM_CTLCOLORBTN, ..._STATIC, ..._EDIT, ..._LISTBOX, ..._SCROLLBAR);
// the default colours when the parent leaves them.
HBRUSH controlColors(HWND h, HDC dc, UINT ctlColorMsg);
// WM_COMMAND to the parent with the control's id and a notification code.
void notifyParent(HWND h, WORD code);
// The client rectangle.
RECT clientRect(HWND h);
void fillColor(HDC dc, const RECT &r, int sysColor);
// A one-pixel frame: top and left in one system colour, bottom and right in another.
void frame3d(HDC dc, const RECT &r, int topLeft, int bottomRight);
// Raised (push button face) or sunken (pressed) two-pixel edges; returns the rectangle inside them.
RECT raisedEdge(HDC dc, RECT r);
RECT sunkenEdge(HDC dc, RECT r);
// A small solid triangle pointing left, up, right or down (VK_LEFT ... VK_DOWN), centred in r.
void drawArrow(HDC dc, const RECT &r, UINT direction, bool enabled);
// An icon at its own size, centred in r or at its top left corner.
void drawIconIn(HDC dc, HICON icon, const RECT &r, bool centre);
// Text in a colour, or for a disabled control embossed in highlight and grey.
void drawText(HDC dc, const char *text, RECT r, UINT format, bool enabled, COLORREF color);

}  // namespace wp::controls
