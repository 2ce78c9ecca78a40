// The bar-chart options dialog driven headless: each control into the record, the one-curve options, the fill
// patterns of several curves, the widths, Cancel, Apply, undo and Make defaults.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "style_dialog_fixture.h"
#include "styledialogs/bar_chart_dialog.h"
#include "styledialogs/style_dialog_ids.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "support/program_setup.h"

namespace {

class BarChartDialogTest : public StyleDialogTest {
 protected:
  // The base class has to build the document first; the values set here then replace its own.
  // Tests with several cases call this again for each case.
  void Fresh() override {
    StyleDialogTest::Fresh();
    Doc().ScaleType = 9;
    Doc().BarWidth = 0.8;
    Doc().BarGroupWidth = 0.5;
  }
};

// One run of the dialog ending in OK. Widths are expected as fractions, although the fields hold
// percentages: 35 is stored as 0.35.
struct BarCase {
  const char *name;
  std::function<void(PlotDocument &)> before;   // the document as the dialog opens
  std::function<void(DialogControls &)> steps;  // before OK
  int32_t options;
  double bar_width, group_width;
  std::vector<int32_t> styles;  // curves 1..3
};

TEST_F(BarChartDialogTest, OkStoresEachControl) {
  const auto none = [](PlotDocument &) {};
  const std::vector<BarCase> cases = {
      {"nothing changed", none, [](DialogControls &) {}, 0, 0.8, 0.5, {0, 0, 0}},
      {"every box a curve list of three may set",
       none,
       [](DialogControls &d) {
         // Three of the bits are masked out of the expected value because they are open to a
         // single curve only, and the document has three curves: 0x1FFE without 0x04A0 leaves
         // 0x1B5E.
         for (int id = IDC_BAR_FIRST_OPTION; id <= IDC_BAR_LAST_OPTION; ++id) d.Check(id, true);
       },
       0x1FFE & ~(0x20 | 0x80 | 0x400),
       0.8,
       0.5,
       {0, 0, 0}},
      {"several curves clear the one-curve bits",
       [](PlotDocument &d) { d.BarChartOptions = 0x04A2; },
       [](DialogControls &) {},
       0x0002,
       0.8,
       0.5,
       {0, 0, 0}},
      {"one curve keeps them",
       [](PlotDocument &d) {
         // With one curve the bits 0x04A0 survive; unchecking the unique-colours box then removes
         // 0x0080 and leaves 0x0420.
         d.NumCurves = 1;
         d.BarChartOptions = 0x04A0;
       },
       [](DialogControls &d) { d.Check(IDC_BAR_UNIQUE_COLORS, false); },
       0x0420,
       0.8,
       0.5,
       {0, 0, 0}},
      {"three curves take vertical lines",
       none,
       [](DialogControls &d) {
         d.Select(IDC_STYLE_CURVES, {0, 1, 2});
         // The pattern buttons are numbered from 48, so 51 is pattern 3. Choosing a pattern also
         // sets option bit 0x0001, which the expected options include.
         d.Check(51, true);
       },
       0x0001,
       0.8,
       0.5,
       {3, 3, 3}},
      {"a selection lends the first curve's pattern",
       [](PlotDocument &d) { d.FillStyle[2] = 5; },
       [](DialogControls &d) {
         // Rows 1 and 2 are curves 2 and 3. No pattern is clicked: selecting them together is
         // enough for curve 3 to take pattern 5 from curve 2.
         d.Select(IDC_STYLE_CURVES, {1, 2});
       },
       0x0001,
       0.8,
       0.5,
       {0, 5, 5}},
      {"solid for the second curve only",
       none,
       [](DialogControls &d) {
         // Select replaces the opening selection, so curve 1 stays at 0.
         d.Select(IDC_STYLE_CURVES, {1});
         d.Check(49, true);
       },
       0x0001,
       0.8,
       0.5,
       {0, 1, 0}},
      {"a plot click picks the curve",
       [](PlotDocument &d) { d.FillStyle[3] = 7; },
       [](DialogControls &d) {
         // The click adds curve 3 to the selection, which opened with curve 1. Pattern 2 therefore
         // lands on both, replacing curve 3's 7, while curve 2 is untouched.
         d.ClickPlot(1.0, 2.0, 3);
         d.Check(50, true);
       },
       0x0001,
       0.8,
       0.5,
       {2, 0, 2}},
      {"widths as typed",
       none,
       [](DialogControls &d) {
         d.SetText(IDC_BAR_WIDTH, "0");
         d.SetText(IDC_BAR_GROUP_WIDTH, "35");
       },
       0,
       0.0,
       0.35,
       {0, 0, 0}},
      {"widths beyond the range are kept within it",
       none,
       [](DialogControls &d) {
         // Stored widths stay between 0 and 1: 250 percent ends as 1.0 and -5 as 0.0.
         d.SetText(IDC_BAR_WIDTH, "250");
         d.SetText(IDC_BAR_GROUP_WIDTH, "-5");
       },
       0,
       1.0,
       0.0,
       {0, 0, 0}},
  };
  for (const BarCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.before(Doc());
    DialogDriver driver;
    // The script must be registered before the command runs, because the dialog is opened and
    // closed inside that call.
    driver.When("BARCHARTOPTIONS", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(kv_BarChartOptionsCommand(1, nullptr), 1);
    EXPECT_EQ(Doc().BarChartOptions, c.options);
    EXPECT_DOUBLE_EQ(Doc().BarWidth, c.bar_width);
    EXPECT_DOUBLE_EQ(Doc().BarGroupWidth, c.group_width);
    EXPECT_EQ((std::vector<int32_t>{Doc().FillStyle[1], Doc().FillStyle[2], Doc().FillStyle[3]}), c.styles);
    // OK marks the document as changed even in the case where no control was touched.
    EXPECT_EQ(Doc().Changed, 1);
  }
}

TEST_F(BarChartDialogTest, OpeningShowsTheRecord) {
  // The second bit belongs to the unique-colours box. With three curves the box is expected to be
  // unchecked and disabled although the bit is set.
  Doc().BarChartOptions = 0x1000 | 0x0080;
  Doc().BarWidth = 1.7;  // outside (0, 1]: shown as 100
  Doc().BarGroupWidth = 0.25;
  Doc().FillStyle[1] = 4;
  std::vector<std::string> seen;
  DialogDriver driver;
  driver.When("BARCHARTOPTIONS", [&seen](DialogControls &d) {
    seen = {d.Text(IDC_BAR_WIDTH),
            d.Text(IDC_BAR_GROUP_WIDTH),
            d.Checked(312) ? "horizontal" : "",
            d.Checked(IDC_BAR_UNIQUE_COLORS) ? "unique" : "",
            d.Enabled(IDC_BAR_UNIQUE_COLORS) ? "enabled" : "",
            d.Checked(52) ? "style 4" : "",
            std::to_string(d.Selected(IDC_STYLE_CURVES).size()),
            d.Entries(IDC_STYLE_CURVES).at(2)};
    d.Press(IDCANCEL);
  });
  // Cancel makes the command return 0, where OK returns 1.
  EXPECT_EQ(kv_BarChartOptionsCommand(1, nullptr), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"100", "25", "horizontal", "", "", "style 4", "1", "3: Curve C"}));
}

// Apply shows its effect in the document while the dialog is open, but it is provisional: Cancel
// afterwards takes it back, and OK afterwards still makes a single undo entry.
TEST_F(BarChartDialogTest, CancelApplyAndUndo) {
  struct Case {
    const char *name;
    std::vector<int> buttons;
    bool changed;
    int undo_entries;
  };
  const std::vector<Case> cases = {
      {"Cancel", {IDCANCEL}, false, 0},
      {"Apply then Cancel", {kApplyButton, IDCANCEL}, false, 0},
      {"OK", {IDOK}, true, 1},
      {"Apply then OK", {kApplyButton, IDOK}, true, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const PlotDocument before = Doc();
    // Stays at -1 in the cases that do not press Apply, so the check on the applied options is
    // skipped for them.
    int32_t applied = -1;
    DialogDriver driver;
    driver.When("BARCHARTOPTIONS", [&c, &applied](DialogControls &d) {
      d.Check(301, true);
      d.Select(IDC_STYLE_CURVES, {0, 2});
      d.Check(54, true);
      d.SetText(IDC_BAR_WIDTH, "60");
      for (int button : c.buttons) {
        d.Press(button);
        // Read while the dialog is still open, before a following Cancel reverts it. Box 301 gives
        // 0x0002 and the pattern choice 0x0001, together 0x0003.
        if (button == kApplyButton) applied = Doc().BarChartOptions;
      }
    });
    kv_BarChartOptionsCommand(1, nullptr);
    if (applied != -1) { EXPECT_EQ(applied, 0x0003); }
    EXPECT_EQ(Unchanged(before), !c.changed);
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, c.undo_entries);
    if (c.changed) {
      EXPECT_EQ(Doc().FillStyle[3], 6);
      // One step has to take back the pattern, the options and the width together.
      kv_UndoStep(1);
      Doc().Changed = before.Changed;
      EXPECT_EQ(Doc().FillStyle[3], 0);
      EXPECT_EQ(Doc().BarChartOptions, 0);
      EXPECT_DOUBLE_EQ(Doc().BarWidth, 0.8);
    }
  }
}

TEST_F(BarChartDialogTest, MakeDefaultsWritesTheWordsAndLeavesTheDocument) {
  // Points the defaults file into the test's own directory before the dialog writes to it.
  ChangeSetup([&](ProgramSetup &s) {
    std::snprintf(s.DefaultSettingsPath, sizeof s.DefaultSettingsPath, "%s/default.set", home_.c_str());
  });
  const PlotDocument before = Doc();
  DialogDriver driver;
  driver.When("BARCHARTOPTIONS", [](DialogControls &d) {
    d.Check(312, true);
    d.Select(IDC_STYLE_CURVES, {2});
    d.Check(51, true);
    d.SetText(IDC_BAR_GROUP_WIDTH, "40");
    // Cancel follows, so the document must stay as it was while the values written to the defaults
    // file remain.
    d.Press(kMakeDefaultsButton);
    d.Press(IDCANCEL);
  });
  kv_BarChartOptionsCommand(1, nullptr);
  EXPECT_TRUE(Unchanged(before));
  // A missing key reads as empty text, so it fails the comparison instead of passing for zero.
  const auto key = [](const char *name) {
    char text[64] = "";
    GetPrivateProfileStringA("Format", name, "", text, sizeof text, kv_Setup().DefaultSettingsPath);
    return std::string(text);
  };
  // Box 312 contributes 0x1000 and the pattern choice 0x0001, written in decimal as 4097. The fill
  // styles below are written in hexadecimal, under a three-digit curve number.
  EXPECT_EQ(key("BarChartOptions"), std::to_string(0x1000 | 0x0001));
  EXPECT_EQ(key("BarWidth"), "0.8");
  EXPECT_EQ(key("BarGroupWidth"), "0.4");
  EXPECT_EQ(key("FillStyle003"), "0x00000003");
  EXPECT_EQ(key("FillStyle001"), "0x00000000");
}

}  // namespace
