/*
 * Prepares document 1 for each style dialog test and supplies two helpers that drive dialogs.
 * SetUp replaces the redraw and menu hooks, then calls the virtual Fresh, which drops the undo
 * entries and rebuilds the record from zeroes; loops call Fresh again per case. The recorded
 * redraws are static because the plain hook captures nothing. TearDown unhooks before the base
 * class tears down.
 */
#include "style_dialog_fixture.h"

#include <cstdio>
#include <cstring>

#include "axes/length_units.h"
#include "dialog_driver.h"
#include "dialogs/color_picker.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "styledialogs/style_dialog_ids.h"
#include "support/preferences.h"
#include "undo/undo.h"

void StyleDialogTest::SetUp() {
  DocumentTest::SetUp();
  g_AllowUndo = 1;
  g_LengthUnit = kLengthInches;
  refreshed_.clear();
  g_RefreshDocumentRoutine = [](int n) { refreshed_.push_back(n); };
  g_UpdateMenusRoutine = [] {};
  RegisterColorPickerClasses();
  Fresh();
}

void StyleDialogTest::Fresh() {
  kv_UndoPurgeFiles(1);
  refreshed_.clear();
  PlotDocument &d = Doc();
  std::memset(&d, 0, sizeof d);
  d.NumCurves = 3;
  for (int c = 1; c <= 3; ++c) {
    std::snprintf(d.Legend[c], sizeof d.Legend[c], "Curve %c", 'A' + c - 1);
    d.CurveColor[c] = static_cast<int32_t>(RGB(40 * c, 0, 0));
    d.CurveYMin[c] = c;
    d.CurveYMax[c] = 10.0 * c;
    d.AdviseCurveChanged[c] = 1;  // as an undo step leaves them, so that a restored record compares equal
  }
}

void StyleDialogTest::TearDown() {
  g_RefreshDocumentRoutine = nullptr;
  g_UpdateMenusRoutine = nullptr;
  kv_UndoPurgeFiles(1);
  DocumentTest::TearDown();
}

COLORREF StyleDialogTest::PickColour(HWND dialog, int picker, int row, int column) {
  HWND button = GetDlgItem(dialog, picker);
  SendMessageA(button, kPickerDropDown, 0, 0);
  // The button keeps its drop-down grid's handle in its extra window bytes at offset 16, so the
  // drop-down message must come first. The value is 32 bits wide and is sign-extended back to a
  // handle.
  HWND grid = reinterpret_cast<HWND>(static_cast<LONG_PTR>(GetWindowLongA(button, 16)));
  SendMessageA(grid, WM_LBUTTONDOWN, 0,
               MAKELPARAM(kGridMargin + column * kGridCell + 4, kGridMargin + row * kGridCell + 4));
  return kColorGridTable[row][column];
}

void StyleDialogTest::ExpectRefusedOks(const char *dialog, INT_PTR (*command)(int, HWND),
                                       const std::vector<RefusedOk> &cases) {
  for (const RefusedOk &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    boxes_.clear();
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When(dialog, [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
      EXPECT_FALSE(d.Ended());
      EXPECT_EQ(d.Chosen(IDC_STYLE_CURVES), c.current_curve);
      EXPECT_TRUE(d.HasFocus(c.focus));
      // A refused OK leaves the dialog open, so Cancel is needed for the command to return.
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(command(1, nullptr), 0);
    EXPECT_EQ(boxes_, std::vector<std::string>{c.message});
    EXPECT_TRUE(Unchanged(before));
  }
}
