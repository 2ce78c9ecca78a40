// The custom axis labels dialog: each column into its label, the labels in use packed to the front on opening and
// on OK, edits kept across pages, Clear, refused values, Cancel without a trace and one undo step.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "axes/length_units.h"
#include "documents/document_table.h"
#include "text_dialog_fixture.h"
#include "textdialogs/axis_labels_dialog.h"
#include "undo/undo.h"

namespace {

// The length unit is a global shared with the code under test, so it is saved before a test sets
// inches and put back afterwards. Without this a test that switches to millimetres would change
// how later tests read and show offsets.
class AxisLabelsDialogTest : public TextDialogTest {
 protected:
  void SetUp() override {
    TextDialogTest::SetUp();
    unit_ = g_LengthUnit;
    g_LengthUnit = kLengthInches;
  }
  void TearDown() override {
    g_LengthUnit = unit_;
    TextDialogTest::TearDown();
  }
  static INT_PTR OpenLabels(LPARAM label = 0) { return Open("XLABEL", kv_AxisLabelsDlgProc, label); }
  // Writes label k straight into the record, past the dialog. The text array is zeroed first so
  // that no bytes of a longer earlier text remain behind the new one; the text must fit with its
  // terminator. The count is raised to k but not lowered, so Put(3) then Put(7) gives a count of 7
  // with gaps between.
  static void Put(int k, double value, const char *text, int32_t axis, int32_t offset) {
    AxisTextLabel &l = Doc().AxisTextLabels[k];
    l.Value = value;
    std::memset(l.Text, 0, sizeof l.Text);
    std::strcpy(l.Text, text);
    l.Axis = axis;
    l.Offset = offset;
    Doc().NumAxisTextLabels = std::max(Doc().NumAxisTextLabels, k);
  }
  static std::string LabelText(int k) {
    const AxisTextLabel &l = Doc().AxisTextLabels[k];
    return std::string(l.Text, strnlen(l.Text, sizeof l.Text));
  }
  // Sends the message a scroll bar would send, with the handle of control 208 as its source.
  // SendMessage returns after the dialog has handled it, so the rows can be read on the next line.
  static void Page(DialogControls &d, int code) {
    SendMessageA(d.window(), WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(d.Item(208)));
  }
  int32_t unit_ = 0;
};

TEST_F(AxisLabelsDialogTest, EachColumnReachesItsLabelAndUndoPutsItBack) {
  struct Case {
    const char *name;
    int32_t unit;
    std::string value, text, offset;
    int location;
    double stored_value;
    int32_t stored_offset;
  };
  // Offsets are typed in the current unit and stored as whole thousandths of an inch: 0.25 inches
  // gives 250, and 2.54 mm is 0.1 inch and gives 100. An empty offset gives 0. For -0.0005 inches
  // the product is -0.5, which must become -1 and not 0.
  const std::vector<Case> cases = {
      {"inches", kLengthInches, "2.5", "Peak {\\bA}", "0.25", 1, 2.5, 250},
      {"millimetres", kLengthMillimeters, "-4", "Low", "2.54", 3, -4, 100},
      {"formula and empty offset", kLengthInches, "=2*3", "Six", "", 2, 6, 0},
      {"half a thousandth rounds away from zero", kLengthInches, "1", "Half", "-0.0005", 0, 1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the undo steps of the previous case, so the menu text and the step undone below belong
    // to this case.
    kv_UndoPurgeFiles(1);
    g_LengthUnit = c.unit;
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("XLABEL", [&c](DialogControls &d) {
      EXPECT_EQ(d.Text(96), c.unit == kLengthMillimeters ? "&Offset, mm" : "&Offset, inches");
      // The four fields form row 2 of their columns, which start at 144, 164, 130 and 154. Row 1
      // stays empty on purpose, so OK has a gap to close and the label must arrive at index 1.
      d.SetText(145, c.value);
      d.SetText(165, c.text);
      d.Choose(131, c.location);
      d.SetText(155, c.offset);
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenLabels(), 1);
    const AxisTextLabel &l = Doc().AxisTextLabels[1];  // row 2 packed to the front
    EXPECT_EQ(l.Value, c.stored_value);
    EXPECT_EQ(LabelText(1), c.text);
    EXPECT_EQ(l.Axis, c.location);
    EXPECT_EQ(l.Offset, c.stored_offset);
    EXPECT_EQ(Doc().NumAxisTextLabels, 1);
    EXPECT_EQ(Doc().Changed, 1);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo X Labels\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_TRUE(SameAfterUndo(before));
  }
}

// Labels 3 and 7 are in use and the count is 7. On opening they must fill rows 1 and 2 in that
// order, with row 3 empty and no location chosen (-1). The stored offset 100 is shown as 2.54 in
// millimetres and must come back as exactly 100 after OK, which also empties the old places 3 and
// 7.
TEST_F(AxisLabelsDialogTest, LabelsInUseArePackedAndShownInTheirAxisUnits) {
  g_LengthUnit = kLengthMillimeters;
  Put(3, 1.5, "three", 2, 100);
  Put(7, 20, "seven", 0, 0);
  std::vector<std::string> rows;
  DialogDriver driver;
  driver.When("XLABEL", [&rows](DialogControls &d) {
    for (int r = 0; r < 3; ++r)
      rows.push_back(d.Text(144 + r) + "|" + d.Text(164 + r) + "|" + std::to_string(d.Chosen(130 + r)) + "|" +
                     d.Text(154 + r));
    EXPECT_EQ(d.Entries(130), (std::vector<std::string>{"X bottom", "X top", "Y left", "Y right"}));
    d.Press(IDOK);
  });
  EXPECT_EQ(OpenLabels(), 1);
  EXPECT_EQ(rows, (std::vector<std::string>{"1.5|three|2|2.54", "20|seven|0|0", "||-1|"}));
  EXPECT_EQ(LabelText(1), "three");
  EXPECT_EQ(LabelText(2), "seven");
  EXPECT_EQ(LabelText(3), "");
  EXPECT_EQ(LabelText(7), "");
  EXPECT_EQ(Doc().AxisTextLabels[1].Offset, 100);
  EXPECT_EQ(Doc().NumAxisTextLabels, 2);
}

// Edits a text on the first page, another in row 7 of the next page, then presses Clear (25).
// Paging and Clear both have to carry values over while the dialog is open, and this checks that
// they do so without writing to the document.
TEST_F(AxisLabelsDialogTest, CancelAfterEditsOnSeveralPagesLeavesTheRecordAlone) {
  Put(3, 1, "kept", 0, 0);
  const PlotDocument before = Doc();
  DialogDriver driver;
  driver.When("XLABEL", [](DialogControls &d) {
    d.SetText(164, "changed");
    Page(d, SB_PAGEDOWN);
    d.SetText(170, "another");
    d.Press(25);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(OpenLabels(), 0);
  EXPECT_EQ(std::memcmp(&Doc(), &before, sizeof before), 0);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
}

TEST_F(AxisLabelsDialogTest, PagesKeepTheirRowsUntilOk) {
  struct Case {
    const char *name;
    std::function<void(DialogControls &)> steps;
    std::vector<std::string> texts;  // labels 1.. after OK
    int shown_first;                 // the value shown in row 1 at the end, as the label number written there
  };
  // Fills a row, counted from 1, with the label number as its value and "L" plus the number as its
  // text. The value later found in row 1 therefore tells which label the page starts at.
  const auto write = [](DialogControls &d, int row, int label) {
    d.SetText(143 + row, std::to_string(label));
    d.SetText(163 + row, "L" + std::to_string(label));
  };
  // OK packs the labels, so the expected texts stand at 1, 2 and so on whatever row they were
  // typed in: L11 from the second page becomes label 2, and L100 from the last row becomes label
  // 1. Moving one line down brings label 2 into row 1, so 2 is shown there.
  const std::vector<Case> cases = {
      {"page down and up",
       [&](DialogControls &d) { write(d, 1, 1), Page(d, SB_PAGEDOWN), write(d, 1, 11), Page(d, SB_PAGEUP); },
       {"L1", "L11"},
       1},
      {"line down keeps the overlapping rows",
       [&](DialogControls &d) { write(d, 2, 2), write(d, 1, 1), Page(d, SB_LINEDOWN); },
       {"L1", "L2"},
       2},
      {"bottom, then beyond it does nothing",
       [&](DialogControls &d) { Page(d, SB_BOTTOM), write(d, 10, 100), Page(d, SB_LINEDOWN); },
       {"L100"},
       0},
      {"thumb tracking does not move",
       [&](DialogControls &d) {
         write(d, 1, 1);
         // The message carries position 50, but while the thumb is still being dragged the page
         // must stay, so row 1 goes on showing 1.
         SendMessageA(d.window(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50), reinterpret_cast<LPARAM>(d.Item(208)));
       },
       {"L1"},
       1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // No case expects -1, so a case whose dialog handler did not run fails.
    int shown = -1;
    DialogDriver driver;
    driver.When("XLABEL", [&](DialogControls &d) {
      c.steps(d);
      // An empty row 1 counts as 0, because std::stoi throws on an empty string.
      shown = d.Text(144).empty() ? 0 : std::stoi(d.Text(144));
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenLabels(), 1);
    for (size_t k = 0; k < c.texts.size(); ++k) EXPECT_EQ(LabelText(static_cast<int>(k) + 1), c.texts[k]);
    // The label after the last expected one must be empty, which shows that no row was stored
    // twice.
    EXPECT_EQ(LabelText(static_cast<int>(c.texts.size()) + 1), "");
    EXPECT_EQ(Doc().NumAxisTextLabels, static_cast<int32_t>(c.texts.size()));
    EXPECT_EQ(shown, c.shown_first);
    // These labels were stored by OK and would be shown again when the next case opens the dialog,
    // so the list and its count go back to empty.
    for (auto &l : Doc().AxisTextLabels) l = AxisTextLabel{};
    Doc().NumAxisTextLabels = 0;
  }
}

TEST_F(AxisLabelsDialogTest, ARefusedValueKeepsTheDialogOpenAndThePageWhereItIs) {
  Put(1, 1, "one", 0, 0);
  const PlotDocument before = Doc();
  bool open_after_ok = false;
  std::string row1_after_page;
  DialogDriver driver;
  driver.When("XLABEL", [&](DialogControls &d) {
    // Control 146 is the value of row 3, and "0x123" is not accepted as a number. The page down
    // must be refused first, since moving would take the bad value out of sight; row 1 still
    // showing "one" proves that the page stayed. OK is then refused too and puts the focus on the
    // bad field.
    d.SetText(146, "0x123");
    Page(d, SB_PAGEDOWN);
    row1_after_page = d.Text(164);
    d.Press(IDOK);
    open_after_ok = !d.Ended();
    EXPECT_TRUE(d.HasFocus(146));
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(OpenLabels(), 0);
  EXPECT_EQ(row1_after_page, "one");
  EXPECT_TRUE(open_after_ok);
  EXPECT_GE(beeps_, 1);
  EXPECT_EQ(std::memcmp(&Doc(), &before, sizeof before), 0);
}

// Opening packs label 50 into row 2, so both places are checked after OK: the list must be empty
// at the front and also at index 50, where the label stood before.
TEST_F(AxisLabelsDialogTest, ClearEmptiesEveryLabel) {
  Put(1, 1, "one", 1, 10);
  Put(50, 5, "fifty", 2, 0);
  DialogDriver driver;
  driver.When("XLABEL", [](DialogControls &d) {
    d.Press(25);
    EXPECT_EQ(d.Text(164), "");
    // Clear sets the location list to its first entry, whereas an unused row has no choice (-1)
    // when the dialog opens.
    EXPECT_EQ(d.Chosen(130), 0);
    d.Press(IDOK);
  });
  EXPECT_EQ(OpenLabels(), 1);
  EXPECT_EQ(Doc().NumAxisTextLabels, 0);
  for (int k : {1, 50}) {
    EXPECT_EQ(LabelText(k), "");
    EXPECT_EQ(Doc().AxisTextLabels[k].Value, 0);
    EXPECT_EQ(Doc().AxisTextLabels[k].Axis, 0);
  }
}

TEST_F(AxisLabelsDialogTest, KindDecidesAxesAndOpeningAtALabelSelectsItsValue) {
  struct Case {
    const char *name;
    int32_t kind;
    LPARAM label;
    INT_PTR result;
    std::string caption;
    size_t locations;
    int focused;  // the value field with the focus; 0 none
  };
  // With label 4 the focus goes to row 4, 144 + 3 = 147. Label 15 lies beyond the ten rows, so the
  // list has to scroll and the label takes the last row, 153. Label 0 puts the focus in row 1.
  const std::vector<Case> cases = {
      {"XY, new label", kKindXY, 0, 0, "X,Y Labels", 4, 144}, {"XY at label 15", kKindXY, 15, 0, "X,Y Labels", 4, 153},
      {"XY at label 4", kKindXY, 4, 0, "X,Y Labels", 4, 147}, {"data sets", kKindXYZSets, 0, 0, "X,Y,Z Labels", 5, 144},
      {"one-dimensional", kKindOneD, 0, 0, "", 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().DocumentKind = c.kind;
    for (int k = 1; k <= 20; ++k) Put(k, k, "x", 0, 0);
    std::string caption;
    size_t locations = 0;
    int focused = 0;
    DialogDriver driver;
    driver.When("XLABEL", [&](DialogControls &d) {
      // The dialog of a one-dimensional document has already ended here. Returning at once leaves
      // the caption, the location count and the focus at their empty defaults, which is what that
      // case expects.
      if (d.Ended()) return;
      caption = d.Caption();
      locations = d.Entries(135).size();
      for (int id = 144; id <= 153; ++id)
        if (d.HasFocus(id)) focused = id;
      if (c.kind != kKindXY) { EXPECT_EQ(d.Text(97), "&X/Y/Z value"); }
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(OpenLabels(c.label), c.result);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(locations, c.locations);
    EXPECT_EQ(focused, c.focused);
  }
}

TEST_F(AxisLabelsDialogTest, FormatButtonsActOnLabelTextsOnly) {
  struct Case {
    int field;
    std::string result;
    int beeps;
  };
  // The same bold button is pressed with the whole of "kg" selected in a text, a value and an
  // offset field. The text is wrapped in the code; the two number fields keep theirs and answer
  // with one beep.
  for (const Case &c : std::vector<Case>{{164, "{\\bkg}", 0}, {144, "kg", 1}, {154, "kg", 1}}) {
    SCOPED_TRACE(c.field);
    beeps_ = 0;
    std::string shown;
    DialogDriver driver;
    driver.When("XLABEL", [&](DialogControls &d) {
      d.SetText(c.field, "kg");
      d.Focus(c.field);
      Select(d, c.field, 0, 2);
      d.Press(19);
      shown = d.Text(c.field);
      d.Press(IDCANCEL);
    });
    OpenLabels();
    EXPECT_EQ(shown, c.result);
    EXPECT_EQ(beeps_, c.beeps);
  }
}

}  // namespace
