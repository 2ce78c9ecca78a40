// "More Windows...": a modal list of every MDI child; Enter, OK or a double click picks the one selected.
// Headless, a chooser left with no input closes as a cancel; on a display it waits for the person.
#include "menus/window_chooser.h"
#include "user/display_link.h"
#include "winport/base.h"
#include "winport/controls.h"
#include "winport/input.h"
#include "winport/msgbox_codes.h"
#include "winport/styles.h"
#include "winport/sysinfo.h"

namespace wp::dialogs {
namespace {

// Shows a popup with a list and two buttons and runs its own message loop until the user decides.
// chooseWindow keeps a Chooser on its stack and publishes it through g_chooser; chooserProc
// records the choice and the done flag there, and the loop ends on that flag. The result is an
// index into titles, or -1 for a cancel. A static initializer registers the window class and hands
// chooseWindow to the MDI code.
constexpr int kListId = 100;

struct Chooser {
  HWND list = nullptr;
  bool done = false;
  int chosen = -1;
};

// Set only while a chooser's loop runs, which also makes it the guard against opening a second
// one.
Chooser *g_chooser = nullptr;

LRESULT CALLBACK chooserProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_chooser) {
    if (msg == WM_COMMAND) {
      const UINT id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDOK || (id == kListId && code == LBN_DBLCLK)) {
        // With nothing selected this gives LB_ERR, which is -1 and so equals a cancel.
        g_chooser->chosen = static_cast<int>(SendMessageA(g_chooser->list, LB_GETCURSEL, 0, 0));
        g_chooser->done = true;
        return 0;
      }
      if (id == IDCANCEL) {
        g_chooser->done = true;
        return 0;
      }
    }
    if (msg == WM_CLOSE) {
      // Only flags the end; chooseWindow destroys the box after its loop.
      g_chooser->done = true;
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int chooseWindow(HWND frame, const std::vector<std::string> &titles, int selected) {
  if (g_chooser) return -1;
  HWND box = CreateWindowExA(WS_EX_DLGMODALFRAME, "WinportMdiChooser", "Select Window",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 200, 300, 260, frame, nullptr, nullptr, nullptr);
  if (!box) return -1;
  // The list has no LBS_SORT, so its indexes match those of titles, which both selected and the
  // result rely on.
  HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 8, 8,
                              276, 170, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
  CreateWindowExA(0, "button", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 120, 190, 75, 23, box,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);
  CreateWindowExA(0, "button", "Cancel", WS_CHILD | WS_VISIBLE, 205, 190, 75, 23, box,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), nullptr, nullptr);
  for (const std::string &title : titles) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  Chooser chooser;
  chooser.list = list;
  g_chooser = &chooser;
  // True only if this call disabled the frame, so a frame that was already disabled stays so
  // afterwards.
  const bool disabled = IsWindowEnabled(frame) && EnableWindow(frame, FALSE) == FALSE;
  ShowWindow(box, SW_SHOW);
  SetFocus(list);
  MSG msg;
  while (!chooser.done && IsWindow(box)) {
    // Peeking instead of blocking lets the loop notice an empty queue and, with nobody present,
    // give up.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (wp::user::personPresent()) {
        WaitMessage();
        continue;
      }
      winport_log("Window chooser left open with no input: cancelled");
      break;
    }
    if (msg.message == WM_QUIT) {
      // Posted again so that the outer message loop also sees the quit.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Caught before dispatch because keys go to the focused control, not to the box; from here
    // they take the same path as the buttons.
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
      SendMessageA(box, WM_COMMAND, msg.wParam == VK_RETURN ? IDOK : IDCANCEL, 0);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Cleared before the box is destroyed, so late messages go to DefWindowProcA. The frame is
  // enabled again first, so that activation can return to it when the box goes.
  g_chooser = nullptr;
  if (disabled) EnableWindow(frame, TRUE);
  if (IsWindow(box)) DestroyWindow(box);
  return chooser.chosen;
}

// Registered when the library loads, so every MDI frame offers the chooser.
const bool g_registered = [] {
  WNDCLASSA wc{};
  wc.lpfnWndProc = chooserProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  // Must match the class name chooseWindow creates its box with.
  wc.lpszClassName = "WinportMdiChooser";
  menus::mdi::setWindowChooser(chooseWindow);
  return RegisterClassA(&wc) != 0;
}();

}  // namespace
}  // namespace wp::dialogs
