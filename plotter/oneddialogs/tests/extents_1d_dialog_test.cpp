// MSCALE1D: fixed value extents, tick spacing and plot size, the checks of OK and plot clicks.
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "document_fixture.h"
#include "documents/document_table.h"
#include "oneddialogs/oned_dialog_ids.h"
#include "oneddialogs/oned_dialogs.h"

namespace {

// The tests run the real dialog on document 1 and look at it afterwards. Each starts from Reset,
// whose values are chosen so that a field wrongly written or wrongly left alone can be seen.
class Extents1DDialogTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    Reset();
  }
  // Document 1: one-dimensional, values shown from 1 to 9, automatic ticks, a 6 by 4 inch plot not fixed, zoomed.
  static void Reset() {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindOneD;
    d.ManualScaleFlags = 0;
    d.Settled.ExtentYLow[1] = 1;
    d.Settled.ExtentYHigh[1] = 9;
    // The manual limits differ from the extents of 1 and 9, so a test can tell whether OK copied
    // the new extents into them.
    d.ManualYLow[1] = d.ManualYHigh[1] = 0;
    d.TickMethod = 0;
    d.Settled.NumTicks[2] = 4;
    d.Settled.TickInterval[2] = 0.5;
    d.UserSize = 0;
    d.PlotWidth = 6;
    d.PlotHeight = 4;
    // Starting zoomed lets the cases see that fixed extents clear the zoom and that an OK without
    // them leaves it.
    d.Zoomed = 1;
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
  static INT_PTR Open() {
    return kv_RunOptionDialog(1, "MSCALE1D", nullptr, kv_Extents1DDlgProc, 0, kExtentsHelpContext);
  }
};

// A null before or check is skipped, an empty box means that no message is expected, and a
// selected of 0 leaves the focus unchecked.
struct ExtentsCase {
  const char *name;
  std::function<void(PlotDocument &)> before;
  std::function<void(DialogControls &)> steps;  // then OK, and Cancel when the dialog is still open
  INT_PTR result;
  std::string box;  // the message shown, if any
  int selected;     // the edit that then has the focus
  std::function<void(const PlotDocument &)> check;
};

TEST_F(Extents1DDialogTest, OkChecksAndStoresTheFields) {
  const std::vector<ExtentsCase> cases = {
      {"fixed extents", nullptr,
       [](DialogControls &d) {
         // The extents begin as not specified, so their edits must be greyed until the box is
         // checked.
         EXPECT_FALSE(d.Enabled(IDC_EXT1D_LOW));
         d.Check(IDC_EXT1D_SPECIFY, true);
         EXPECT_TRUE(d.Enabled(IDC_EXT1D_LOW));
         d.SetText(IDC_EXT1D_LOW, "-2");
         d.SetText(IDC_EXT1D_HIGH, "12.5");
       },
       1, "", 0,
       [](const PlotDocument &d) {
         // The check box alone sets 1; a successful OK turns it into 255.
         EXPECT_EQ(d.ManualScaleFlags, 255);
         EXPECT_EQ(d.Settled.ExtentYLow[1], -2);
         EXPECT_EQ(d.ManualYHigh[1], 12.5);
         EXPECT_EQ(d.Zoomed, 0);
       }},
      {"equal extents", nullptr,
       [](DialogControls &d) {
         d.Check(IDC_EXT1D_SPECIFY, true);
         d.SetText(IDC_EXT1D_LOW, "5");
         d.SetText(IDC_EXT1D_HIGH, "5");
       },
       0, "High value must be greater than low value.", IDC_EXT1D_LOW,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.ManualScaleFlags, 0);
         // The refused OK had already put 5 into the dialog's copy. The document must still hold 1
         // after Cancel.
         EXPECT_EQ(d.Settled.ExtentYLow[1], 1);
       }},
      {"extents not specified", nullptr, [](DialogControls &d) { d.SetText(IDC_EXT1D_LOW, "-50"); }, 1, "", 0,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.ManualScaleFlags, 0);
         // The -50 was put into a greyed edit and must be ignored, although OK succeeds.
         EXPECT_EQ(d.Settled.ExtentYLow[1], 1);
         EXPECT_EQ(d.ManualYLow[1], 0);
         EXPECT_EQ(d.Zoomed, 1);
       }},
      {"a number kept across modes", nullptr,
       [](DialogControls &d) {
         EXPECT_FALSE(d.Enabled(IDC_EXT1D_TICK));
         d.Check(IDC_EXT1D_NUMBER, true);
         EXPECT_EQ(d.Text(IDC_EXT1D_TICK_LABEL), "No. of tick intervals:");
         EXPECT_EQ(d.Text(IDC_EXT1D_TICK), "4");
         // The 7 is never confirmed by OK before the mode changes. It must be stored when the
         // interval button is chosen, and shown again on the way back to the number.
         d.SetText(IDC_EXT1D_TICK, "7");
         d.Check(IDC_EXT1D_INTERVAL, true);
         EXPECT_EQ(d.Text(IDC_EXT1D_TICK_LABEL), "Tick mark interval:");
         EXPECT_EQ(d.Text(IDC_EXT1D_TICK), "0.5");
         d.Check(IDC_EXT1D_NUMBER, true);
         EXPECT_EQ(d.Text(IDC_EXT1D_TICK), "7");
       },
       1, "", 0,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.TickMethod, 1);
         EXPECT_EQ(d.Settled.NumTicks[2], 7);
       }},
      {"no tick intervals", nullptr,
       [](DialogControls &d) {
         d.Check(IDC_EXT1D_NUMBER, true);
         d.SetText(IDC_EXT1D_TICK, "0");
       },
       0, "Number of tick marks must be > 0.", IDC_EXT1D_TICK,
       [](const PlotDocument &d) { EXPECT_EQ(d.TickMethod, 0); }},
      {"a negative interval", nullptr,
       [](DialogControls &d) {
         // The dialog must ask for the interval first, as the same edit holds a count or an
         // interval depending on the mode.
         d.Check(IDC_EXT1D_INTERVAL, true);
         d.SetText(IDC_EXT1D_TICK, "-1");
       },
       0, "Tick mark interval must be > 0.", IDC_EXT1D_TICK, nullptr},
      {"a stored mode beyond the buttons", [](PlotDocument &d) { d.TickMethod = 5; },
       [](DialogControls &d) { EXPECT_TRUE(d.Checked(IDC_EXT1D_INTERVAL)); }, 1, "", 0,
       [](const PlotDocument &d) { EXPECT_EQ(d.TickMethod, 2); }},
      {"an empty height", nullptr,
       [](DialogControls &d) {
         d.Check(IDC_EXT1D_SIZE, true);
         // Empty text reads as 0 inches. The width is still 6, so the message must lead to the
         // height.
         d.SetText(IDC_EXT1D_HEIGHT, "");
       },
       0, "Plot dimensions must be > 0.", IDC_EXT1D_HEIGHT, [](const PlotDocument &d) { EXPECT_EQ(d.UserSize, 0); }},
      {"a plot size", nullptr,
       [](DialogControls &d) {
         d.Check(IDC_EXT1D_SIZE, true);
         d.SetText(IDC_EXT1D_WIDTH, "5.5");
       },
       1, "", 0,
       [](const PlotDocument &d) {
         EXPECT_EQ(d.UserSize, 1);
         EXPECT_EQ(d.PlotWidth, 5.5);
         // The untouched height goes out to text and back, and must still be exactly 4.
         EXPECT_EQ(d.PlotHeight, 4);
       }},
  };
  for (const ExtentsCase &c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp resets the document once per test, but the cases of this table share it.
    Reset();
    if (c.before) c.before(Doc());
    boxes_.clear();
    DialogDriver driver;
    driver.When("MSCALE1D", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
      // An accepted OK has closed the dialog, so its controls can no longer be asked about the
      // focus.
      if (d.Ended()) return;
      // The focus must be looked at before Cancel, while the refused dialog is still open.
      if (c.selected != 0) { EXPECT_TRUE(d.HasFocus(c.selected)); }
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(Open(), c.result);
    EXPECT_EQ(boxes_, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    if (c.check) c.check(Doc());
  }
}

TEST_F(Extents1DDialogTest, APlotClickFillsTheFocusedValueAndMovesOn) {
  DialogDriver driver;
  driver.When("MSCALE1D", [](DialogControls &d) {
    // The value edits are greyed until this box is checked, and a greyed control cannot take the
    // focus that the click depends on.
    d.Check(IDC_EXT1D_SPECIFY, true);
    d.Focus(IDC_EXT1D_HIGH);
    // The second coordinate is the value; the 0.5 across the plot must have no effect.
    d.ClickPlot(0.5, 42.25);
    EXPECT_EQ(d.Text(IDC_EXT1D_HIGH), "42.25");
    EXPECT_FALSE(d.HasFocus(IDC_EXT1D_HIGH));
    // With the focus on the check box the next click has no edit to fill, so the low value stays
    // at 1 and the 7 is dropped.
    d.Focus(IDC_EXT1D_SPECIFY);
    d.ClickPlot(0.5, 7);  // no value edit has the focus
    EXPECT_EQ(d.Text(IDC_EXT1D_LOW), "1");
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(), 1);
  // The clicked value is only text until OK reads it. It passes the check there, since the low
  // value 1 is below 42.25.
  EXPECT_EQ(Doc().Settled.ExtentYHigh[1], 42.25);
}

}  // namespace
