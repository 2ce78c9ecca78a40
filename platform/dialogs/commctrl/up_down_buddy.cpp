// The buddy of an up-down control with UDS_ARROWKEYS: Up and Down go to the control, which steps; the buddy then
// asks for arrow keys through WM_GETDLGCODE so a dialog leaves them to it.
#include "dialogs/commctrl/up_down_buddy.h"

#include <map>

#include "winport/dialogs.h"
#include "winport/input.h"
#include "winport/styles.h"

namespace wp::controls {
namespace {

struct Taken {
  WNDPROC previous;
  HWND upDown;
};

std::map<HWND, Taken> &taken() {
  static auto *table = new std::map<HWND, Taken>;
  return *table;
}

LRESULT CALLBACK buddyProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = taken().find(h);
  if (it == taken().end()) return DefWindowProcA(h, msg, wParam, lParam);
  const Taken t = it->second;
  switch (msg) {
    case WM_GETDLGCODE: return CallWindowProcA(t.previous, h, msg, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (wParam == VK_UP || wParam == VK_DOWN) return SendMessageA(t.upDown, msg, wParam, lParam);
      break;
    case WM_NCDESTROY: forgetBuddy(h); break;
    default: break;
  }
  return CallWindowProcA(t.previous, h, msg, wParam, lParam);
}

}  // namespace

void takeBuddyArrows(HWND buddy, HWND upDown) {
  if (taken().count(buddy)) return;
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(buddy, GWLP_WNDPROC));
  taken()[buddy] = Taken{previous, upDown};
  SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buddyProc));
}

void forgetBuddy(HWND buddy) {
  auto it = taken().find(buddy);
  if (it == taken().end()) return;
  if (IsWindow(buddy)) SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
  taken().erase(it);
}

}  // namespace wp::controls
