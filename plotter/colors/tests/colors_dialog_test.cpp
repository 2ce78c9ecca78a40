// The colours dialog driven through the dialog automation: numbers, colour buttons and their grid, interpolation,
// recycling, Apply and Cancel, and OK into the document with its undo step.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "colors/colors_commands.h"
#include "colors/colors_dialog_ids.h"
#include "dialogs/color_picker.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/color_table.h"
#include "support/command_mode.h"
#include "support/preferences.h"
#include "dialog_driver.h"
#include "undo/undo.h"
#include "support/program_setup.h"

namespace {

// Opens the dialog through kv_ColorsDialog and runs the test's drive_ function once the hook
// reports COLORXY as opened. The call returns after drive_ has closed the dialog, so each drive_
// has to end with a click on OK or Cancel, and the expectations after the call see the finished
// document.
class ColorsDialogTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    g_CommandMode = 0;
    g_AllowUndo = 1;
    RegisterColorPickerClasses();
    PlotDocument &d = Doc();
    // Greys that differ between neighbours, so a shifted or wrongly copied row shows: curve 3 is
    // 0x303030, curve 8 black, and curve 11 is 0x303030 again.
    for (int k = 1; k <= kMaxCurves; ++k) d.CurveColor[k] = 0x101010 * (k % 8);
    d.bkColor = -1;
    d.bkPlotColor = -1;
    winport_set_dialog_hook(&ColorsDialogTest::OnDialog, this);
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it is removed before the rest is taken down.
    winport_set_dialog_hook(nullptr, nullptr);
    kv_UndoPurgeFiles(1);
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
  static BOOL OnDialog(const WINPORT_DIALOG *dialog, UINT event, void *context) {
    auto *self = static_cast<ColorsDialogTest *>(context);
    // A template name can be an integer resource id in place of a string, and strcmp would then
    // read from a bad address; hence the IS_INTRESOURCE test before it.
    const bool colors = dialog->templateName != nullptr && !IS_INTRESOURCE(dialog->templateName) &&
                        std::strcmp(dialog->templateName, "COLORXY") == 0;
    if (event == WINPORT_DIALOG_OPENED && colors && self->drive_) self->drive_(dialog->hwnd);
    return FALSE;
  }
  // The numbers of curve row r.
  static std::vector<int> Row(HWND dialog, int r) {
    std::vector<int> numbers;
    for (int c = 0; c < 3; ++c)
      numbers.push_back(static_cast<int>(GetDlgItemInt(dialog, IDC_COLORS_CURVE_RED + 3 * r + c, nullptr, TRUE)));
    return numbers;
  }
  // Setting the text makes each box notify the dialog as typing does, so its stored numbers and
  // the row's button follow.
  static void SetRow(HWND dialog, int r, int red, int green, int blue) {
    SetDlgItemInt(dialog, IDC_COLORS_CURVE_RED + 3 * r, static_cast<UINT>(red), TRUE);
    SetDlgItemInt(dialog, IDC_COLORS_CURVE_RED + 3 * r + 1, static_cast<UINT>(green), TRUE);
    SetDlgItemInt(dialog, IDC_COLORS_CURVE_RED + 3 * r + 2, static_cast<UINT>(blue), TRUE);
  }
  static void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
  // Gives a COLORREF, with red in the low byte: the colour FF9900 comes back as 0x0099FF.
  static COLORREF Button(HWND dialog, int id) {
    return static_cast<COLORREF>(SendDlgItemMessageA(dialog, id, kPickerGetColor, 0, 0));
  }

  std::function<void(HWND)> drive_;
};

TEST_F(ColorsDialogTest, InterpolationAndOkGoIntoTheDocumentAsOneUndoStep) {
  std::vector<std::vector<int>> rows;
  drive_ = [&rows](HWND dialog) {
    SetRow(dialog, 0, 255, 0, 0);
    SetRow(dialog, 4, 0, 0, 255);
    SetDlgItemInt(dialog, IDC_COLORS_FIRST, 5, TRUE);  // the order of the ends does not matter
    SetDlgItemInt(dialog, IDC_COLORS_LAST, 1, TRUE);
    Click(dialog, IDC_COLORS_INTERPOLATE);
    for (int r = 1; r <= 3; ++r) rows.push_back(Row(dialog, r));
    // Row 2 is curve 3, the middle of the blend, whose button has to agree with its boxes.
    rows.push_back({static_cast<int>(Button(dialog, IDC_COLORS_CURVE_BUTTON + 2))});
    Click(dialog, IDOK);
  };
  kv_ColorsDialog(1, nullptr, IDM_COLORS_EDIT);
  // Curve 2 lies a quarter of the way from red to blue: 191.25 red and 63.75 blue, scaled until
  // the larger is 255, give 255 and 85. Curve 4 is its mirror image.
  EXPECT_EQ(rows, (std::vector<std::vector<int>>{{255, 0, 85}, {255, 0, 255}, {85, 0, 255}, {0xFF00FF}}));
  EXPECT_EQ(Doc().CurveColor[1], 0x0000FF);
  EXPECT_EQ(Doc().CurveColor[2], 0x5500FF);
  EXPECT_EQ(Doc().CurveColor[3], 0xFF00FF);
  EXPECT_EQ(Doc().CurveColor[5], 0xFF0000);
  // Curve 6 lies outside the ends and keeps its grey.
  EXPECT_EQ(Doc().CurveColor[6], 0x101010 * 6);
  EXPECT_EQ(Doc().bkColor, -1);  // the system colour stays "the system colour"
  EXPECT_EQ(Doc().bkPlotColor, -1);
  EXPECT_EQ(Doc().Changed, 1);
  bool enabled = false;
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Colors\tCtrl+Z");
  // The typed ends and the interpolation went in with one OK, so a single step brings the old grey
  // back.
  kv_UndoStep(1);
  EXPECT_EQ(Doc().CurveColor[3], 0x101010 * 3);
}

TEST_F(ColorsDialogTest, BadInterpolationAndCycleNumbersAreRefusedAndACycleRepeatsTheFirstCurves) {
  drive_ = [](HWND dialog) {
    // 5 and 6 have no curve between them, and 0 is below the first curve; each pair must bring up
    // its own message.
    for (auto [first, last] : {std::pair{5, 6}, std::pair{0, 10}}) {
      SetDlgItemInt(dialog, IDC_COLORS_FIRST, static_cast<UINT>(first), TRUE);
      SetDlgItemInt(dialog, IDC_COLORS_LAST, static_cast<UINT>(last), TRUE);
      Click(dialog, IDC_COLORS_INTERPOLATE);
    }
    // 1 and 100 lie just outside the accepted 2..99. The cycle of 4 is taken and sets curves 5 to
    // 100.
    for (int n : {1, 100, 4}) {
      SetDlgItemInt(dialog, IDC_COLORS_CYCLE, static_cast<UINT>(n), TRUE);
      Click(dialog, IDC_COLORS_RECYCLE);
    }
    Click(dialog, IDOK);
  };
  kv_ColorsDialog(1, nullptr, IDM_COLORS_EDIT);
  // The messages come in the order of the clicks; the accepted cycle adds none.
  EXPECT_EQ(boxes_, (std::vector<std::string>{
                        "Second curve index should be greater than first curve index plus 1; otherwise there is "
                        "nothing to do.",
                        "Both curve indices must be between 1 and 100, inclusive.",
                        "Cycle length must be greater than 1 and less than 100.",
                        "Cycle length must be greater than 1 and less than 100."}));
  EXPECT_EQ(Doc().CurveColor[5], Doc().CurveColor[1]);
  // (100 - 1) % 4 = 3 picks the fourth colour of the cycle, that of curve 4.
  EXPECT_EQ(Doc().CurveColor[100], 0x101010 * 4);
  EXPECT_EQ(Doc().CurveColor[4], 0x101010 * 4);
}

TEST_F(ColorsDialogTest, TheGridChoosesAColourAndTheRowsScroll) {
  std::vector<int> chosen;
  drive_ = [&chosen](HWND dialog) {
    HWND button = GetDlgItem(dialog, IDC_COLORS_CURVE_BUTTON + 1);  // curve 2
    SendMessageA(button, kPickerDropDown, 0, 0);
    // The button keeps the window handle of its drop-down grid in its extra window bytes at offset
    // 16.
    HWND grid = reinterpret_cast<HWND>(static_cast<LONG_PTR>(GetWindowLongA(button, 16)));
    ASSERT_TRUE(IsWindowVisible(grid));
    // Row 2, column 1 is FF9900; a click in the gap beside it chooses nothing.
    SendMessageA(grid, WM_LBUTTONDOWN, 0, MAKELPARAM(kGridMargin + kGridCell + 15, kGridMargin + 2 * kGridCell + 4));
    EXPECT_TRUE(IsWindowVisible(grid));
    // 4 pixels into the cell hits the colour square, where the 15 above fell into the gap. A
    // choice also closes the grid.
    SendMessageA(grid, WM_LBUTTONDOWN, 0, MAKELPARAM(kGridMargin + kGridCell + 4, kGridMargin + 2 * kGridCell + 4));
    EXPECT_FALSE(IsWindowVisible(grid));
    chosen = Row(dialog, 1);
    // Scrolled down a page, row 0 is curve 11; back at the top curve 2 keeps its choice.
    SendMessageA(dialog, WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_COLORS_SCROLL)));
    chosen.push_back(static_cast<int>(Button(dialog, IDC_COLORS_CURVE_BUTTON)));
    SendMessageA(dialog, WM_VSCROLL, SB_TOP, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_COLORS_SCROLL)));
    chosen.push_back(static_cast<int>(Button(dialog, IDC_COLORS_CURVE_BUTTON + 1)));
    Click(dialog, IDOK);
  };
  kv_ColorsDialog(1, nullptr, IDM_COLORS_EDIT);
  // First the three boxes of curve 2 after the choice, then the button of curve 11 (11 % 8 = 3),
  // then curve 2's button after scrolling back.
  EXPECT_EQ(chosen, (std::vector<int>{0xFF, 0x99, 0x00, 0x101010 * 3, static_cast<int>(RGB(0xFF, 0x99, 0))}));
  EXPECT_EQ(Doc().CurveColor[2], static_cast<int32_t>(RGB(0xFF, 0x99, 0)));
}

TEST_F(ColorsDialogTest, ApplyThenCancelLeavesTheDocumentAsItWas) {
  const int32_t before = Doc().AxisColor = 0x00000080;
  drive_ = [](HWND dialog) {
    SetDlgItemInt(dialog, IDC_COLORS_AXES_RED, 200, TRUE);
    // Changing red alone is enough to make the plot differ from the window background, so Apply
    // must store a colour in place of -1.
    SetDlgItemInt(dialog, IDC_COLORS_PLOT_RED, 10, TRUE);  // a plot background of its own
    Click(dialog, IDC_COLORS_APPLY);
    // Apply has to reach the document while the dialog is still open; the mask takes red, the low
    // byte.
    EXPECT_EQ(Doc().AxisColor & 0xFF, 200);
    EXPECT_NE(Doc().bkPlotColor, -1);
    Click(dialog, IDCANCEL);
  };
  kv_ColorsDialog(1, nullptr, IDM_COLORS_EDIT);
  EXPECT_EQ(Doc().AxisColor, before);
  EXPECT_EQ(Doc().bkPlotColor, -1);
  // Cancel undoes the record that Apply saved and clears the redo entry, so neither list keeps a
  // trace of the dialog.
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  EXPECT_EQ(kv_UndoHistory().RedoBooks[1].Count, 0);
}

TEST_F(ColorsDialogTest, MadeDefaultsAreWrittenAndRestoredInTheDialog) {
  // OK with the defaults box ticked changes this program-wide table, so it is copied here, index 0
  // included, and put back at the end for the tests that follow.
  const std::vector<int32_t> saved(g_DefaultColorTable, g_DefaultColorTable + kMaxCurves + 1);
  ChangeSetup([&](ProgramSetup &s) {
    std::snprintf(s.DefaultSettingsPath, sizeof s.DefaultSettingsPath, "%s/default.set", home_.c_str());
  });
  Doc().GridColor = 0xC0C0C0;
  drive_ = [](HWND dialog) {
    SetRow(dialog, 0, 255, 0, 0);
    CheckDlgButton(dialog, IDC_COLORS_MAKE_DEFAULTS, BST_CHECKED);
    Click(dialog, IDOK);
  };
  kv_ColorsDialog(1, nullptr, IDM_COLORS_EDIT);
  EXPECT_EQ(g_DefaultColorTable[1], 0x0000FF);
  const std::string file = ReadFileText(kv_Setup().DefaultSettingsPath);
  // The automatic window background, -1, is written as 0xffffffff, and the grid colour without the
  // 0x prefix.
  for (const char *line : {"WindowBackground=0xffffffff", "Color001=0x000000ff", "gridcolor=00C0C0C0"})
    EXPECT_NE(file.find(line), std::string::npos) << line << "\n" << file;

  std::vector<int> restored;
  drive_ = [&restored](HWND dialog) {
    // Row 0 turns green first, so that the red read back shows that Restore replaced what stood in
    // the boxes.
    SetRow(dialog, 0, 0, 255, 0);
    Click(dialog, IDC_COLORS_RESTORE);
    restored = Row(dialog, 0);
    Click(dialog, IDCANCEL);
  };
  kv_ColorsDialog(1, nullptr, IDM_COLORS_EDIT);
  EXPECT_EQ(restored, (std::vector<int>{255, 0, 0}));
  std::copy(saved.begin(), saved.end(), g_DefaultColorTable);
}

}  // namespace
