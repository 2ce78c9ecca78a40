// The colour dialog driven through the dialog hook: edits and grid cells choose the colour, custom colours are
// added and returned, Cancel and bad records.
#include "comdlg_fixture.h"

using namespace cdtest;

namespace {

// Each test changes the record in cc_, queues its answers and only then calls ChooseColorA,
// because the dialog is modal and the answers run inside that call.
class ColorDialogTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    // Slot i holds the grey RGB(i, i, i), so a single component read back tells which slot was
    // picked or overwritten.
    for (int i = 0; i < 16; ++i) custom_[i] = RGB(i, i, i);
    cc_.lStructSize = sizeof cc_;
    cc_.hwndOwner = usertest::makeTop("Owner");
    cc_.lpCustColors = custom_;
    cc_.rgbResult = RGB(255, 0, 0);
    // CC_RGBINIT makes rgbResult the starting colour; CC_FULLOPEN opens the dialog with its
    // custom-colour part, the one with the number edits.
    cc_.Flags = CC_RGBINIT | CC_FULLOPEN;
  }
  // The success flag is not asked for, so an empty or non-numeric edit reads as 0, just like a
  // real 0.
  static int value(HWND dlg, int id) { return static_cast<int>(GetDlgItemInt(dlg, id, nullptr, FALSE)); }
  // Clicks the centre of a grid's cell.
  static void clickCell(HWND dlg, int grid, int columns, int rows, int index) {
    RECT r;
    GetWindowRect(GetDlgItem(dlg, grid), &r);
    // The click carries client coordinates of the dialog, so the screen rectangle is converted
    // first, as two points.
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
    const int w = (r.right - r.left) / columns, h = (r.bottom - r.top) / rows;
    // Half a cell is added to land inside the cell whatever the divisions above drop. Index 40 in
    // 8 columns is column 0, row 5: x = left + w / 2, y = top + 5 * h + h / 2.
    const int x = r.left + (index % columns) * w + w / 2, y = r.top + (index / columns) * h + h / 2;
    SendMessageA(dlg, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  CHOOSECOLORA cc_{};
  COLORREF custom_[16];
};

TEST_F(ColorDialogTest, EditsAndCellsChooseTheColourAndCustomColoursAreReturned) {
  std::vector<int> initial, fromHls;
  answers.push_back({COLOR_RED, [&](HWND dlg) {
                       // The initial colour in both forms: pure red is hue 0, saturation 240, luminosity 120.
                       for (int id = COLOR_HUE; id <= COLOR_BLUE; ++id) initial.push_back(value(dlg, id));
                       // Changing the edit makes the dialog recompute the other form. Luminosity
                       // 60 is half of pure red's 120, so red becomes 255 / 2, rounded to 128.
                       SetDlgItemInt(dlg, COLOR_LUM, 60, FALSE);  // darker red
                       for (int id = COLOR_RED; id <= COLOR_BLUE; ++id) fromHls.push_back(value(dlg, id));
                       clickCell(dlg, COLOR_BOX1, 8, 6, 40);  // black, the first of the last row
                       EXPECT_EQ(value(dlg, COLOR_LUM), 0);
                       // This colour must not survive: the click on the custom cell below replaces
                       // all three components.
                       SetDlgItemInt(dlg, COLOR_RED, 10, FALSE);
                       SetDlgItemInt(dlg, COLOR_GREEN, 20, FALSE);
                       SetDlgItemInt(dlg, COLOR_BLUE, 30, FALSE);
                       clickCell(dlg, COLOR_CUSTOM1, 8, 2,
                                 5);  // custom colour 5 becomes the current one and the slot "Add" fills
                       EXPECT_EQ(value(dlg, COLOR_RED), 5);
                       // Only green changes, so "Add" stores RGB(5, 200, 5), with the red and blue
                       // of slot 5.
                       SetDlgItemInt(dlg, COLOR_GREEN, 200, FALSE);
                       click(dlg, COLOR_ADD);
                       click(dlg, IDOK);
                     }});
  ASSERT_TRUE(ChooseColorA(&cc_));
  // The values stand in id order: hue, saturation, luminosity, then red, green, blue.
  EXPECT_EQ(initial, (std::vector<int>{0, 240, 120, 255, 0, 0}));
  EXPECT_EQ(fromHls, (std::vector<int>{128, 0, 0}));
  EXPECT_EQ(cc_.rgbResult, RGB(5, 200, 5));
  EXPECT_EQ(custom_[5], RGB(5, 200, 5));
  // The neighbouring slot shows that "Add" wrote slot 5 alone.
  EXPECT_EQ(custom_[4], RGB(4, 4, 4));
}

TEST_F(ColorDialogTest, HueSaturationAndLuminosityFollowTheRgbEdits) {
  // The scale runs to 240. Green, at 120 degrees, has hue 120 * 240 / 360 = 80; RGB(255, 128, 0)
  // lies at about 30 degrees, so 20. Greys have no hue of their own and are expected to show 160.
  struct Case {
    COLORREF colour;
    int h, s, l;
  } cases[] = {{RGB(0, 255, 0), 80, 240, 120},
               {RGB(0, 0, 255), 160, 240, 120},
               {RGB(128, 128, 128), 160, 0, 120},
               {RGB(255, 255, 255), 160, 0, 240},
               {RGB(255, 128, 0), 20, 240, 120}};
  // The record is shared by the cases, so each dialog starts from the colour the case before
  // returned; setting all three edits makes the start irrelevant.
  for (const Case &c : cases) {
    answers.push_back({COLOR_RED, [&](HWND dlg) {
                         SetDlgItemInt(dlg, COLOR_RED, GetRValue(c.colour), FALSE);
                         SetDlgItemInt(dlg, COLOR_GREEN, GetGValue(c.colour), FALSE);
                         SetDlgItemInt(dlg, COLOR_BLUE, GetBValue(c.colour), FALSE);
                         EXPECT_EQ(value(dlg, COLOR_HUE), c.h) << std::hex << c.colour;
                         EXPECT_EQ(value(dlg, COLOR_SAT), c.s) << std::hex << c.colour;
                         EXPECT_EQ(value(dlg, COLOR_LUM), c.l) << std::hex << c.colour;
                         click(dlg, IDOK);
                       }});
    ASSERT_TRUE(ChooseColorA(&cc_));
    EXPECT_EQ(cc_.rgbResult, c.colour);
  }
}

TEST_F(ColorDialogTest, CancelKeepsTheRecordAndBadRecordsFail) {
  answers.push_back({COLOR_RED, [&](HWND dlg) {
                       SetDlgItemInt(dlg, COLOR_RED, 1, FALSE);
                       // The colour is RGB(1, 0, 0) by now, so a slot written despite Cancel would
                       // differ from the black in slot 0.
                       click(dlg, COLOR_ADD);
                       click(dlg, IDCANCEL);
                     }});
  EXPECT_FALSE(ChooseColorA(&cc_));
  // Zero is what tells a cancelled dialog from a failed call, as both return FALSE.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(cc_.rgbResult, RGB(255, 0, 0));
  EXPECT_EQ(custom_[0], RGB(0, 0, 0));
  // No answer is queued from here on: the bad records have to fail before a dialog opens.
  cc_.lStructSize = 36;
  EXPECT_FALSE(ChooseColorA(&cc_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  cc_.lStructSize = sizeof cc_;
  cc_.lpCustColors = nullptr;
  EXPECT_FALSE(ChooseColorA(&cc_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}

// At WM_INITDIALOG lParam is the caller's record, and its lCustData carries the address of the
// test's counter, so the hook needs no global.
UINT_PTR CALLBACK disablingHook(HWND dlg, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    EnableWindow(GetDlgItem(dlg, COLOR_ADD), FALSE);
    *reinterpret_cast<int *>(reinterpret_cast<CHOOSECOLORA *>(lParam)->lCustData) += 1;
    return TRUE;
  }
  return 0;
}

TEST_F(ColorDialogTest, HookSeesTheRecordAtInitialisation) {
  int inits = 0;
  cc_.Flags |= CC_ENABLEHOOK;
  cc_.lpfnHook = disablingHook;
  cc_.lCustData = reinterpret_cast<LPARAM>(&inits);
  // Starts as true, so the test also fails if the answer never runs. The answer finds the button
  // disabled only if the hook ran before it.
  bool addEnabled = true;
  answers.push_back({COLOR_RED, [&](HWND dlg) {
                       addEnabled = IsWindowEnabled(GetDlgItem(dlg, COLOR_ADD));
                       click(dlg, IDOK);
                     }});
  ASSERT_TRUE(ChooseColorA(&cc_));
  EXPECT_EQ(inits, 1);
  EXPECT_FALSE(addEnabled);
}

}  // namespace
