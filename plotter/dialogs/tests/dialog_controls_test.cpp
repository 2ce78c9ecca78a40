// The shared control routines on a dialog opened headless: the "Illegal number!" rejection, up-down controls,
// controls moved sideways, and numeric edit fields.
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/numeric_edits.h"
#include "document_fixture.h"
#include "support/program_setup.h"

namespace {

constexpr int kEdit = 700, kOther = 701, kUpDown = 702;

// Builds its two edits itself, so the tests know their pixel positions: left edges at 10 and 100,
// both 60 wide, but 12 and 20 high. Ending with 1 for OK and 0 for Cancel lets a test see how the
// dialog was left.
INT_PTR CALLBACK PlainDialog(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 12, dialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEdit)), nullptr, nullptr);
    CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 10, 60, 20, dialog,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kOther)), nullptr, nullptr);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wparam) == IDOK ? 1 : 0);
    return TRUE;
  }
  return FALSE;
}

class DialogControlsTest : public DocumentTest {
 protected:
  // The call is modal, so the script runs and finishes inside DialogBoxParamA, and the driver must
  // stay alive until it returns.
  INT_PTR Run(DialogDriver::Script script) {
    DialogDriver driver;
    driver.When("NEWWINDOW", std::move(script));
    return DialogBoxParamA(kv_Setup().Instance, "NEWWINDOW", nullptr, PlainDialog, 0);
  }
  static RECT InDialog(DialogControls &d, int id) {
    RECT r{};
    GetWindowRect(d.Item(id), &r);
    // A count of 2 converts the RECT as two points, from screen to dialog client coordinates.
    MapWindowPoints(nullptr, d.window(), reinterpret_cast<POINT *>(&r), 2);
    return r;
  }
};

// "1x" is no number, so the result depends only on how the user leaves. The exemption needs either
// the focus on Cancel or a WM_COMMAND carrying IDCANCEL; the same id in a WM_NOTIFY does not
// count.
TEST_F(DialogControlsTest, AnIllegalNumberIsReportedUnlessTheUserLeavesWithCancel) {
  struct Case {
    const char *name;
    UINT message;
    WPARAM wparam;
    int focus;
    INT_PTR result;
    std::vector<std::string> boxes;
  };
  const std::vector<Case> cases = {
      {"OK pressed", WM_COMMAND, IDOK, IDOK, 1, {"Illegal number!"}},
      {"focus moving to Cancel", WM_COMMAND, MAKEWPARAM(kEdit, EN_KILLFOCUS), IDCANCEL, 0, {}},
      {"Cancel pressed", WM_COMMAND, IDCANCEL, kOther, 0, {}},
      {"another message while Cancel has the focus", WM_NOTIFY, IDCANCEL, IDCANCEL, 0, {}},
      {"Cancel's id in another message", WM_NOTIFY, IDCANCEL, kOther, 1, {"Illegal number!"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    bool selected = false;
    const INT_PTR result = Run([&](DialogControls &d) {
      d.SetText(kEdit, "1x");
      d.Focus(c.focus);
      kv_RejectIllegalNumber(d.window(), c.message, c.wparam, kEdit);
      // In the Cancel cases the routine itself has closed the dialog with 0. Had it stayed open,
      // the script would go on to press OK and the result would be 1.
      if (d.Ended()) return;
      DWORD start = 0, end = 0;
      SendMessageA(d.Item(kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      // After a rejection the edit must have the focus, with both characters of "1x" selected and
      // its modify flag set.
      selected = d.HasFocus(kEdit) && start == 0 && end == 2 && SendMessageA(d.Item(kEdit), EM_GETMODIFY, 0, 0);
      d.Press(IDOK);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(boxes_, c.boxes);
    EXPECT_EQ(selected, !c.boxes.empty());
  }
}

TEST_F(DialogControlsTest, AnUpDownSitsRightOfItsEditAsHighAndOddNarrower) {
  std::vector<long> seen;
  // The last argument decides whether the start value is written to the edit: with 1 the edit
  // reads 7, with 0 the other edit stays empty. The width follows the height, 9 for 12 and 17 for
  // 20.
  Run([&seen](DialogControls &d) {
    HWND updown = kv_AttachUpDown(d.window(), kEdit, kUpDown, -5, 50, 7, 1);
    ASSERT_NE(updown, nullptr);
    const RECT edit = InDialog(d, kEdit), control = InDialog(d, kUpDown);
    seen = {control.left - edit.right, control.top - edit.top, control.right - control.left,
            control.bottom - control.top};
    seen.push_back(std::stol(d.Text(kEdit)));
    SendMessageA(updown, WM_VSCROLL, SB_LINEUP, 0);
    kv_SetUpDownPos(updown, -3);
    // UDM_GETPOS gives the position in the low 16 bits, so -3 arrives as 65533 and needs the
    // signed cast.
    seen.push_back(static_cast<int16_t>(LOWORD(SendMessageA(updown, UDM_GETPOS, 0, 0))));
    seen.push_back(kv_AttachUpDown(d.window(), kOther, kUpDown + 1, 0, 9, 4, 0) != nullptr ? 1 : 0);
    seen.push_back(static_cast<long>(d.Text(kOther).size()));
    seen.push_back(InDialog(d, kUpDown + 1).right - InDialog(d, kUpDown + 1).left);
    d.Press(IDOK);
  });
  // In order: gap to the edit, top offset, width, height, start text, position after the set,
  // second control created, length of its edit's text, and its width.
  EXPECT_EQ(seen, (std::vector<long>{1, 0, 9, 12, 7, -3, 1, 0, 17}));
}

TEST_F(DialogControlsTest, ControlsRightOfTheThresholdMoveSideways) {
  std::vector<long> lefts;
  Run([&lefts](DialogControls &d) {
    // With threshold 50 the edit at 10 stays and the one at 100 moves by 25 to 125. The
    // single-item shift then takes the first from 10 to 6 without changing its width of 60.
    kv_ShiftControlsRightOf(d.window(), 50, 25);
    lefts = {InDialog(d, kEdit).left, InDialog(d, kOther).left, InDialog(d, kOther).top};
    kv_ShiftDlgItem(d.window(), kEdit, -4);
    lefts.push_back(InDialog(d, kEdit).left);
    lefts.push_back(InDialog(d, kEdit).right - InDialog(d, kEdit).left);
    d.Press(IDOK);
  });
  EXPECT_EQ(lefts, (std::vector<long>{10, 125, 10, 6, 60}));
}

TEST_F(DialogControlsTest, NumericEditsTakeOnlyWhatANumberNeeds) {
  struct Case {
    const char *typed, *kept;
  };
  // An exponent letter needs something before it and is taken once, a comma is dropped, and
  // backspace still deletes. Signs are not checked for position, which is why "a+b-c" leaves "+-".
  const std::vector<Case> cases = {{"1ee", "1e"},           {"e", ""},       {"1,5", "15"},
                                   {"-2.5E+3x", "-2.5E+3"}, {"12\b3", "13"}, {"a+b-c", "+-"}};
  std::vector<std::string> kept, expected;
  std::string other;
  const INT_PTR result = Run([&](DialogControls &d) {
    kv_SubclassNumericEdits(d.Item(kEdit));
    kv_SubclassNumericEdits(d.Item(IDOK));  // a button is left alone
    for (const Case &c : cases) {
      d.SetText(kEdit, "");
      d.Type(kEdit, c.typed);
      kept.push_back(d.Text(kEdit));
      expected.push_back(c.kept);
    }
    // The second edit was not subclassed, so it must still take letters and commas.
    d.Type(kOther, "x,y");
    other = d.Text(kOther);
    d.Press(IDOK);
  });
  EXPECT_EQ(result, 1);  // OK still works
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(other, "x,y");
}

}  // namespace
