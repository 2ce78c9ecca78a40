// The dialog manager: templates to windows in dialog units, the modal loop, EndDialog, WM_INITDIALOG and focus,
// the item calls, modeless dialogs and the headless answer of dialogs nobody answers.
#include "dialog_fixture.h"

using namespace dlgtest;
using usertest::makeTop;
using usertest::messagesOf;

namespace {

class DialogManager : public DialogTest {};

HINSTANCE self() { return GetModuleHandleA(nullptr); }

TEST_F(DialogManager, ModalDialogDisablesItsOwnerAndReturnsTheEndDialogValue) {
  HWND frame = makeTop("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  bool ownerDisabled = false;
  static std::vector<int> filterCodes;
  filterCodes.clear();
  HHOOK filter = SetWindowsHookExA(
      WH_MSGFILTER,
      [](int code, WPARAM w, LPARAM l) -> LRESULT {
        filterCodes.push_back(code);
        return CallNextHookEx(nullptr, code, w, l);
      },
      nullptr, GetCurrentThreadId());
  onOpen = [&](HWND dlg) {
    ownerDisabled = !IsWindowEnabled(frame);
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), frame);
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_APPLY, BN_CLICKED), 0);
  };
  handler = [](HWND dlg, UINT msg, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_APPLY) {
      EndDialog(dlg, 42);
      return TRUE;
    }
    return std::nullopt;
  };
  EXPECT_EQ(DialogBoxParamA(self(), MAKEINTRESOURCEA(IDD_NAV), frame, recordingProc, 7), 42);
  UnhookWindowsHookEx(filter);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(frame));
  EXPECT_FALSE(filterCodes.empty());
  for (int code : filterCodes) EXPECT_EQ(code, MSGF_DIALOGBOX);
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.front().msg, static_cast<UINT>(WM_SETFONT));
  EXPECT_EQ(events, (std::vector<UINT>{WINPORT_DIALOG_OPENED, WINPORT_DIALOG_CLOSED}));
  for (const Received &r : received) {
    if (r.msg == WM_INITDIALOG) { EXPECT_EQ(r.lParam, 7); }
  }
}

// A modal dialog takes the mouse from a window that held the capture, owned by its owner or by nobody.
TEST_F(DialogManager, AModalDialogTakesTheCaptureFromAnotherWindow) {
  HWND frame = makeTop("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND popup = makeTop("popup", WS_POPUP | WS_VISIBLE, RECT{600, 100, 700, 200});
  static HWND heldAtOpen;
  for (HWND holder : {frame, popup}) {
    SetCapture(holder);
    heldAtOpen = holder;
    onOpen = [](HWND dlg) {
      heldAtOpen = GetCapture();
      EndDialog(dlg, 1);
    };
    EXPECT_EQ(DialogBoxParamA(self(), MAKEINTRESOURCEA(IDD_NAV), frame, recordingProc, 0), 1);
    EXPECT_EQ(heldAtOpen, nullptr);
  }
}

TEST_F(DialogManager, MissingTemplateFailsWithMinusOne) {
  SetLastError(0);
  EXPECT_EQ(DialogBoxParamA(self(), "NOSUCHDIALOG", nullptr, recordingProc, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(CreateDialogParamA(self(), "NOSUCHDIALOG", nullptr, recordingProc, 0), nullptr);
  EXPECT_TRUE(events.empty());
}

// F1 on a control reaches the dialog as WM_HELP naming the control.
TEST_F(DialogManager, F1SendsWmHelpAboutTheFocusedControl) {
  std::vector<HELPINFO> helps;
  handler = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
    if (msg == WM_HELP) helps.push_back(*reinterpret_cast<const HELPINFO *>(lParam));
    return std::nullopt;
  };
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_ALL), nullptr, recordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  ShowWindow(dlg, SW_SHOW);
  HWND edit = GetDlgItem(dlg, IDC_EDIT);
  SetFocus(edit);
  winport_inject_key(VK_F1, TRUE, 0);
  winport_inject_key(VK_F1, FALSE, 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    if (!IsDialogMessageA(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0].iContextType, HELPINFO_WINDOW);
  EXPECT_EQ(helps[0].iCtrlId, IDC_EDIT);
  EXPECT_EQ(helps[0].hItemHandle, edit);
  DestroyWindow(dlg);
}

// A template's MENU becomes the dialog's menu bar, below the caption and above the template-sized client area.
TEST_F(DialogManager, TemplateMenuIsLoadedAsTheMenuBar) {
  HWND plain = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_PLAIN), nullptr, recordingProc, 0);
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_WITHMENU), nullptr, recordingProc, 0);
  ASSERT_TRUE(plain && dlg);
  HMENU menu = GetMenu(dlg);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), static_cast<UINT>(IDC_APPLY));
  RECT a{}, b{}, wa{}, wb{};
  GetClientRect(plain, &a);
  GetClientRect(dlg, &b);
  GetWindowRect(plain, &wa);
  GetWindowRect(dlg, &wb);
  EXPECT_EQ(b.bottom, a.bottom);
  EXPECT_EQ((wb.bottom - wb.top) - (wa.bottom - wa.top), GetSystemMetrics(SM_CYMENU));
  DestroyWindow(dlg);
  EXPECT_FALSE(IsMenu(menu));  // the bar goes with its window
  DestroyWindow(plain);
  SetLastError(0);
  EXPECT_EQ(CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_MISSINGMENU), nullptr, recordingProc, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

// Controls sit where the template puts them, in units of the template font; the dialog's client area is the
// template size.
TEST_F(DialogManager, TemplateRectanglesAreDialogUnitsOfTheFont) {
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  const LONG units = GetDialogBaseUnits();
  EXPECT_GT(LOWORD(units), 0);
  EXPECT_GT(HIWORD(units), 0);
  RECT ok{5, 100, 45, 114};
  ASSERT_TRUE(MapDialogRect(dlg, &ok));
  EXPECT_EQ(rectInParent(GetDlgItem(dlg, IDOK)).left, ok.left);
  EXPECT_EQ(rectInParent(GetDlgItem(dlg, IDOK)).bottom, ok.bottom);
  RECT size{0, 0, 200, 120}, client;
  MapDialogRect(dlg, &size);
  GetClientRect(dlg, &client);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
  // "MS Sans Serif" 8 maps to a smaller face than the system font.
  RECT one{0, 0, 4, 8};
  MapDialogRect(dlg, &one);
  EXPECT_LT(one.right, LOWORD(units));
  EXPECT_NE(SendMessageA(dlg, WM_GETFONT, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessageA(dlg, IDOK, WM_GETFONT, 0, 0), SendMessageA(dlg, WM_GETFONT, 0, 0));
  char cls[32];
  GetClassNameA(dlg, cls, sizeof cls);
  EXPECT_STREQ(cls, "#32770");
  SetLastError(0);
  EXPECT_FALSE(MapDialogRect(GetDlgItem(dlg, IDOK), &one));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  DestroyWindow(dlg);
}

// WM_INITDIALOG returning TRUE gives the first tab stop the focus (an edit gets its text selected); FALSE leaves
// the focus where the procedure put it.
TEST_F(DialogManager, InitDialogFocusRule) {
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_EDIT));
  ASSERT_FALSE(received.empty());
  for (const Received &r : received) {
    if (r.msg == WM_INITDIALOG) { EXPECT_EQ(reinterpret_cast<HWND>(r.wParam), GetDlgItem(dlg, IDC_EDIT)); }
  }
  DestroyWindow(dlg);

  handler = [](HWND d, UINT msg, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (msg != WM_INITDIALOG) return std::nullopt;
    SetFocus(GetDlgItem(d, IDC_CHECK));
    return FALSE;
  };
  dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_CHECK));
  DestroyWindow(dlg);
}

TEST_F(DialogManager, ItemCalls) {
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  SetLastError(0);
  EXPECT_EQ(GetDlgItem(dlg, 9999), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, IDC_EDIT2)), IDC_EDIT2);

  const struct {
    const char *text;
    BOOL isSigned;
    UINT value;
    BOOL ok;
  } ints[] = {
      {"42", TRUE, 42, TRUE},         {"  -17 ", TRUE, static_cast<UINT>(-17), TRUE},
      {"-17", FALSE, 0, FALSE},       {"12x", TRUE, 0, FALSE},
      {"", TRUE, 0, FALSE},           {"4294967295", FALSE, 4294967295u, TRUE},
      {"2147483648", TRUE, 0, FALSE}, {"-2147483648", TRUE, 0x80000000u, TRUE},
  };
  for (const auto &c : ints) {
    SetDlgItemTextA(dlg, IDC_EDIT, c.text);
    BOOL ok = !c.ok;
    EXPECT_EQ(GetDlgItemInt(dlg, IDC_EDIT, &ok, c.isSigned), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  SetDlgItemInt(dlg, IDC_EDIT, static_cast<UINT>(-5), TRUE);
  char text[16];
  EXPECT_EQ(GetDlgItemTextA(dlg, IDC_EDIT, text, sizeof text), 2u);
  EXPECT_STREQ(text, "-5");
  SetDlgItemInt(dlg, IDC_EDIT, static_cast<UINT>(-5), FALSE);
  GetDlgItemTextA(dlg, IDC_EDIT, text, sizeof text);
  EXPECT_STREQ(text, "4294967291");
  EXPECT_EQ(GetDlgItemTextA(dlg, 9999, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");

  EXPECT_TRUE(CheckDlgButton(dlg, IDC_CHECK, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), static_cast<UINT>(BST_CHECKED));
  EXPECT_TRUE(CheckRadioButton(dlg, IDC_RADIO1, IDC_RADIO3, IDC_RADIO2));
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO1), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO2), 1u);
  CheckRadioButton(dlg, IDC_RADIO1, IDC_RADIO3, IDC_RADIO3);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO2), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO3), 1u);
  DestroyWindow(dlg);
}

// A modal dialog nobody answers: its default button, then Cancel, then it ends with IDCANCEL; nothing waits.
TEST_F(DialogManager, HeadlessAnswerOfADialogLeftOpen) {
  expectLeftOpen = true;
  // Presses of OK and Cancel that do not end the dialog.
  handler = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (msg == WM_COMMAND) return TRUE;
    return std::nullopt;
  };
  EXPECT_EQ(DialogBoxParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0), IDCANCEL);
  EXPECT_EQ(commandsFrom(IDOK), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(commandsFrom(IDCANCEL), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(events, (std::vector<UINT>{WINPORT_DIALOG_OPENED, WINPORT_DIALOG_IDLE, WINPORT_DIALOG_IDLE,
                                       WINPORT_DIALOG_IDLE, WINPORT_DIALOG_CLOSED}));
  // Without a hook the default button answers at once.
  winport_set_dialog_hook(nullptr, nullptr);
  handler = nullptr;
  received.clear();
  EXPECT_EQ(DialogBoxParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0), IDOK);
}

// The modal loop keeps serving timers and posted messages of other windows while the dialog is open.
TEST_F(DialogManager, ModalLoopServesTimersAndOtherWindows) {
  HWND frame = makeTop("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  int ticks = 0;
  onOpen = [&](HWND dlg) {
    SetTimer(dlg, 1, 10, nullptr);
    PostMessageA(frame, WM_USER + 5, 0, 0);
  };
  handler = [&](HWND dlg, UINT msg, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (msg == WM_TIMER && ++ticks == 3) {
      KillTimer(dlg, 1);
      EndDialog(dlg, IDOK);
    }
    return std::nullopt;
  };
  onIdle = [&](HWND) { return ticks < 3; };  // the timer is due soon
  EXPECT_EQ(DialogBoxParamA(self(), MAKEINTRESOURCEA(IDD_NAV), frame, recordingProc, 0), IDOK);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(messagesOf(frame, {WM_USER + 5}).size(), 1u);
}

// WM_QUIT ends the modal loop and stays in the queue for the loop outside.
TEST_F(DialogManager, QuitEndsTheLoopAndIsPostedAgain) {
  onOpen = [](HWND) { PostQuitMessage(3); };
  DialogBoxParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

// Close (WM_CLOSE) arrives as IDCANCEL; the default id follows DM_SETDEFID.
TEST_F(DialogManager, CloseIsCancelAndDefaultIdFollowsSetDefId) {
  onOpen = [](HWND dlg) {
    EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SendMessageA(dlg, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dlg, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dlg, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    SendMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
  };
  EXPECT_EQ(DialogBoxParamA(self(), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0), IDCANCEL);
  onOpen = nullptr;
  HWND plain = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_PLAIN), nullptr, recordingProc, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(SendMessageA(plain, DM_GETDEFID, 0, 0), 0);
  DestroyWindow(plain);
}

// A modeless dialog lives until destroyed; the hook sees it open; EndDialog only hides it.
TEST_F(DialogManager, ModelessDialog) {
  HWND frame = makeTop("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND dlg = CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_PLAIN), frame, recordingProc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(events, (std::vector<UINT>{WINPORT_DIALOG_OPENED}));
  EXPECT_TRUE(IsWindowEnabled(frame));
  ShowWindow(dlg, SW_SHOW);
  EXPECT_TRUE(EndDialog(dlg, 5));
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_FALSE(IsWindowVisible(dlg));
  DestroyWindow(dlg);
  SetLastError(0);
  EXPECT_FALSE(EndDialog(dlg, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
