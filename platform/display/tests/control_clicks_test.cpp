// A person clicking the controls of a dialog on the X display, each inside a group box that lies above it: a radio
// button and a check box take the click, a push button acts on a release inside it only, an edit puts its caret where
// it was clicked and takes the typing there (Ctrl+A selects its text), and an up-down control made after the boxes
// steps its buddy.
#include <X11/keysym.h>

#include <algorithm>
#include <string>

#include "display_fixture.h"
#include "display_tests.h"

namespace displaytest {
namespace {

int g_applied = 0;

INT_PTR CALLBACK controlsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SetDlgItemTextA(dlg, IDC_VALUE, "12345");
    CheckRadioButton(dlg, IDC_RADIO0, IDC_RADIO2, IDC_RADIO0);
    CreateUpDownControl(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 12, 20, dlg,
                        IDC_SPIN, GetModuleHandleA(nullptr), GetDlgItem(dlg, IDC_COUNT), 10, 0, 5);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDC_APPLY && HIWORD(wParam) == BN_CLICKED) ++g_applied;
  return FALSE;
}

class ControlClicksTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    g_applied = 0;
    dlg_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr, controlsProc, 0);
    ASSERT_NE(dlg_, nullptr);
    ShowWindow(dlg_, SW_SHOW);
    settle();
    ASSERT_TRUE(driver_->waitForMapped(false, 1));
  }
  void TearDown() override {
    if (IsWindow(dlg_)) DestroyWindow(dlg_);
    DisplayTest::TearDown();
  }
  // The middle of a control (its left part for a wide one, where its box or text is) on the screen.
  POINT middleOf(int id) const {
    RECT r;
    GetWindowRect(GetDlgItem(dlg_, id), &r);
    return POINT{std::min<LONG>((r.left + r.right) / 2, r.left + 12), (r.top + r.bottom) / 2};
  }
  void click(POINT p) {
    driver_->click(p.x, p.y);
    settle();
  }
  std::string text(int id) const {
    char buffer[64] = "";
    GetDlgItemTextA(dlg_, id, buffer, sizeof buffer);
    return buffer;
  }
  HWND dlg_ = nullptr;
};

TEST_F(ControlClicksTest, RadioButtonsAndCheckBoxesTakeTheClick) {
  click(middleOf(IDC_RADIO2));
  EXPECT_EQ(IsDlgButtonChecked(dlg_, IDC_RADIO2), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg_, IDC_RADIO0), BST_UNCHECKED);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg_, IDC_RADIO2));
  click(middleOf(IDC_FRAMED));
  EXPECT_EQ(IsDlgButtonChecked(dlg_, IDC_FRAMED), BST_CHECKED);
}

TEST_F(ControlClicksTest, AButtonActsOnAReleaseInsideIt) {
  const POINT button = middleOf(IDC_APPLY);
  click(button);
  EXPECT_EQ(g_applied, 1);
  // Pressed, then dragged off before the release: nothing happens.
  driver_->press(button.x, button.y);
  settle();
  driver_->moveTo(button.x, button.y + 60);
  driver_->release();
  settle();
  EXPECT_EQ(g_applied, 1);
}

TEST_F(ControlClicksTest, AnEditTakesTheCaretAtTheClickAndTheTyping) {
  HWND edit = GetDlgItem(dlg_, IDC_VALUE);
  // Between "12" and "345": the text's start in the edit's format rectangle, and the width of "12" in its font.
  RECT format{};
  SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0)));
  SIZE twelve{};
  GetTextExtentPoint32A(dc, "12", 2, &twelve);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  POINT p{format.left + twelve.cx, (format.top + format.bottom) / 2};
  ClientToScreen(edit, &p);
  click(p);
  EXPECT_EQ(GetFocus(), edit);
  driver_->type("9");
  settle();
  EXPECT_EQ(text(IDC_VALUE), "129345");
  const KeyCode control = XKeysymToKeycode(driver_->display(), XK_Control_L);
  driver_->holdKey(control, true);
  driver_->key(XK_a);
  driver_->holdKey(control, false);
  driver_->type("7");
  settle();
  EXPECT_EQ(text(IDC_VALUE), "7");
}

TEST_F(ControlClicksTest, TheUpDownArrowsStepTheirBuddy) {
  RECT spin;
  GetWindowRect(GetDlgItem(dlg_, IDC_SPIN), &spin);
  const int x = (spin.left + spin.right) / 2;
  click(POINT{x, spin.top + 3});
  EXPECT_EQ(text(IDC_COUNT), "6");
  Sleep(GetDoubleClickTime() + 50);  // two clicks, not a double click
  click(POINT{x, spin.bottom - 3});
  EXPECT_EQ(text(IDC_COUNT), "5");
}

}  // namespace
}  // namespace displaytest
