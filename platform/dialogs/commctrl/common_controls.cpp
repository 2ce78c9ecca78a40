// Initialisation of the common controls. Their classes are registered with the standard ones when the library
// loads, so initialising only checks that what is asked for exists.
#include "winport/base.h"
#include "winport/commctrl.h"
#include "winport/controls.h"

namespace {

// The classes of InitCommonControlsEx this layer provides.
constexpr DWORD kProvided = ICC_UPDOWN_CLASS | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES;

}  // namespace

extern "C" {

void WINAPI InitCommonControls(void) {}

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX *picce) {
  if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX) || (picce->dwICC & ~kProvided)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

HWND WINAPI CreateUpDownControl(DWORD dwStyle, int x, int y, int cx, int cy, HWND hParent, int nID, HINSTANCE hInst,
                                HWND hBuddy, int nUpper, int nLower, int nPos) {
  HWND h = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, dwStyle, x, y, cx, cy, hParent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)), hInst, nullptr);
  if (!h) return nullptr;
  SendMessageA(h, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hBuddy), 0);
  SendMessageA(h, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
  SendMessageA(h, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(nPos), 0));
  return h;
}

}  // extern "C"
