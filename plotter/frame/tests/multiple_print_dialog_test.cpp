// The Multiple Plots dialog: its border buttons and the clickable border preview.
#include <vector>

#include <winport.h>

#include "dialog_driver.h"
#include "printcommands/multiple_print_dialog.h"
#include "printcommands/print_dialog_ids.h"
#include "frame_fixture.h"
#include "preferences/preference_values.h"

namespace {

// Runs the Multiple Plots dialog under a driver, clicks chosen spots of its border preview and
// checks that the matching check box turns on and that PrintBorders collects the borders. The
// dialog changes the global preference at once and Cancel does not take it back, so the fixture
// keeps the old value and restores it in TearDown.
class MultiplePrintDialogTest : public FrameTest {
 protected:
  void TearDown() override {
    g_Preferences.PrintBorders = kept_;
    FrameTest::TearDown();
  }
  // Read when the fixture is constructed, before the test body sets the preference to 0.
  int32_t kept_ = g_Preferences.PrintBorders;
};

RECT PreviewOf(HWND dialog) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, IDC_MULTI_BORDERS), &r);
  // Turns the screen rectangle into the dialog's client coordinates, which the mouse messages
  // below need; the 2 converts both corners.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&r), 2);
  return r;
}

TEST_F(MultiplePrintDialogTest, BorderButtonsShowIconsAndPreviewClicksToggleTheirBorders) {
  g_Preferences.PrintBorders = 0;
  const int buttons[] = {IDC_MULTI_LEFT,   IDC_MULTI_TOP,  IDC_MULTI_RIGHT,
                         IDC_MULTI_BOTTOM, IDC_MULTI_HORZ, IDC_MULTI_VERT};
  struct Click {
    const char *where;
    int dx, dy;  // from the preview's left and top, or (negative) its right and bottom, or 0 its centre
    int button;  // the check box that turns on; 0 none
  } clicks[] = {
      {"bottom edge near its left end", 3, -10, IDC_MULTI_BOTTOM},
      {"inner horizontal line near the right end", -3, 0, IDC_MULTI_HORZ},
      {"inner vertical line near the top", 0, 3, IDC_MULTI_VERT},
      {"left edge", 10, 14, IDC_MULTI_LEFT},
      {"inside, off every line", 20, 20, 0},
  };
  std::vector<bool> icons, turnedOn;
  int32_t afterClicks = -1;
  DialogDriver driver;
  driver.When("MULTIPLEPRINT", [&](DialogControls &d) {
    for (int id : buttons) icons.push_back(SendMessageA(d.Item(id), BM_GETIMAGE, IMAGE_ICON, 0) != 0);
    const RECT f = PreviewOf(d.window());
    const int cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
    for (const Click &c : clicks) {
      // A dx of 3 lands 3 pixels right of the left edge, -3 lands 3 pixels left of the right edge,
      // and 0 takes the centre.
      const int x = c.dx > 0 ? f.left + c.dx : c.dx < 0 ? f.right + c.dx : cx;
      const int y = c.dy > 0 ? f.top + c.dy : c.dy < 0 ? f.bottom + c.dy : cy;
      const int32_t before = g_Preferences.PrintBorders;
      SendMessageA(d.window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      // A click that should miss passes when it leaves the preference as it was.
      turnedOn.push_back(c.button != 0 ? d.Checked(c.button) : g_Preferences.PrintBorders == before);
    }
    afterClicks = g_Preferences.PrintBorders;
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(kv_MultiplePrintDialog(frame_), 0);
  EXPECT_EQ(icons, std::vector<bool>(6, true));
  for (size_t k = 0; k < turnedOn.size(); ++k) EXPECT_TRUE(turnedOn[k]) << clicks[k].where;
  // Four clicks hit a line and give four bits, 57 in all; the top and right borders were never
  // clicked.
  EXPECT_EQ(afterClicks, 1 | 8 | 16 | 32);
  EXPECT_EQ(g_Preferences.PrintBorders, afterClicks) << "border changes stay after Cancel";
}

}  // namespace
