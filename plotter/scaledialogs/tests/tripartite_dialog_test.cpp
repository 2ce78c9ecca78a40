// The tripartite units dialog: unit sets, the user-defined constants and labels, refusals and Apply.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "scale_dialog_fixture.h"
#include "scaledialogs/scale_dialogs.h"
#include "undo/undo.h"

namespace {

// The tests hand DialogDriver a callback that works the controls of the dialog, then judge the
// result by what Open returns and by the record in Doc().
class TripartiteTest : public ScaleDialogsTest {
 protected:
  // A tripartite grid in set C with user constants and labels, and no undo steps.
  void Reset() override {
    // The base fixture goes first; the fields set below would be lost if it ran after them.
    ScaleDialogsTest::Reset();
    PlotDocument &d = Doc();
    d.ScaleType = 5;
    d.PolarAngleUnit = 2;
    d.Settled.UnitConversion1 = 386.1;
    d.Settled.UnitConversion2 = 0.5;
    Pad(d.Settled.UnitLabel1, "g's");
    Pad(d.Settled.UnitLabel2, "in");
    d.TripartiteOptions = 0;
  }
  // Blank-pads a fixed field without a terminator, so "g's" is followed by spaces up to N. The
  // text must not be longer than N, because memcpy copies its whole length.
  template <size_t N>
  static void Pad(char (&field)[N], const char *text) {
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::strlen(text));
  }
  // Takes all N characters, trailing blanks included, since the field has no terminator to stop
  // at.
  template <size_t N>
  static std::string Field(const char (&field)[N]) {
    return std::string(field, N);
  }
};

TEST_F(TripartiteTest, UnitSetsAndUserConstantsReachTheRecord) {
  struct Case {
    const char *name;
    std::function<void(DialogControls &)> steps;
    uint8_t set;
    double a, b;
    const char *label1;
    int32_t options;
  };
  const std::vector<Case> cases = {
      {"set J with intermediate lines",
       [](DialogControls &c) {
         c.Check(57, true);
         c.Check(300, true);
       },
       9, 386.1, 0.5, "g's             ", 1},
      {"user defined",
       [](DialogControls &c) {
         c.Check(58, true);
         // The constant and label fields, hidden at opening, appear with the user-defined choice
         // and already hold the values that Reset stored, the labels without their padding.
         EXPECT_TRUE(c.Visible(144));
         EXPECT_EQ(c.Text(144), "386.1");
         EXPECT_EQ(c.Text(146), "g's");
         c.SetText(144, "2");
         c.SetText(145, "3.5");
         c.SetText(146, "a label of twenty chars");
       },
       127, 2, 3.5, "a label of twent", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    DialogDriver driver;
    driver.When("TRIPARTITEUNITS", [&c](DialogControls &d) {
      // The button is 48 plus the set number: 50 for set 2 here, 57 for set 9. Button 58 breaks
      // the pattern and stands for 127.
      EXPECT_TRUE(d.Checked(50));
      EXPECT_FALSE(d.Visible(144));
      EXPECT_FALSE(d.Visible(96));
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open("TRIPARTITEUNITS", kv_TripartiteDlgProc), 1);
    EXPECT_EQ(Doc().PolarAngleUnit, c.set);
    EXPECT_EQ(Doc().Settled.UnitConversion1, c.a);
    EXPECT_EQ(Doc().Settled.UnitConversion2, c.b);
    // Just 15 characters are compared because the next check wants a blank in the sixteenth. The
    // long label thus arrives as "a label of twen", without the final "t" of the expected text.
    EXPECT_EQ(Field(Doc().Settled.UnitLabel1).substr(0, 15), std::string(c.label1).substr(0, 15));
    EXPECT_EQ(Doc().Settled.UnitLabel1[15], ' ');
    EXPECT_EQ(Doc().TripartiteOptions, c.options);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Tripartite Options\tCtrl+Z");
    // One undo step must bring back set 2 from Reset.
    kv_UndoStep(1);
    EXPECT_EQ(Doc().PolarAngleUnit, 2);
  }
}

TEST_F(TripartiteTest, UserConstantsAboveZeroOnly) {
  struct Case {
    const char *a, *b;
    int field;
  };
  // The first constant is checked before the second: "-1" with an empty second field puts the
  // focus on 144.
  for (const Case &c : {Case{"0", "1", 144}, Case{"2", "0", 145}, Case{"-1", "", 144}}) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    boxes_.clear();
    Doc().PolarAngleUnit = 127;
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("TRIPARTITEUNITS", [&c](DialogControls &d) {
      d.SetText(144, c.a);
      d.SetText(145, c.b);
      d.Press(IDOK);
      // A refused OK keeps the dialog open, so the callback has to leave through Cancel, which
      // makes Open return 0.
      EXPECT_FALSE(d.Ended());
      EXPECT_TRUE(d.HasFocus(c.field));
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(Open("TRIPARTITEUNITS", kv_TripartiteDlgProc), 0);
    EXPECT_EQ(boxes_,
              std::vector<std::string>{"User-defined unit conversions for a tripartite grid MUST be greater than 0."});
    EXPECT_EQ(std::memcmp(&before, &Doc(), sizeof before), 0);
  }
}

TEST_F(TripartiteTest, ApplyThenCancelLeavesNoTrace) {
  const PlotDocument before = Doc();
  DialogDriver driver;
  driver.When("TRIPARTITEUNITS", [](DialogControls &d) {
    d.Check(48, true);
    d.Press(16);
    // Apply has to reach the record while the dialog is still open; otherwise the comparison after
    // Cancel would prove nothing.
    EXPECT_EQ(Doc().PolarAngleUnit, 0);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Open("TRIPARTITEUNITS", kv_TripartiteDlgProc), 0);
  EXPECT_EQ(std::memcmp(&before, &Doc(), sizeof before), 0);
  // The applied step must not survive as something to redo either.
  EXPECT_EQ(kv_UndoHistory().RedoBooks[1].Count, 0);
}

}  // namespace
