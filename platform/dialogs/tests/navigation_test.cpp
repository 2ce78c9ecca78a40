// Keyboard navigation of a dialog through IsDialogMessageA: tab order, groups, mnemonics, Enter and Escape.
#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

class DialogNavigation : public DialogTest {
 protected:
  HWND open() {
    HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
    ShowWindow(dlg, SW_SHOW);
    pump(dlg);
    return dlg;
  }
  static void pump(HWND dlg) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageA(dlg, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
  }
  // Presses a key, with the modifiers held around it.
  static void press(HWND dlg, UINT vk, const std::vector<UINT> &modifiers = {}) {
    for (UINT m : modifiers) winport_inject_key(m, TRUE, 0);
    winport_inject_key(vk, TRUE, 0);
    winport_inject_key(vk, FALSE, 0);
    for (UINT m : modifiers) winport_inject_key(m, FALSE, 0);
    pump(dlg);
  }
};

TEST_F(DialogNavigation, KeysMoveTheFocus) {
  const struct {
    int from;
    UINT key;
    std::vector<UINT> modifiers;
    int to;
  } cases[] = {
      {IDC_EDIT, VK_TAB, {}, IDC_RADIO1},
      {IDC_RADIO1, VK_TAB, {VK_SHIFT}, IDC_EDIT},
      {IDC_RADIO1, VK_TAB, {}, IDC_CHECK},
      {IDC_CHECK, VK_TAB, {}, IDC_EDIT2},        // the label is no tab stop
      {IDC_EDIT2, VK_TAB, {}, IDOK},             // Apply is disabled
      {IDCANCEL, VK_TAB, {}, IDC_EDIT},          // wraps
      {IDC_EDIT, VK_TAB, {VK_SHIFT}, IDCANCEL},  // wraps back
      {IDC_RADIO1, VK_DOWN, {}, IDC_RADIO2},     // arrows stay in the group
      {IDC_RADIO1, VK_UP, {}, IDC_RADIO3},
      {IDC_RADIO3, VK_RIGHT, {}, IDC_RADIO1},
      {IDC_EDIT, 'N', {VK_MENU}, IDC_EDIT2},  // a label's mnemonic reaches the control after it
      {IDC_EDIT, 'H', {VK_MENU}, IDC_RADIO3},
      {IDC_RADIO1, 'T', {}, IDC_RADIO2},     // on a button, a plain letter is a mnemonic
      {IDC_EDIT, 'A', {VK_MENU}, IDC_EDIT},  // a disabled control's mnemonic does nothing
      {IDC_EDIT, 'T', {}, IDC_EDIT},         // in an edit, a letter is text
  };
  HWND dlg = open();
  ASSERT_NE(dlg, nullptr);
  for (const auto &c : cases) {
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, c.from)), TRUE);
    ASSERT_EQ(GetFocus(), GetDlgItem(dlg, c.from));
    press(dlg, c.key, c.modifiers);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.to) << "from " << c.from << " key " << c.key;
  }
  DestroyWindow(dlg);
}

TEST_F(DialogNavigation, ArrowsCheckAutoRadioButtonsAndMnemonicsPressButtons) {
  HWND dlg = open();
  SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDC_RADIO1)), TRUE);
  press(dlg, VK_DOWN);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO2), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO1), 0u);
  EXPECT_EQ(commandsFrom(IDC_RADIO2), (std::vector<WORD>{BN_CLICKED}));
  press(dlg, 'C', {VK_MENU});
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), 1u);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_CHECK));
  press(dlg, VK_SPACE);
  EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), 0u);
  DestroyWindow(dlg);
}

TEST_F(DialogNavigation, EnterPressesTheDefaultButtonAndEscapeCancels) {
  const struct {
    int focus;
    UINT key;
    int command;
  } cases[] = {
      {IDC_EDIT, VK_RETURN, IDOK},
      {IDCANCEL, VK_RETURN, IDCANCEL},  // a focused push button is the default meanwhile
      {IDC_CHECK, VK_RETURN, IDOK},
      {IDC_EDIT, VK_ESCAPE, IDCANCEL},
  };
  for (const auto &c : cases) {
    HWND dlg = open();
    received.clear();
    SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, c.focus)), TRUE);
    press(dlg, c.key);
    EXPECT_EQ(commandsFrom(c.command), (std::vector<WORD>{BN_CLICKED})) << c.focus << " " << c.key;
    EXPECT_EQ(commandsFrom(c.command == IDOK ? IDCANCEL : IDOK), std::vector<WORD>{}) << c.focus << " " << c.key;
    DestroyWindow(dlg);
  }
}

// A focused push button looks like the default one; when the focus leaves, the default button does again.
TEST_F(DialogNavigation, DefaultButtonLookFollowsTheFocus) {
  HWND dlg = open();
  auto type = [&](int id) { return GetWindowLongA(GetDlgItem(dlg, id), GWL_STYLE) & BS_TYPEMASK; };
  SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDCANCEL)), TRUE);
  EXPECT_EQ(type(IDCANCEL), BS_DEFPUSHBUTTON);
  EXPECT_EQ(type(IDOK), BS_PUSHBUTTON);
  SendMessageA(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDC_EDIT)), TRUE);
  EXPECT_EQ(type(IDCANCEL), BS_PUSHBUTTON);
  EXPECT_EQ(type(IDOK), BS_DEFPUSHBUTTON);
  DestroyWindow(dlg);
}

TEST_F(DialogNavigation, TabAndGroupOrderCalls) {
  HWND dlg = open();
  HWND edit = GetDlgItem(dlg, IDC_EDIT);
  EXPECT_EQ(GetNextDlgTabItem(dlg, nullptr, FALSE), edit);
  EXPECT_EQ(GetNextDlgTabItem(dlg, nullptr, TRUE), GetDlgItem(dlg, IDCANCEL));
  EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, IDC_RADIO3), FALSE), GetDlgItem(dlg, IDC_RADIO1));
  EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, IDC_RADIO2), TRUE), GetDlgItem(dlg, IDC_RADIO1));
  ShowWindow(GetDlgItem(dlg, IDC_RADIO2), SW_HIDE);
  EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, IDC_RADIO1), FALSE), GetDlgItem(dlg, IDC_RADIO3));
  SetLastError(0);
  EXPECT_EQ(GetNextDlgTabItem(dlg, dlg, FALSE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  DestroyWindow(dlg);
}

}  // namespace
