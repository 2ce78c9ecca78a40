// The grain size options dialog: sieve labels and custom sizes into the record and the program's list, the sieve
// series' labels, refusals of the user unit, Make defaults and Apply.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "documents/program_settings.h"
#include "scale_dialog_fixture.h"
#include "scaledialogs/scale_dialogs.h"
#include "undo/undo.h"

namespace {

// Runs the grain size dialog procedure under scripts that set controls and press buttons, then
// checks the document record, the program-wide size list, the undo menu and the settings file.
// Reset builds the starting document and runs from the base SetUp, and again for each row of the
// table test. A script has to be registered with DialogDriver before the dialog is opened, because
// the open call returns only with the dialog's result: 1 after OK, 0 after Cancel. Expectations
// inside a script therefore see the dialog while it is still open, those after it see what was
// kept.
class GrainSizeTest : public ScaleDialogsTest {
 protected:
  // A grain size plot in millimetres with nothing chosen and no custom sizes, the program's sizes 0.5, 0, 2, 0.
  void Reset() override {
    // The base Reset purges the undo files of document 1, so the undo text checked later belongs
    // to the case just run.
    ScaleDialogsTest::Reset();
    PlotDocument &d = Doc();
    d.ScaleType = 7;
    d.PolarAngleUnit = 0;
    d.GrainSizeOpts = d.GrainSizeOther = d.GrainSizeOptsEx = 0;
    d.Settled.UnitConversion1 = 1;
    d.YAxisType = 0;
    for (int k = 1; k <= 4; ++k) {
      d.UserGrainSizes[k] = UserGrainSize{};
      // Slots count from 1. The document's own slots are emptied just above, so any size shown at
      // opening must come from this list.
      g_UserGrainSizes[k] = UserGrainSize{k == 1 ? 0.5 : k == 3 ? 2.0 : 0.0, "program"};
    }
  }
  static INT_PTR OpenGrain() { return Open("GRAINSIZEFLAGS", kv_GrainSizeDlgProc); }
};

TEST_F(GrainSizeTest, OpensWithTheProgramsSizesInEmptySlotsAndTheSeriesLabels) {
  DialogDriver driver;
  driver.When("GRAINSIZEFLAGS", [](DialogControls &d) {
    // Fields 144, 146, 148 and 150 hold the sizes of slots 1 to 4. A size of 0 shows as an empty
    // field, not as "0".
    EXPECT_EQ(d.Text(144), "0.5");
    EXPECT_EQ(d.Text(146), "2");
    EXPECT_EQ(d.Text(148), "");
    EXPECT_EQ(d.Text(150), "");
    EXPECT_FALSE(d.Enabled(301));
    EXPECT_FALSE(d.Visible(152));
    EXPECT_EQ(d.Text(318), "#30");
    // Box 334 swaps the series labels in place: 301 turns from "6 inches" into "125 mm" and back,
    // and 359 is hidden meanwhile.
    d.Check(334, true);
    EXPECT_EQ(d.Text(301), "125 mm");
    EXPECT_EQ(d.Text(318), "850 \xb5m");
    EXPECT_FALSE(d.Visible(359));
    d.Check(334, false);
    EXPECT_EQ(d.Text(301), "6 inches");
    EXPECT_TRUE(d.Visible(359));
    // Checking 300 enables 301 but not the custom size field 144, which waits for its own box 330.
    d.Check(300, true);
    EXPECT_TRUE(d.Enabled(301));
    EXPECT_FALSE(d.Enabled(144));
    d.Check(330, true);
    EXPECT_TRUE(d.Enabled(144));
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(OpenGrain(), 0);
}

TEST_F(GrainSizeTest, OkStoresTheChoicesAsOneUndoStep) {
  struct Case {
    const char *name;
    std::function<void(DialogControls &)> steps;
    // Unsigned, because 0xF0000000 does not fit int32_t without narrowing; the record's signed
    // word is cast before the comparison.
    uint32_t flags;
    int32_t other, used;
    double size1;
    uint8_t units;
  };
  const std::vector<Case> cases = {
      {"sieves, other sizes and a custom size",
       [](DialogControls &c) {
         // 300 and 305 set bits 0 and 5, giving 0x21.
         c.Check(300, true);
         c.Check(305, true);
         // 359 and 372 lie 13 apart and set bits 0 and 13 of the second word, giving 0x2001.
         c.Check(359, true);
         c.Check(372, true);
         c.Check(330, true);
         c.SetText(144, "0.75");
         c.SetText(145, "Coarse silt and more");
         // Slot 2 is checked but its size is then cleared, so it does not count as used: the
         // expected word is 1, not 3.
         c.Check(331, true);
         c.SetText(146, "");
       },
       0x21, 0x2001, 1, 0.75, 0},
      {"classes, lines, series and direction",
       [](DialogControls &c) {
         c.Check(328, true);
         c.Check(329, true);
         c.Check(334, true);
         c.Check(335, true);
         c.Check(49, true);
       },
       0xF0000000u, 0, 0, 0.5, 1},
      {"user units",
       [](DialogControls &c) {
         // Choosing 50 reveals the conversion field 152 and is stored as unit 127.
         c.Check(50, true);
         EXPECT_TRUE(c.Visible(152));
         c.SetText(152, "25.4");
         c.SetText(153, "in");
       },
       0, 0, 0, 0.5, 127},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Needed for each row, since the first one stores 0.75 in the program's list and the later
    // ones expect 0.5 there.
    Reset();
    DialogDriver driver;
    driver.When("GRAINSIZEFLAGS", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open("GRAINSIZEFLAGS", kv_GrainSizeDlgProc), 1);
    const PlotDocument &d = Doc();
    EXPECT_EQ(static_cast<uint32_t>(d.GrainSizeOpts), c.flags);
    EXPECT_EQ(d.GrainSizeOther, c.other);
    EXPECT_EQ(d.GrainSizeOptsEx, c.used);
    EXPECT_EQ(d.UserGrainSizes[1].Size, c.size1);
    // OK writes the sizes to both places. In the rows that type no size, the record's empty slot
    // takes over the program's 0.5.
    EXPECT_EQ(g_UserGrainSizes[1].Size, c.size1);
    EXPECT_EQ(d.PolarAngleUnit, c.units);
    // 12 stands for axis type 1 with two axes.
    EXPECT_EQ(d.YAxisType * 10 + d.NumYAxes, 12);  // the scale's second axis is set up again
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Grain Size Options\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_EQ(Doc().GrainSizeOpts, 0);
  }
}

TEST_F(GrainSizeTest, AUserUnitAboveZeroOnly) {
  Doc().PolarAngleUnit = 127;
  const PlotDocument before = Doc();
  DialogDriver driver;
  driver.When("GRAINSIZEFLAGS", [](DialogControls &d) {
    d.SetText(152, "0");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    EXPECT_TRUE(d.HasFocus(152));
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(OpenGrain(), 0);
  EXPECT_EQ(boxes_, std::vector<std::string>{
                        "User-defined unit conversion for a Grain Size Distribution plot MUST be greater than 0."});
  // Comparing the whole record byte by byte catches a change in any field, not just in the unit.
  EXPECT_EQ(std::memcmp(&before, &Doc(), sizeof before), 0);
}

TEST_F(GrainSizeTest, MakeDefaultsWritesTheWordsWithoutTheAxisDirection) {
  const PlotDocument before = Doc();
  DialogDriver driver;
  driver.When("GRAINSIZEFLAGS", [](DialogControls &d) {
    d.Check(300, true);
    d.Check(335, true);
    d.Check(330, true);
    d.SetText(145, "Fine sand");
    d.Press(16);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(OpenGrain(), 0);
  // 300 gives bit 0; 335 is checked as well, but its bit is left out of the stored word.
  EXPECT_EQ(DefaultWord("GrainSizeOpts"), "1");
  EXPECT_EQ(DefaultWord("GrainSizeOptsEx"), "1");
  EXPECT_EQ(DefaultWord("UserGrainSize1"), "0.5,Fine sand");
  // Slot 4 has size 0. Only the size and the comma are compared, so the label after them does not
  // matter.
  EXPECT_EQ(DefaultWord("UserGrainSize4").substr(0, 2), "0,");
  EXPECT_EQ(std::memcmp(&before, &Doc(), sizeof before), 0);
}

TEST_F(GrainSizeTest, ApplyThenCancelLeavesNoTrace) {
  const PlotDocument before = Doc();
  DialogDriver driver;
  driver.When("GRAINSIZEFLAGS", [](DialogControls &d) {
    d.Check(328, true);
    d.Press(17);
    // The document already changes while the dialog is open; 328 is bit 28.
    EXPECT_EQ(Doc().GrainSizeOpts, 0x10000000);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(OpenGrain(), 0);
  EXPECT_EQ(std::memcmp(&before, &Doc(), sizeof before), 0);
  // Cancel takes the applied step back without leaving it to be redone.
  EXPECT_EQ(kv_UndoHistory().RedoBooks[1].Count, 0);
}

}  // namespace
