// The open-high-low-close dialog: automatic grouping by legends, dissolving, groups kept while another Open curve
// is shown, colours, undo and Cancel.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "styledialogs/ohlc_dialog.h"
#include "style_dialog_fixture.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

// Checks how the dialog makes, changes and dissolves an open-high-low-close group among five
// curves. A group is kept in two places that have to agree: OHLCGroup, indexed by the Open curve,
// holds the other curves, flags and colours, while OHLCRole is 1 for the Open curve, 2 for its
// members and 0 for the rest. Scripts are registered before OpenOhlc, which returns only when the
// dialog has ended. The Open list starts with curve 1 at row 0; the High, Low and Close lists have
// None there, so their row is the curve number.
class OhlcDialogTest : public StyleDialogTest {
 protected:
  // Five curves: Open, High, Low and Close prices and a volume.
  void Fresh() override {
    StyleDialogTest::Fresh();
    PlotDocument &d = Doc();
    d.NumCurves = 5;
    const char *legends[] = {"", "Open price", "High", "Low", "Close", "Volume"};
    for (int c = 1; c <= 5; ++c) {
      std::snprintf(d.Legend[c], sizeof d.Legend[c], "%s", legends[c]);
      d.AdviseCurveChanged[c] = 1;  // as an undo step leaves them
    }
  }
  static void Group(PlotDocument &d) {
    d.OHLCRole[1] = 1;
    d.OHLCRole[2] = d.OHLCRole[3] = d.OHLCRole[4] = 2;
    d.OHLCGroup[1] = OhlcSettings{2, 3, 4, 1, static_cast<int32_t>(RGB(0, 255, 0)), 255, 0};
  }
  static INT_PTR OpenOhlc() {
    return kv_OpenOptionDialog(1, "OHLC", nullptr, kv_OhlcDlgProc, 0, kOhlcHelpContext, kFollowMarkModified);
  }
};

TEST_F(OhlcDialogTest, OkStoresTheGroupAsOneUndoStep) {
  struct Case {
    const char *name;
    std::function<void(PlotDocument &)> prepare;
    std::function<void(DialogControls &)> steps;
    std::vector<int32_t> roles;  // curves 1..5 afterwards
    OhlcSettings group;          // of curve 1 afterwards
  };
  // Dissolving a group resets the roles but not the whole record: in the second case High 2 and
  // Close 4 stay, with Low at 0.
  const std::vector<Case> cases = {
      {"grouped by the legends",
       nullptr,
       [](DialogControls &c) {
         // The three choices are folded into one number, 234 for High 2, Low 3 and Close 4. The
         // legend "Open price" shows that a legend may hold more than the bare word.
         EXPECT_EQ(c.Chosen(131) * 100 + c.Chosen(132) * 10 + c.Chosen(133), 234);
         c.Check(301, true);
       },
       {1, 2, 2, 2, 0},
       OhlcSettings{2, 3, 4, 16, 0, 0, 0}},
      {"None for Low dissolves the group",
       Group,
       [](DialogControls &c) { c.Choose(132, 0); },
       {0, 0, 0, 0, 0},
       OhlcSettings{2, 0, 4, 1, static_cast<int32_t>(RGB(0, 255, 0)), 255, 0}},
      {"another Close curve",
       Group,
       [](DialogControls &c) {
         EXPECT_TRUE(c.Checked(300));
         // Curve 5 takes the place of curve 4, which has to return to role 0. Clearing 300 below
         // takes flag 1 away.
         c.Choose(133, 5);
         c.Check(300, false);
       },
       {1, 2, 2, 0, 2},
       OhlcSettings{2, 3, 5, 0, static_cast<int32_t>(RGB(0, 255, 0)), 255, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // The first case passes nullptr, which makes an empty function, and calling that would throw.
    if (c.prepare) c.prepare(Doc());
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("OHLC", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenOhlc(), 1);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Doc().OHLCRole[k], c.roles[static_cast<size_t>(k - 1)]) << "curve " << k;
    const OhlcSettings &g = Doc().OHLCGroup[1];
    EXPECT_EQ(g.HighCurve * 100 + g.LowCurve * 10 + g.CloseCurve,
              c.group.HighCurve * 100 + c.group.LowCurve * 10 + c.group.CloseCurve);
    EXPECT_EQ(g.Flags, c.group.Flags);
    EXPECT_EQ(g.UpColor, c.group.UpColor);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo OHLC Options\tCtrl+Z");
    // A single step has to take back the roles and the group together.
    kv_UndoStep(1);
    EXPECT_TRUE(Unchanged(before));
  }
}

TEST_F(OhlcDialogTest, EachOpenCurveKeepsItsEditedGroupAndColours) {
  Group(Doc());
  COLORREF picked = 0;
  DialogDriver driver;
  driver.When("OHLC", [&picked](DialogControls &d) {
    d.Check(301, true);
    picked = PickColour(d.window(), 501, 0, 3);
    // Row 4 is curve 5, the volume. It has no group, so its High list has no selection (-1), which
    // is not the same as None at row 0.
    d.Choose(130, 4);
    EXPECT_FALSE(d.Checked(301));
    EXPECT_EQ(d.Chosen(131), -1);
    d.Choose(130, 0);
    EXPECT_TRUE(d.Checked(301));
    d.Press(IDOK);
  });
  EXPECT_EQ(OpenOhlc(), 1);
  // The 1 came with the prepared group and 16 is box 301; both survive the visit to curve 5, which
  // itself stays outside any group.
  EXPECT_EQ(Doc().OHLCGroup[1].Flags, 1 + 16);
  EXPECT_EQ(Doc().OHLCGroup[1].DownColor, static_cast<int32_t>(picked));
  EXPECT_EQ(Doc().OHLCRole[5], 0);
}

TEST_F(OhlcDialogTest, CancelLeavesNoTraceAndOkTakesASnapshotEvenWithoutUndo) {
  Group(Doc());
  const PlotDocument before = Doc();
  DialogDriver driver;
  driver.When("OHLC", [](DialogControls &d) {
    d.Choose(131, 0);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(OpenOhlc(), 0);
  EXPECT_TRUE(Unchanged(before));
  g_AllowUndo = 0;
  driver.When("OHLC", [](DialogControls &d) { d.Press(IDOK); });
  EXPECT_EQ(OpenOhlc(), 1);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
  // The switch is global, so it is turned on again for the tests that follow.
  g_AllowUndo = 1;
}

}  // namespace
