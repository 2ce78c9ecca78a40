// The thread hooks driven by injected keys and clicks: arrow keys pan the active plot, Escape ends help mode and
// takes a pan arrow away, F1 and Shift+F1 ask for help, and a click on the plot reaches a dialog that picks values.
#include <cstdlib>
#include <string>

#include "dialogkit/shared_dialog_ids.h"
#include "dialogkit/shared_dialogs.h"
#include "dialogkit/testing/dialog_driver.h"
#include "document_mouse_fixture.h"
#include "support/command_ids.h"
#include "mouse/mouse_state.h"
#include "mouse/plot_pick_hook.h"
#include "support/help.h"
#include "support/status_bar.h"

namespace {

class ThreadHooksTest : public DocumentMouseTest {
 protected:
  static void Key(UINT vk) {
    winport_inject_key(vk, TRUE, 0);
    winport_inject_key(vk, FALSE, 0);
  }
  static void KeyWith(UINT modifier, UINT vk) {
    winport_inject_key(modifier, TRUE, 0);
    Key(vk);
    winport_inject_key(modifier, FALSE, 0);
  }
  // A left click at the client point of the document window.
  void Click(POINT p) {
    MoveTo(p);
    Button(true);
    Button(false);
  }
};

TEST_F(ThreadHooksTest, ArrowKeysPanTheActivePlotAndUndoTakesItBack) {
  const double xlo = Doc().Settled.ExtentXLow, xhi = Doc().Settled.ExtentXHigh, ylo = Doc().Settled.ExtentYLow[1];
  const double span = xhi - xlo;
  Key(VK_RIGHT);
  Pump();
  EXPECT_DOUBLE_EQ(Doc().Settled.ExtentXLow, xlo + span * 0.5);
  EXPECT_DOUBLE_EQ(Doc().Settled.ExtentYLow[1], ylo);
  EXPECT_EQ(Doc().Zoomed, 1);
  Draw();
  const double low = Doc().Settled.ExtentXLow, shown = Doc().Settled.ExtentXHigh - low;
  KeyWith(VK_CONTROL, VK_LEFT);  // a tenth of the step, which the drawing widens to the next tick
  Pump();
  EXPECT_LE(Doc().Settled.ExtentXLow, low - shown * 0.05);
  EXPECT_GT(Doc().Settled.ExtentXLow, low - shown * 0.5);
  Draw();
  Command(IDM_UNDO);
  Command(IDM_UNDO);
  Pump();
  EXPECT_EQ(Doc().Settled.ExtentXLow, xlo);
  EXPECT_EQ(Doc().Settled.ExtentXHigh, xhi);
}

TEST_F(ThreadHooksTest, EscapeTakesAPanArrowAwayPixelForPixel) {
  const std::vector<uint32_t> before = WindowPixels(window_);
  const POINT m = Middle();
  MoveTo(m);
  Pump();
  Button(true);
  Pump();
  MoveTo({m.x - 80, m.y + 30});
  Pump();
  ASSERT_EQ(kv_Mouse().PanDocument, 1);
  EXPECT_GT(PixelDifferences(before, WindowPixels(window_)), 80u);  // the arrow is shown
  Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(kv_Mouse().PanDocument, 0);
  EXPECT_EQ(PixelDifferences(before, WindowPixels(window_)), 0u);
  Button(false);
  Pump();
  EXPECT_EQ(Doc().Zoomed, 0);  // the release pans nothing
}

// Without help installed, Shift+F1 says so in a box and enters no mode whose clicks could only end there.
TEST_F(ThreadHooksTest, ShiftF1EntersHelpModeAndEscapeLeavesIt) {
  KeyWith(VK_SHIFT, VK_F1);
  Pump();
  EXPECT_EQ(g_HelpMode, 0);
  ASSERT_EQ(boxes_.size(), 1u) << LayerLog();
  EXPECT_EQ(boxes_[0].rfind("Help is not installed.", 0), 0u) << boxes_[0];
  InstallHelp();
  KeyWith(VK_SHIFT, VK_F1);
  Pump();
  EXPECT_EQ(g_HelpMode, 1);
  EXPECT_EQ(kv_StatusBar().StatusTextId, 8203);
  Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(g_HelpMode, 0);
  EXPECT_EQ(kv_StatusBar().StatusTextId, 0);
  EXPECT_EQ(boxes_.size(), 1u);
}

// No help viewer is installed here: F1 asks for the contents, and the failure is said in a box over the frame.
TEST_F(ThreadHooksTest, F1OpensHelpOrSaysWhyItCannot) {
  g_HelpContext = 0;
  Key(VK_F1);
  Pump();
  ASSERT_EQ(boxes_.size(), 1u) << LayerLog();
  EXPECT_EQ(boxes_[0].rfind("Help is not installed.", 0), 0u) << boxes_[0];
}

TEST_F(ThreadHooksTest, InADialogF1AsksForItsHelpAndShiftF1DoesNotEnterHelpMode) {
  DialogDriver driver;
  driver.When("REALLIMITS", [](DialogControls &d) {
    KeyWith(VK_SHIFT, VK_F1);
    Pump();
    EXPECT_EQ(g_HelpMode, 0);
    d.Focus(IDC_SHARED_TEXT);
    // Served by the dialog's own loop after the script: F1 opens the help's failure box, which the first Escape
    // closes; the second closes the dialog.
    Key(VK_F1);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  });
  RealLimitsArgs limits;
  kv_EditRealLimits(frame_, limits);
  ASSERT_FALSE(driver.Results().empty());
  EXPECT_EQ(driver.Results().back(), "REALLIMITS 0");
  EXPECT_NE(LayerLog().find("hhctrl.ocx\") failed"), std::string::npos) << LayerLog();
  EXPECT_EQ(g_HelpMode, 0);
}

// The limits dialog disables the frame; a click on the plot still fills its focused field, rounded to a tenth of
// the X tick interval, and a click beside the plot area does nothing.
TEST_F(ThreadHooksTest, APlotClickReachesTheDialogThatPicks) {
  const POINT beside{Doc().Drawn.PlotArea.left - 3, Doc().Drawn.PlotArea.top + 5};
  const POINT at{Middle().x + 17, Middle().y};
  const double expected = kv_RoundPickedValue(1, DataX(at), true);
  std::string first, picked;
  DialogDriver driver;
  driver.When("REALLIMITS", [&](DialogControls &d) {
    d.SetText(IDC_SHARED_TEXT, "");
    d.Focus(IDC_SHARED_TEXT);
    Click(beside);
    Pump();
    first = d.Text(IDC_SHARED_TEXT);
    Click(at);
    PumpUntil([&] { return !d.Text(IDC_SHARED_TEXT).empty(); }, 2000);
    picked = d.Text(IDC_SHARED_TEXT);
    d.Press(IDOK);
  });
  RealLimitsArgs limits;
  kv_EditRealLimits(frame_, limits);
  EXPECT_EQ(driver.Results(), (std::vector<std::string>{"REALLIMITS 1"}));
  EXPECT_EQ(first, "");
  ASSERT_FALSE(picked.empty());
  EXPECT_NEAR(std::atof(picked.c_str()), expected, 1e-6 * std::abs(expected) + 1e-9);
  EXPECT_NEAR(limits.Low, expected, 1e-6 * std::abs(expected) + 1e-9);
  EXPECT_NE(expected, DataX(at));  // the rounding did something
}

}  // namespace
