// The multiple axes dialog: the second X and Y axes and the curves' axes reach the record on OK, refusals keep it
// open, Cancel leaves no trace.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "documents/extra_axes.h"
#include "scale_dialog_fixture.h"
#include "scaledialogs/scale_dialogs.h"

namespace {

// Checks how the multiple axes dialog turns radio buttons, offsets, factors and a per-curve axis
// choice into the document's axis fields. Reset prepares four curves on one Y axis, and OpenAxes
// or the table loop runs a script registered beforehand with DialogDriver. Copies of the record
// taken before opening are compared byte by byte after an undo or a Cancel, so the starting
// document must already look the way an undo leaves it. Table rows may add their own preparation
// between Reset and that copy.
class MultipleAxesTest : public ScaleDialogsTest {
 protected:
  // Four curves on Y1, one Y axis, no second X axis.
  void Reset() override {
    ScaleDialogsTest::Reset();
    PlotDocument &d = Doc();
    d.NumCurves = 4;
    for (int c = 1; c <= kMaxCurves; ++c) d.AxisNum[c] = 1;
    // Without these marks the byte comparison after kv_UndoStep would differ from the copy taken
    // before the dialog.
    for (int c = 1; c <= 4; ++c) d.AdviseCurveChanged[c] = 1;  // as an undo step leaves them
    // The trailing blanks test trimming: the list must show "3: Pressure". The emptied legends 2
    // and 4 must show as "Curve #2" and "Curve #4".
    std::snprintf(d.Legend[3], sizeof d.Legend[3], "Pressure   ");
    d.Legend[2][0] = d.Legend[4][0] = '\0';
    d.XAxisMode = d.YAxisType = d.IndependentTicks = 0;
    d.X2Offset = 0, d.X2Factor = 1;
    d.NumYAxes = 1;
    for (int k = 2; k <= kMaxYAxes; ++k) kv_SetYAxisRecord(d, k, YAxisRecord{});
    // Nonzero on purpose, so that a case can tell whether OK cleared the zoom or left it alone.
    d.Zoomed = 1, d.ZoomState = 2;
  }
  static INT_PTR OpenAxes() { return Open("MULTIPLEAXES", kv_MultipleAxesDlgProc); }
};

TEST_F(MultipleAxesTest, OpensShowingTheControlsOfTheOptionsInForce) {
  DialogDriver driver;
  driver.When("MULTIPLEAXES", [](DialogControls &d) {
    // Radios 48 and 49 choose without or with a second X axis; 50, 51 and 52 choose no second Y
    // axis, a dependent one or an independent one.
    EXPECT_TRUE(d.Checked(48));
    EXPECT_TRUE(d.Checked(50));
    EXPECT_FALSE(d.Visible(144));
    EXPECT_FALSE(d.Visible(146));
    EXPECT_FALSE(d.Visible(130));
    // Curve 1 is not offered, so a list position is the curve number less 2: position 1 is curve
    // 3.
    EXPECT_EQ(d.Entries(130), (std::vector<std::string>{"2: Curve #2", "3: Pressure", "4: Curve #4"}));
    d.Check(52, true);
    EXPECT_TRUE(d.Visible(130));
    // 53 puts the chosen curve on Y1 and 54 on Y2; here the curve is still on Y1.
    EXPECT_TRUE(d.Checked(53));
    d.Check(51, true);
    EXPECT_FALSE(d.Visible(130));
    EXPECT_TRUE(d.Visible(147));
    // The factor comes from the cleared axis record, so a dependent axis needs a factor typed
    // before OK accepts it.
    EXPECT_EQ(d.Text(147), "0");
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(OpenAxes(), 0);
}

TEST_F(MultipleAxesTest, OkStoresTheAxesAsOneUndoStep) {
  struct Case {
    const char *name;
    std::function<void(PlotDocument &)> prepare;
    std::function<void(DialogControls &)> steps;
    std::function<void(const PlotDocument &)> check;
  };
  const std::vector<Case> cases = {
      {"a second X axis", nullptr,
       [](DialogControls &c) {
         c.Check(49, true);
         c.SetText(144, "5");
         c.SetText(145, "2.5");
       },
       [](const PlotDocument &d) {
         EXPECT_EQ(d.XAxisMode, 1);
         EXPECT_EQ(d.X2Offset, 5);
         EXPECT_EQ(d.X2Factor, 2.5);
       }},
      {"Y2 = 100 - Y1", nullptr,
       [](DialogControls &c) {
         c.Check(51, true);
         // Offset 100 and factor -1 mirror the axis: where Y1 is 30, Y2 is 70.
         c.SetText(146, "100");
         c.SetText(147, "-1");
       },
       [](const PlotDocument &d) {
         // Two small fields are checked in one number: 12 is axis type 1 with two axes. Below, 11
         // is type 1 based on axis 1.
         EXPECT_EQ(d.YAxisType * 10 + d.NumYAxes, 12);
         const YAxisRecord y2 = kv_GetYAxisRecord(d, 2);
         EXPECT_EQ(y2.AxisType * 10 + y2.BaseAxis, 11);
         EXPECT_EQ(kv_PackedValue(y2.AxisOffset), 100);
         EXPECT_EQ(kv_PackedValue(y2.AxisFactor), -1);
       }},
      {"curve 3 on an independent Y2", nullptr,
       [](DialogControls &c) {
         c.Check(52, true);
         c.Choose(130, 1);
         c.Check(54, true);
         c.Check(300, true);
       },
       [](const PlotDocument &d) {
         EXPECT_EQ(d.YAxisType * 10 + d.NumYAxes, 22);
         EXPECT_EQ(kv_GetYAxisRecord(d, 2).AxisType, 2);
         // 21 means that curve 3 moved to axis 2 while curve 2 stayed on axis 1.
         EXPECT_EQ(d.AxisNum[3] * 10 + d.AxisNum[2], 21);
         // Both zoom fields, 1 and 2 at the start, are cleared when an independent axis comes in.
         EXPECT_EQ(d.Zoomed + d.ZoomState, 0);
         EXPECT_EQ(d.IndependentTicks, 1);
       }},
      {"an independent Y2 without curves falls back to one axis", nullptr, [](DialogControls &c) { c.Check(52, true); },
       [](const PlotDocument &d) {
         // 1 is axis type 0 with one axis. As no curve was put on Y2, the choice is dropped and
         // the zoom below stays.
         EXPECT_EQ(d.YAxisType * 10 + d.NumYAxes, 1);
         EXPECT_EQ(d.ZoomState, 2);
       }},
      {"from an independent to a dependent Y2",
       [](PlotDocument &d) {
         d.YAxisType = 2, d.NumYAxes = 2, d.AxisNum[4] = 2;
         // The last value, 4, is the factor expected after OK, although the script never types
         // one.
         kv_SetYAxisRecord(d, 2, YAxisRecord{2, 1, 0, 3, 4});
       },
       [](DialogControls &c) {
         EXPECT_TRUE(c.Checked(52));
         c.Choose(130, 2);
         EXPECT_TRUE(c.Checked(54));
         c.Check(51, true);
       },
       [](const PlotDocument &d) {
         // Y2 now follows Y1 and keeps no curves of its own, so curve 4 goes back to axis 1.
         EXPECT_EQ(d.AxisNum[4], 1);
         const YAxisRecord y2 = kv_GetYAxisRecord(d, 2);
         EXPECT_EQ(y2.AxisType * 10 + y2.BaseAxis, 11);
         EXPECT_EQ(kv_PackedValue(y2.AxisFactor), 4);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Rows with nullptr hold an empty std::function, and calling one would throw.
    if (c.prepare) c.prepare(Doc());
    // Copied after the row's preparation, because the undo must lead back to the prepared state
    // and not to the one Reset left.
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("MULTIPLEAXES", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenAxes(), 1);
    c.check(Doc());
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Multiple axes\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_EQ(std::memcmp(&before, &Doc(), sizeof before), 0);
  }
}

TEST_F(MultipleAxesTest, AZeroFactorKeepsTheDialogOpen) {
  struct Case {
    int option;  // radio of the axis
    int field;   // the factor's field
    const char *message;
  };
  for (const Case &c : {Case{49, 145, "B must be > 0."}, Case{51, 147, "D must be > 0."}}) {
    SCOPED_TRACE(c.message);
    // The messages pile up across the loop, and the check below expects exactly one.
    boxes_.clear();
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("MULTIPLEAXES", [&c](DialogControls &d) {
      d.Check(c.option, true);
      d.SetText(c.field, "0");
      d.Press(IDOK);
      EXPECT_FALSE(d.Ended());
      EXPECT_TRUE(d.HasFocus(c.field));
      // The refused OK leaves the dialog open, so the script has to end it itself.
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(OpenAxes(), 0);
    EXPECT_EQ(boxes_, std::vector<std::string>{c.message});
    EXPECT_EQ(std::memcmp(&before, &Doc(), sizeof before), 0);
  }
}

TEST_F(MultipleAxesTest, OneCurveCannotHaveAnIndependentY2) {
  Doc().NumCurves = 1;
  // A stored type 2 cannot stand with a single curve: the dialog opens with 50 checked instead,
  // and OK writes type 0.
  Doc().YAxisType = 2;
  DialogDriver driver;
  driver.When("MULTIPLEAXES", [](DialogControls &d) {
    EXPECT_FALSE(d.Enabled(52));
    EXPECT_TRUE(d.Checked(50));
    d.Press(IDOK);
  });
  EXPECT_EQ(OpenAxes(), 1);
  EXPECT_EQ(Doc().YAxisType, 0);
}

}  // namespace
