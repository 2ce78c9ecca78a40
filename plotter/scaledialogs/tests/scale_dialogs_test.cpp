// The polar and probability option dialogs: each control to its bits, Apply and Cancel, one undo step, and Make
// defaults.
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "scale_dialog_fixture.h"
#include "scaledialogs/scale_dialogs.h"
#include "undo/undo.h"

namespace {

// Checks that the polar and probability dialogs translate their boxes, radios and list into option
// words and back. Table rows give the word before, the steps and the word expected after; a script
// registered with DialogDriver plays the steps while the open call runs. Further tests follow
// Apply and Make defaults, where a final Cancel must restore the document yet leave the written
// default in place. The undo files are purged before each table row, so the undo checks concern
// that row alone.
struct PolarCase {
  const char *name;
  int32_t before;
  uint8_t unit;
  std::function<void(DialogControls &)> set;
  int32_t after;
  uint8_t unit_after;
};

TEST_F(ScaleDialogsTest, PolarOptionsAreBuiltFromTheControls) {
  const std::vector<PolarCase> cases = {
      {"degrees, clockwise, top, second radial line", 0, 0,
       [](DialogControls &d) {
         // The result adds up as 1 for box 300, 2 for box 301, 1024 for radio 49 and 2 * 4096 for
         // list position 2, together 9219. Radio 49 also sets the angle unit to 1.
         d.Check(49, true);
         d.Check(301, true);
         d.Check(300, true);
         d.Choose(130, 2);
       },
       9219, 1},
      {"each box", 0, 0,
       [](DialogControls &d) {
         // The eight boxes map in order to bits 0 to 7, hence 255.
         for (int id = 300; id <= 307; ++id) d.Check(id, true);
       },
       255, 0},
      {"kept as shown, other bits dropped", 64 | 128 | 512 | 3 * 4096, 0, [](DialogControls &) {}, 64 | 128 | 3 * 4096,
       0},
      {"back to radians", 1024 | 4, 1, [](DialogControls &d) { d.Check(48, true); }, 4, 0},
  };
  for (const PolarCase &c : cases) {
    SCOPED_TRACE(c.name);
    kv_UndoPurgeFiles(1);
    // The word is rebuilt from the controls, so a bit without a control is lost even when nothing
    // is touched: 512 disappears in the third row.
    Doc().PolarOptions = c.before;
    Doc().PolarAngleUnit = c.unit;
    DialogDriver driver;
    driver.When("POLAROPTIONS", [&c](DialogControls &d) {
      c.set(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open("POLAROPTIONS", kv_PolarOptionsDlgProc), 1);
    EXPECT_EQ(Doc().PolarOptions, c.after);
    EXPECT_EQ(Doc().PolarAngleUnit, c.unit_after);
    // The option word and the angle unit change together in one step, so a single undo brings both
    // back.
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
    kv_UndoStep(1);
    EXPECT_EQ(Doc().PolarOptions, c.before);
    EXPECT_EQ(Doc().PolarAngleUnit, c.unit);
  }
}

TEST_F(ScaleDialogsTest, PolarApplyThenCancelAndMakeDefaults) {
  Doc().PolarOptions = 4;
  DialogDriver driver;
  driver.When("POLAROPTIONS", [](DialogControls &d) {
    EXPECT_TRUE(d.Checked(302));
    d.Check(305, true);
    d.Press(17);
    // 305 adds 32 to the 4 already there.
    EXPECT_EQ(Doc().PolarOptions, 36);
    d.Check(300, true);
    // Make defaults takes the controls as they stand, 36 plus 1 for box 300, though that last
    // change was not applied to the document.
    d.Press(16);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Open("POLAROPTIONS", kv_PolarOptionsDlgProc), 0);
  EXPECT_EQ(Doc().PolarOptions, 4);
  EXPECT_EQ(kv_UndoHistory().RedoBooks[1].Count, 0);
  EXPECT_EQ(DefaultWord("PolarOptions"), "37");
}

TEST_F(ScaleDialogsTest, ProbabilityBoxesShowTheScalesThatAreDrawn) {
  struct Case {
    int32_t before;
    // Bits 1 and 2 hide a scale, so their boxes are inverted: 0 shows both checked and 3 shows
    // neither. Bit 4, the fractions, is stored directly.
    bool top, right, fractions;  // as the dialog shows them
    std::function<void(DialogControls &)> set;
    int32_t after;
  };
  const std::vector<Case> cases = {
      {0, true, true, false, [](DialogControls &d) { d.Check(300, false); }, 1},
      {3, false, false, false, [](DialogControls &d) { d.Check(301, true); }, 1},
      {4, true, true, true, [](DialogControls &) {}, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.before);
    kv_UndoPurgeFiles(1);
    Doc().ProbabilityFlags = c.before;
    DialogDriver driver;
    driver.When("PROBFLAGS", [&c](DialogControls &d) {
      EXPECT_EQ(d.Checked(300), c.top);
      EXPECT_EQ(d.Checked(301), c.right);
      EXPECT_EQ(d.Checked(49), c.fractions);
      c.set(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open("PROBFLAGS", kv_ProbabilityDlgProc), 1);
    EXPECT_EQ(Doc().ProbabilityFlags, c.after);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Probability Scale Options\tCtrl+Z");
  }
}

TEST_F(ScaleDialogsTest, ProbabilityMakeDefaultsLeavesTheDocument) {
  Doc().ProbabilityFlags = 0;
  DialogDriver driver;
  driver.When("PROBFLAGS", [](DialogControls &d) {
    // Unchecking the right scale sets bit 2, which is the default written below while the document
    // stays at 0.
    d.Check(301, false);
    d.Press(16);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Open("PROBFLAGS", kv_ProbabilityDlgProc), 0);
  EXPECT_EQ(Doc().ProbabilityFlags, 0);
  EXPECT_EQ(DefaultWord("ProbabilityOptions"), "2");
}

}  // namespace
