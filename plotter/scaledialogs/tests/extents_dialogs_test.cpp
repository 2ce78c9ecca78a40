// The extents, intervals and size dialogs: fields into the record on OK, nothing on Cancel, refused fields with
// their messages, times of day and dates in the extent fields, tick interval units, plot clicks and equal units.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "text/value_text.h"
#include "dialog_driver.h"
#include "dialogs/plot_pick.h"
#include "scale_dialog_fixture.h"
#include "scaledialogs/scale_dialogs.h"
#include "undo/undo.h"

namespace {

using Steps = std::function<void(DialogControls &)>;
using Check = std::function<void(const PlotDocument &)>;

// Opens each dialog on a document with known values and drives it through DialogDriver, whose
// steps run while the dialog is up. Tests that loop over cases call Reset again wherever a case
// may change the document.
class ExtentsDialogsTest : public ScaleDialogsTest {
 protected:
  // A linear XY document with automatic extents and ticks, and no undo steps.
  void Reset() override {
    ScaleDialogsTest::Reset();
    PlotDocument &d = Doc();
    d.DocumentKind = kKindXY;
    d.ScaleType = 1;
    d.NumberFormatX = d.NumberFormatY = 0;
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10;
    // Each Y axis gets a range of its own, -1 to 1 up to -4 to 4, so a value read from the wrong
    // axis shows.
    for (int k = 1; k <= 4; ++k) d.Settled.ExtentYLow[k] = -k, d.Settled.ExtentYHigh[k] = k;
    d.ManualScaleFlags = 0;
    d.TickMethod = 0;
    // The triangle test counts on these numbers: it expects 4 ticks or an interval of 2.5 to
    // survive when only the other one is typed.
    d.Settled.NumTicks[1] = d.Settled.NumTicks[2] = 4;
    d.Settled.TickInterval[1] = d.Settled.TickInterval[2] = 2.5;
    d.MinorGridLines[1] = d.MinorGridLines[2] = 0;
    d.UserSize = 0;
    d.PlotWidth = 6, d.PlotHeight = 4;
    d.InvertAxis = 0;
    d.YAxisType = 0;
    d.DataProcessMode = 0;
  }
  // Runs the steps in MANUALSCALE and presses OK; the dialog's result.
  static INT_PTR RunManualScale(const Steps &steps, const char *name = "MANUALSCALE",
                                DLGPROC procedure = kv_ManualScaleDlgProc) {
    // The driver must know its steps before Open, which returns only when the dialog has ended.
    // Steps that end the dialog themselves keep their own result, so a test can cancel from inside
    // its steps and get 0; otherwise OK is pressed for them.
    DialogDriver driver;
    driver.When(name, [&steps](DialogControls &d) {
      steps(d);
      if (!d.Ended()) d.Press(IDOK);
    });
    return Open(name, procedure);
  }
  // Expected texts come from the program's own formatter with an explicit format code, so a test
  // states which code the dialog must choose and not how a date is spelled.
  static std::string Shown(double value, int code) {  // as the dialog shows it for the document
    char text[64] = "";
    kv_FormatValueByCode(Doc(), value, code, text);
    return text;
  }
};

// One accepted edit: before adjusts the fresh document, steps work the open dialog, and after
// checks the record once OK has stored it.
struct OkCase {
  const char *name;
  std::function<void(PlotDocument &)> before;
  Steps steps;
  Check after;
};

// Each case must be accepted without a message, store its values and come back with a single undo.
TEST_F(ExtentsDialogsTest, OkStoresTheFieldsAndUndoesAsOneStep) {
  const std::vector<OkCase> cases = {
      {"manual extents of X, Y and Y2", [](PlotDocument &d) { d.YAxisType = 2; },
       [](DialogControls &c) {
         c.Check(300, true);
         c.SetText(144, "-2");
         c.SetText(145, "8");
         // A field takes an expression as well as a number: "=2*3" is stored as 6.
         c.SetText(146, "=2*3");
         c.SetText(147, "12");
         c.SetText(149, "40");
       },
       [](const PlotDocument &d) {
         // The one box sets all eight low bits, 1 + 2 + ... + 128, though only X, Y and Y2 are
         // edited here.
         EXPECT_EQ(d.ManualScaleFlags, 255);
         EXPECT_EQ(d.Settled.ExtentXLow, -2);
         EXPECT_EQ(d.ManualXHigh, 8);
         EXPECT_EQ(d.ManualYLow[1], 6);
         EXPECT_EQ(d.ManualYHigh[1], 12);
         EXPECT_EQ(d.ManualYHigh[2], 40);
         EXPECT_EQ(d.Zoomed, 0);
         EXPECT_EQ(d.ZoomState, 0);
       }},
      {"extents off: fields not read", [](PlotDocument &d) { d.ManualXLow = 77; },
       [](DialogControls &c) {
         EXPECT_FALSE(c.Enabled(144));
         // The text is put in although the field is disabled. OK must ignore it, so the extent
         // stays 0 and the manual value stays 77.
         c.SetText(144, "-2");
       },
       [](const PlotDocument &d) {
         EXPECT_EQ(d.ManualScaleFlags, 0);
         EXPECT_EQ(d.Settled.ExtentXLow, 0);
         EXPECT_EQ(d.ManualXLow, 77);
       }},
      {"hours wrap past midnight",
       [](PlotDocument &d) { d.NumberFormatX = 5, d.ManualScaleFlags = 1, d.Settled.ExtentXHigh = 23; },
       [](DialogControls &c) {
         c.SetText(144, "22:00");
         // The high time is earlier than the low one, so it belongs to the next day: 2 + 24 = 26
         // hours, which keeps high above low.
         c.SetText(145, "02:00");
       },
       [](const PlotDocument &d) {
         EXPECT_EQ(d.Settled.ExtentXLow, 22);
         EXPECT_EQ(d.Settled.ExtentXHigh, 26);
       }},
      {"fractional days keep their day",
       [](PlotDocument &d) {
         d.NumberFormatX = 20, d.ManualScaleFlags = 1, d.Settled.ExtentXLow = 500.25, d.Settled.ExtentXHigh = 500.75;
       },
       [](DialogControls &c) {
         // Only times of day are typed. The day, 500, has to come from the extents already in the
         // record: 06:00 is a quarter of a day and gives 500.25, 18:00 gives 500.75.
         c.SetText(144, "06:00");
         c.SetText(145, "18:00");
       },
       [](const PlotDocument &d) {
         EXPECT_DOUBLE_EQ(d.Settled.ExtentXLow, 500.25);
         EXPECT_DOUBLE_EQ(d.Settled.ExtentXHigh, 500.75);
       }},
      {"polar: the manual X extents are the data's",
       [](PlotDocument &d) { d.ScaleType = 8, d.ManualScaleFlags = 1, d.DataXMin = 1, d.DataXMax = 3; },
       [](DialogControls &c) {
         // A polar plot hides the X extent field and the X inversion box, so the manual X extents
         // are filled from the data's minimum and maximum, 1 and 3.
         EXPECT_FALSE(c.Visible(144));
         EXPECT_FALSE(c.Visible(303));
         c.SetText(147, "9");
       },
       [](const PlotDocument &d) {
         EXPECT_EQ(d.ManualXLow, 1);
         EXPECT_EQ(d.ManualXHigh, 3);
         EXPECT_EQ(d.ManualYHigh[1], 9);
         EXPECT_EQ(d.InvertAxis, 0);
       }},
      {"inversion, tick numbers, minor divisions and size", [](PlotDocument &d) { d.InvertAxis = 1; },
       [](DialogControls &c) {
         // The document opens with bit 1 set for X. Clearing that box and checking the Y one must
         // leave bit 2 alone, hence the 2 expected below.
         c.Check(303, false);
         c.Check(304, true);
         c.Check(51, true);
         // The blank, the plus sign and the trailing letter are passed over, and 7 is stored.
         c.SetText(154, " +7x");
         c.SetText(155, "3");
         // One minor division means no minor lines and is stored as 0, while 5 is stored as it is.
         // The field shows a stored 0 as "1" again.
         c.SetText(158, "1");
         c.SetText(159, "5");
         c.Check(302, true);
         c.SetText(156, "5");
         c.SetText(157, "3");
       },
       [](const PlotDocument &d) {
         EXPECT_EQ(d.InvertAxis, 2);
         EXPECT_EQ(d.TickMethod, 1);
         EXPECT_EQ(d.Settled.NumTicks[1], 7);
         EXPECT_EQ(d.Settled.NumTicks[2], 3);
         EXPECT_EQ(d.MinorGridLines[1], 0);
         EXPECT_EQ(d.MinorGridLines[2], 5);
         EXPECT_EQ(d.UserSize, 1);
         EXPECT_EQ(d.PlotWidth, 5);
         EXPECT_EQ(d.PlotHeight, 3);
       }},
      {"date interval typed in the chosen unit",
       [](PlotDocument &d) { d.NumberFormatX = 6, d.TickMethod = 2, d.Settled.TickInterval[1] = 1; },
       [](DialogControls &c) {
         // Date intervals are stored in days whatever unit is chosen, so 12 hours become 12 / 24 =
         // 0.5.
         c.Choose(130, 3);  // Hours
         c.SetText(154, "12");
       },
       [](const PlotDocument &d) { EXPECT_DOUBLE_EQ(d.Settled.TickInterval[1], 0.5); }},
      {"polar angle interval in degrees", [](PlotDocument &d) { d.ScaleType = 8, d.TickMethod = 2; },
       [](DialogControls &c) { c.SetText(154, "45"); },
       [](const PlotDocument &d) { EXPECT_DOUBLE_EQ(d.Settled.TickInterval[1], std::atan(1.0)); }},
  };
  for (const OkCase &c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.before(Doc());
    // Taken after the case's own changes, since undo must lead back to the document the dialog
    // opened on and not to the one Reset made.
    const PlotDocument before = Doc();
    EXPECT_EQ(RunManualScale(c.steps), 1);
    c.after(Doc());
    EXPECT_TRUE(boxes_.empty());
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Extents/Intervals/Size\tCtrl+Z");
    // A single step has to bring back extents, flags and tick method together; a second undo entry
    // for one OK would leave some of them changed.
    kv_UndoStep(1);
    EXPECT_EQ(Doc().Settled.ExtentXLow, before.Settled.ExtentXLow);
    EXPECT_EQ(Doc().ManualScaleFlags, before.ManualScaleFlags);
    EXPECT_EQ(Doc().TickMethod, before.TickMethod);
  }
}

// One refused edit: message is the text of the only box expected, and field is the control that
// must have the focus afterwards.
struct RefusedCase {
  const char *name;
  Steps steps;
  const char *message;
  int field;
};

// OK is pressed on a bad value, then Cancel. No Reset is needed between cases, because each one
// must leave the document as it found it.
TEST_F(ExtentsDialogsTest, RefusedFieldsKeepTheDialogOpenAndCancelLeavesNoTrace) {
  const std::vector<RefusedCase> cases = {
      {"equal extents", [](DialogControls &c) { c.Check(300, true), c.SetText(146, "3"), c.SetText(147, "3"); },
       "High and low values cannot be equal.", 147},
      {"no tick intervals", [](DialogControls &c) { c.Check(51, true), c.SetText(154, "0"); },
       "Number of tick marks must be > 0.", 154},
      {"negative Y interval", [](DialogControls &c) { c.Check(52, true), c.SetText(155, "-1"); },
       "Tick mark interval must be > 0.", 155},
      {"empty width", [](DialogControls &c) { c.Check(302, true), c.SetText(156, ""); }, "Plot dimensions must be > 0.",
       156},
      {"zero height", [](DialogControls &c) { c.Check(302, true), c.SetText(157, "0"); },
       "Plot dimensions must be > 0.", 157},
  };
  for (const RefusedCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes pile up across cases, and the comparison below wants exactly one.
    boxes_.clear();
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("MANUALSCALE", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
      // The dialog must still be open here, or the focus check and the Cancel that follow would
      // have no dialog to work on.
      EXPECT_FALSE(d.Ended());
      EXPECT_TRUE(d.HasFocus(c.field));
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(Open("MANUALSCALE", kv_ManualScaleDlgProc), 0);
    EXPECT_EQ(boxes_, std::vector<std::string>{c.message});
    // The whole record is compared byte for byte, so a value stored before the refusal shows up
    // even in a field that no case mentions.
    EXPECT_EQ(std::memcmp(&before, &Doc(), sizeof before), 0);
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  }
}

// The span of the extents decides how they are written. Dates 3.5 days apart use code 13, dates 30
// days apart use code 6, which has no time, and a 48 hour range falls back to plain numbers.
TEST_F(ExtentsDialogsTest, ExtentFieldsShowDatesTimesAndTheRowsInUse) {
  struct Case {
    const char *name;
    std::function<void(PlotDocument &)> before;
    std::function<void(DialogControls &)> check;
  };
  const std::vector<Case> cases = {
      {"dates within ten days show their times",
       [](PlotDocument &d) { d.NumberFormatX = 6, d.Settled.ExtentXLow = 40000.25, d.Settled.ExtentXHigh = 40003.5; },
       [](DialogControls &c) { EXPECT_EQ(c.Text(144), Shown(40000.25, 13)); }},
      {"a month of dates shows days",
       [](PlotDocument &d) { d.NumberFormatX = 6, d.Settled.ExtentXLow = 40000, d.Settled.ExtentXHigh = 40030; },
       [](DialogControls &c) {
         EXPECT_EQ(c.Text(145), Shown(40030, 6));
         EXPECT_EQ(c.Text(145).find(':'), std::string::npos);
       }},
      {"hours over a day are plain numbers",
       [](PlotDocument &d) { d.NumberFormatX = 5, d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 48; },
       [](DialogControls &c) { EXPECT_EQ(c.Text(145), Shown(48, 0)); }},
      {"processing rows and labels",
       [](PlotDocument &d) { d.DataProcessMode = 1, d.DataProcessParam2 = 3, d.IntegrationCount = 2, d.YAxisType = 2; },
       [](DialogControls &c) {
         EXPECT_EQ(c.Text(96), "&Time:");
         EXPECT_EQ(c.Text(102), "&Displacement:");
         // With this processing the row at 150 is in use and the one at 152 is not; with one Y
         // axis and no processing even 148 is hidden.
         EXPECT_TRUE(c.Visible(150));
         EXPECT_FALSE(c.Visible(152));
       }},
      {"one Y axis", [](PlotDocument &) {},
       [](DialogControls &c) {
         EXPECT_FALSE(c.Visible(148));
         EXPECT_FALSE(c.Visible(150));
         // The unit list needs a date, time or angle format, and X is a plain number here. The
         // interval field is disabled because ticks are automatic.
         EXPECT_FALSE(c.Visible(130));
         EXPECT_FALSE(c.Enabled(154));
         EXPECT_EQ(c.Text(158), "1");
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.before(Doc());
    DialogDriver driver;
    driver.When("MANUALSCALE", [&c](DialogControls &d) {
      c.check(d);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(Open("MANUALSCALE", kv_ManualScaleDlgProc), 0);
  }
}

// The stored interval is in the format's own unit, and the dialog picks the unit to show it in. In
// these cases that is the largest one giving a whole number above 1: 730 days are 2 years of 365,
// 90 days are 3 months of 30, 1.5 days are 36 hours, and 1/24 day is 60 minutes rather than 1
// hour.
TEST_F(ExtentsDialogsTest, IntervalsOpenInTheUnitThatSuitsThem) {
  struct Case {
    int32_t format;
    double interval;
    std::vector<std::string> units;
    // Index into units of the entry that must be selected.
    int unit;
    const char *shown;
  };
  const std::vector<std::string> days = {"Years", "Months", "Days", "Hours", "Minutes", "Seconds"};
  const std::vector<Case> cases = {
      {6, 730, days, 0, "2"},
      {6, 0.25, days, 3, "6"},
      {13, 1.5, days, 3, "36"},
      {6, 90, days, 1, "3"},
      {5, 0.5, {"Hours", "Minutes", "Seconds"}, 1, "30"},
      {20, 1.0 / 24, {"Hours", "Minutes", "Seconds"}, 1, "60"},
      {17, 2, {"Degrees", "Minutes", "Seconds"}, 0, "2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.format) + " " + std::to_string(c.interval));
    // Only Y gets a format with units, so its list at 131 is filled while the X list at 130 stays
    // hidden.
    Doc().NumberFormatY = c.format;
    Doc().TickMethod = 2;
    Doc().Settled.TickInterval[2] = c.interval;
    DialogDriver driver;
    driver.When("MANUALSCALE", [&c](DialogControls &d) {
      EXPECT_EQ(d.Entries(131), c.units);
      EXPECT_EQ(d.Chosen(131), c.unit);
      EXPECT_EQ(d.Text(155), c.shown);
      EXPECT_FALSE(d.Visible(130));
      d.Press(IDCANCEL);
    });
    Open("MANUALSCALE", kv_ManualScaleDlgProc);
  }
}

// One field serves both tick methods, so the dialog has to remember a text for each while the
// other is shown.
TEST_F(ExtentsDialogsTest, SwitchingTheTickMethodKeepsWhatWasTyped) {
  Doc().NumberFormatX = 6;
  Doc().TickMethod = 2;
  Doc().Settled.TickInterval[1] = 2;
  EXPECT_EQ(RunManualScale([](DialogControls &c) {
              EXPECT_EQ(c.Text(154), "2");
              c.Choose(130, 3);  // Hours: the number stays and is read in hours
              EXPECT_EQ(c.Text(154), "2");
              c.SetText(154, "36");
              // Going over to the number of ticks hides the unit and shows the document's 4. The
              // 36 typed before must return with the interval method, and its unit must still be
              // hours: 36 / 24 = 1.5 days.
              c.Check(51, true);
              EXPECT_FALSE(c.Visible(130));
              EXPECT_EQ(c.Text(154), "4");
              c.Check(52, true);
              EXPECT_EQ(c.Text(154), "36");
            }),
            1);
  EXPECT_DOUBLE_EQ(Doc().Settled.TickInterval[1], 1.5);
}

// Equal units needs a size set by the user and both dimensions. For 10 by 5 units in a 4 by 4
// plot, X has 0.4 per unit and Y 0.8, so equal scales call for a height of 5 * 0.4 = 2. An empty
// height or an unchecked size box gives a beep instead.
TEST_F(ExtentsDialogsTest, EqualUnitsReducesTheLongerSide) {
  struct Case {
    const char *x_high, *y_high, *width, *height;
    bool user_size;
    double width_after, height_after;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"10", "5", "4", "4", true, 4, 2, 0},
      {"5", "10", "4", "4", true, 2, 4, 0},
      {"10", "5", "4", "", true, 4, 0, 1},
      {"10", "5", "4", "4", false, 6, 4, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.x_high) + " " + c.height);
    Reset();
    // Starts Y at 0 like X, so the typed high values are the lengths of both ranges.
    Doc().Settled.ExtentYLow[1] = 0;
    beeps_ = 0;
    EXPECT_EQ(RunManualScale([&c](DialogControls &d) {
                d.Check(300, true);
                d.Check(302, c.user_size);
                EXPECT_EQ(d.Enabled(16), c.user_size);
                d.SetText(145, c.x_high);
                d.SetText(147, c.y_high);
                d.SetText(156, c.width);
                d.SetText(157, c.height);
                // Sent straight to the window, so the command also arrives in the case where the
                // button is disabled, which must answer with one beep.
                SendMessageA(d.window(), WM_COMMAND, 16, 0);
                d.Press(IDCANCEL);
              }),
              0);
    EXPECT_EQ(beeps_, c.beeps);
  }
}

// A click on the plot goes to the extent field that has the focus, after which the focus moves on.
TEST_F(ExtentsDialogsTest, PlotClicksFillTheFocusedExtentField) {
  Doc().YAxisType = 2;
  Doc().ManualScaleFlags = 1;
  EXPECT_EQ(RunManualScale([](DialogControls &c) {
              c.Focus(149);
              // Must be set before the click: a Y2 field takes the value on its own axis from
              // here, not the 4 passed to ClickPlot, which belongs to the first Y axis.
              g_PlotPick.PickAxisY[0] = 42.5;
              c.ClickPlot(3, 4);
              EXPECT_EQ(c.Text(149), "42.5");
              EXPECT_FALSE(c.HasFocus(149));
              c.Focus(144);
              c.ClickPlot(3.25, 4);
              EXPECT_EQ(c.Text(144), "3.25");
              EXPECT_TRUE(c.HasFocus(145));
              // The tick field is no extent field, so this click must leave the X high value,
              // focused just before, at 10.
              c.Focus(154);
              c.ClickPlot(9, 9);
              EXPECT_EQ(c.Text(145), "10");
            }),
            1);
  EXPECT_EQ(Doc().Settled.ExtentXLow, 3.25);
  EXPECT_EQ(Doc().Settled.ExtentYHigh[2], 42.5);
}

// A triangle plot has one tick field, and its value must reach both stored entries. The value of
// the method not chosen stays: 5 ticks keep the interval 2.5, and an interval of 0.2 keeps 4
// ticks.
TEST_F(ExtentsDialogsTest, TriangleTicksServeEverySide) {
  struct Case {
    int radio;
    const char *text;
    int32_t ticks;
    double interval;
  };
  for (const Case &c : {Case{51, "5", 5, 2.5}, Case{52, "0.2", 4, 0.2}}) {
    SCOPED_TRACE(c.text);
    Reset();
    Doc().ScaleType = 14;
    EXPECT_EQ(RunManualScale(
                  [&c](DialogControls &d) {
                    d.Check(c.radio, true);
                    d.SetText(154, c.text);
                  },
                  "MSCALETRI", kv_TriangleScaleDlgProc),
              1);
    EXPECT_EQ(Doc().Settled.NumTicks[1], c.ticks);
    EXPECT_EQ(Doc().Settled.NumTicks[2], c.ticks);
    EXPECT_DOUBLE_EQ(Doc().Settled.TickInterval[1], c.interval);
    EXPECT_DOUBLE_EQ(Doc().Settled.TickInterval[2], c.interval);
    bool enabled = false;
    // The undo text leaves out the extents, unlike that of MANUALSCALE, though both go through the
    // same helper here.
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Intervals/Size\tCtrl+Z");
  }
}

}  // namespace
