// The window class of pop-up menus: it never takes activation and paints the menu the loop shows in it.
#include "menus/menu_paint.h"
#include "menus/menu_track.h"
#include "winport/input.h"

namespace wp::menus {
namespace {

LRESULT CALLBACK popupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HMENU menu = nullptr;
      int hilite = -1;
      HWND owner = nullptr;
      if (dc && popupState(hwnd, menu, hilite, owner))
        if (Menu *m = findMenu(menu)) paintPopup(m, dc, hilite, owner);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void registerPopupClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = popupProc;
    wc.lpszClassName = WINPORT_MENU_CLASS;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace wp::menus
