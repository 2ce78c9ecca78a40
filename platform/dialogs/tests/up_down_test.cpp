// The up-down control: range, position and buddy integer, what the parent is told in order, acceleration of a
// held button, alignment with its buddy, the buddy's arrow keys, and common control initialisation.
#include <string>

#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

class UpDown : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    handler = [this](HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<INT_PTR> {
      if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR *>(lParam)->code == UDN_DELTAPOS) {
        const auto *nm = reinterpret_cast<const NMUPDOWN *>(lParam);
        deltas.push_back(nm->iDelta);
        log.push_back("delta " + std::to_string(nm->iPos) + " " + std::to_string(nm->iDelta));
        SetWindowLongPtrA(dlg, DWLP_MSGRESULT, refuse);
        return TRUE;
      }
      if (msg == WM_VSCROLL)
        log.push_back("vscroll " + std::to_string(LOWORD(wParam)) + " " +
                      std::to_string(static_cast<short>(HIWORD(wParam))));
      if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) log.push_back("change");
      return std::nullopt;
    };
    dlg_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_NAV), nullptr, recordingProc, 0);
    ASSERT_NE(dlg_, nullptr);
    edit_ = GetDlgItem(dlg_, IDC_EDIT);
  }
  void TearDown() override {
    if (IsWindow(dlg_)) DestroyWindow(dlg_);
    DialogTest::TearDown();
  }
  HWND make(DWORD style, int lower, int upper, int pos) {
    return CreateUpDownControl(WS_CHILD | WS_VISIBLE | style, 250, 5, 11, 20, dlg_, 208, GetModuleHandleA(nullptr),
                               edit_, upper, lower, pos);
  }
  static void clickHalf(HWND ud, bool up) {
    RECT r;
    GetClientRect(ud, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, up ? 2 : r.bottom - 2);
    SendMessageA(ud, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(ud, WM_LBUTTONUP, 0, at);
  }
  std::string text() const {
    char buffer[32] = "";
    GetWindowTextA(edit_, buffer, sizeof buffer);
    return buffer;
  }
  HWND dlg_ = nullptr, edit_ = nullptr;
  std::vector<int> deltas;
  std::vector<std::string> log;
  INT_PTR refuse = FALSE;
};

TEST_F(UpDown, StepsWithinTheRangeAndWritesTheBuddy) {
  const struct {
    DWORD style;
    int lower, upper, start;
    const char *typed;  // the buddy's text before the click; nullptr: as the control wrote it
    bool up;
    int pos;
    const char *shown;
  } cases[] = {
      {UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 1, 256, 5, nullptr, true, 6, "6"},
      {UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 1, 256, 256, nullptr, true, 256, "256"},  // held at the top
      {UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 1, 256, 1, nullptr, false, 1, "1"},       // and at the bottom
      {UDS_SETBUDDYINT, 0, 5000, 999, nullptr, true, 1000, "1,000"},
      {UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 0, 5000, 999, nullptr, true, 1000, "1000"},
      {UDS_SETBUDDYINT | UDS_NOTHOUSANDS, -90, 90, -5, nullptr, false, -6, "-6"},
      {UDS_SETBUDDYINT | UDS_WRAP, 0, 3, 3, nullptr, true, 0, "0"},
      {UDS_SETBUDDYINT | UDS_WRAP, 0, 3, 0, nullptr, false, 3, "3"},
      {UDS_SETBUDDYINT, 10, 0, 5, nullptr, true, 4, "4"},                    // up counts toward upper
      {UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 0, 359, 5, "42", true, 43, "43"},  // typed text counts
      {UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 0, 359, 5, "abc", true, 6, "6"},   // unless it is no number
      {0, 0, 10, 5, "text", true, 6, "text"},                                // without buddy integer
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " from " << c.start << (c.up ? " up" : " down"));
    SetWindowTextA(edit_, "");
    HWND ud = make(c.style, c.lower, c.upper, c.start);
    ASSERT_NE(ud, nullptr);
    EXPECT_EQ(SendMessageA(ud, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(edit_));
    if (c.typed) SetWindowTextA(edit_, c.typed);
    clickHalf(ud, c.up);
    EXPECT_EQ(static_cast<short>(LOWORD(SendMessageA(ud, UDM_GETPOS, 0, 0))), c.pos);
    EXPECT_EQ(text(), c.shown);
    DestroyWindow(ud);
  }
}

// The parent hears of a step before it happens, then the buddy changes, then WM_VSCROLL carries the position;
// letting go ends the scroll. A parent that refuses the step keeps the position.
TEST_F(UpDown, ParentIsAskedThenTold) {
  HWND ud = make(UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 0, 100, 7);
  log.clear();
  clickHalf(ud, true);
  EXPECT_EQ(log, (std::vector<std::string>{"delta 7 1", "change", "vscroll 4 8", "vscroll 8 8"}));
  log.clear();
  refuse = TRUE;
  clickHalf(ud, false);
  EXPECT_EQ(log, (std::vector<std::string>{"delta 8 -1", "vscroll 8 8"}));
  EXPECT_EQ(SendMessageA(ud, UDM_GETPOS, 0, 0), 8);
}

// A held button repeats on its timer; the increment grows as the acceleration table says (seconds held).
TEST_F(UpDown, HeldButtonAccelerates) {
  HWND ud = make(UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 0, 30000, 0);
  const UDACCEL table[] = {{0, 1}, {1, 10}, {2, 100}};
  EXPECT_TRUE(SendMessageA(ud, UDM_SETACCEL, 3, reinterpret_cast<LPARAM>(table)));
  UDACCEL back[4] = {};
  EXPECT_EQ(SendMessageA(ud, UDM_GETACCEL, 4, reinterpret_cast<LPARAM>(back)), 3);
  EXPECT_EQ(back[2].nSec, 2u);
  EXPECT_EQ(back[2].nInc, 100u);
  EXPECT_FALSE(SendMessageA(ud, UDM_SETACCEL, 0, reinterpret_cast<LPARAM>(table)));
  SendMessageA(ud, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
  for (int tick = 0; tick < 16; ++tick) SendMessageA(ud, WM_TIMER, 1, 0);
  SendMessageA(ud, WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
  // The press, five repeats in the first second, ten in the next, then one past two seconds.
  std::vector<int> expected(6, 1);
  expected.insert(expected.end(), 10, 10);
  expected.push_back(100);
  EXPECT_EQ(deltas, expected);
  EXPECT_EQ(text(), "206");
  SendMessageA(ud, WM_TIMER, 1, 0);  // a tick after the release does nothing
  EXPECT_EQ(deltas.size(), expected.size());
}

TEST_F(UpDown, RangePositionAndBaseMessages) {
  HWND ud = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, WS_CHILD | UDS_SETBUDDYINT, 0, 0, 12, 20, dlg_, nullptr, nullptr,
                            nullptr);
  ASSERT_NE(ud, nullptr);
  EXPECT_EQ(SendMessageA(ud, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));  // the default range runs from 100 to 0
  SendMessageA(ud, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(90), static_cast<WORD>(-90)));
  int lower = 0, upper = 0;
  SendMessageA(ud, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  EXPECT_EQ(lower, -90);
  EXPECT_EQ(upper, 90);
  EXPECT_EQ(SendMessageA(ud, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(500), 0)), 0);
  EXPECT_EQ(SendMessageA(ud, UDM_GETPOS, 0, 0), 90);  // clamped
  SendMessageA(ud, UDM_SETRANGE32, 0, 70000);
  EXPECT_EQ(SendMessageA(ud, UDM_SETPOS32, 0, 65000), 90);
  BOOL error = TRUE;
  EXPECT_EQ(SendMessageA(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 65000);
  EXPECT_FALSE(error);
  // With a buddy, the position is read from its text; text that is no number in the range is an error.
  SendMessageA(ud, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
  SendMessageA(ud, UDM_SETPOS32, 0, 10);
  EXPECT_EQ(text(), "10");
  EXPECT_EQ(SendMessageA(ud, UDM_SETBASE, 16, 0), 10);
  EXPECT_EQ(text(), "0x000A");
  EXPECT_EQ(SendMessageA(ud, UDM_SETBASE, 7, 0), 0);
  EXPECT_EQ(SendMessageA(ud, UDM_GETBASE, 0, 0), 16);
  SendMessageA(ud, UDM_SETBASE, 10, 0);
  SetWindowTextA(edit_, "12");
  EXPECT_EQ(SendMessageA(ud, UDM_GETPOS, 0, 0), MAKELONG(12, 0));
  SetWindowTextA(edit_, "x12");
  EXPECT_EQ(SendMessageA(ud, UDM_GETPOS, 0, 0), MAKELONG(12, 1));
  SendMessageA(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error));
  EXPECT_TRUE(error);
}

// UDS_AUTOBUDDY takes the window before it; UDS_ALIGNRIGHT sits on the buddy's right edge, the buddy narrower.
TEST_F(UpDown, AutoBuddyAlignsRight) {
  HWND buddy = CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 80, 20, dlg_,
                               reinterpret_cast<HMENU>(700), nullptr, nullptr);
  HWND ud = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 0, 0, 14,
                            10, dlg_, reinterpret_cast<HMENU>(701), nullptr, nullptr);
  ASSERT_NE(ud, nullptr);
  EXPECT_EQ(SendMessageA(ud, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(buddy));
  EXPECT_EQ(rectInParent(buddy).right, 76);
  const RECT r = rectInParent(ud);
  EXPECT_EQ(r.left, 76);
  EXPECT_EQ(r.right, 90);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.bottom, 30);
}

// With UDS_ARROWKEYS the buddy's Up and Down keys step the control, and the buddy keeps them from the dialog.
TEST_F(UpDown, ArrowKeysOfTheBuddy) {
  HWND ud = make(UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 10, 4);
  ShowWindow(dlg_, SW_SHOW);
  SetFocus(edit_);
  EXPECT_TRUE(SendMessageA(edit_, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS);
  for (UINT key : {VK_UP, VK_UP, VK_DOWN, VK_UP}) {
    winport_inject_key(key, TRUE, 0);
    winport_inject_key(key, FALSE, 0);
  }
  usertest::pumpUntil([&] { return SendMessageA(ud, UDM_GETPOS, 0, 0) == 6; }, 2000);
  EXPECT_EQ(text(), "6");
  EXPECT_EQ(GetFocus(), edit_);
  // Without the buddy, its keys are its own again.
  SendMessageA(ud, UDM_SETBUDDY, 0, 0);
  EXPECT_EQ(SendMessageA(edit_, WM_KEYDOWN, VK_UP, 0), 0);
  EXPECT_EQ(SendMessageA(ud, UDM_GETPOS, 0, 0), 6);
}

// The pressed arrow shows sunken: its top-left corner turns from highlight to shadow.
TEST_F(UpDown, PressedButtonIsDrawnSunken) {
  HWND ud = make(0, 0, 10, 4);
  ShowWindow(dlg_, SW_SHOW);
  UpdateWindow(dlg_);
  EXPECT_EQ(pixel(ud, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixel(ud, 2, 2), GetSysColor(COLOR_BTNFACE));
  SendMessageA(ud, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
  UpdateWindow(ud);
  EXPECT_EQ(pixel(ud, 0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pixel(ud, 0, 10), GetSysColor(COLOR_BTNHIGHLIGHT));  // the down button stays raised
  SendMessageA(ud, WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
  UpdateWindow(ud);
  EXPECT_EQ(pixel(ud, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST(CommonControls, InitialisationChecksWhatIsAsked) {
  InitCommonControls();
  const struct {
    DWORD size, classes;
    BOOL ok;
  } cases[] = {
      {sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS, TRUE},
      {sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES, TRUE},
      {sizeof(INITCOMMONCONTROLSEX) + 4, ICC_UPDOWN_CLASS, FALSE},
      {sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES, FALSE},
  };
  for (const auto &c : cases) {
    const INITCOMMONCONTROLSEX icc{c.size, c.classes};
    EXPECT_EQ(InitCommonControlsEx(&icc), c.ok) << c.classes;
  }
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
