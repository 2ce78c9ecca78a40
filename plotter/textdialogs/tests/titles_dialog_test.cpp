// The Titles/Axes dialog: each field to its record text, rows by kind and scale, no undo step without a change,
// Cancel without a trace, the refusal in Data Processing mode and the text-format buttons.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "documents/document_table.h"
#include "text_dialog_fixture.h"
#include "textdialogs/titles_dialog.h"
#include "undo/undo.h"

namespace {

class TitlesDialogTest : public TextDialogTest {
 protected:
  static INT_PTR OpenTitles(LPARAM area = 0) { return Open("TITLES", kv_TitlesDlgProc, area); }
};

// A capture-less lambda gives the address of the text inside the record passed to it. The array's
// size is lost on the way, which is why the width 200 is given to Trimmed instead of using Text.
struct FieldCase {
  int id;
  char *(*field)(PlotDocument &);
};

TEST_F(TitlesDialogTest, EachFieldReachesItsTextAndUndoPutsItBack) {
  const std::vector<FieldCase> cases = {
      {144, [](PlotDocument &d) { return d.Title1; }},   {145, [](PlotDocument &d) { return d.Title2; }},
      {146, [](PlotDocument &d) { return d.Title3; }},   {147, [](PlotDocument &d) { return d.Title4; }},
      {148, [](PlotDocument &d) { return d.XAxis; }},    {149, [](PlotDocument &d) { return d.X2Axis; }},
      {150, [](PlotDocument &d) { return d.YAxis[1]; }}, {151, [](PlotDocument &d) { return d.YAxis[2]; }},
      {152, [](PlotDocument &d) { return d.YAxis[3]; }},
  };
  Doc().DocumentKind = kKindXYZV;  // every row shown: Z and amplitude
  // Shows the row of the second X axis, so that field 149 can be tested along with the others.
  Doc().XAxisMode = 1;
  for (const FieldCase &c : cases) {
    SCOPED_TRACE(c.id);
    kv_UndoPurgeFiles(1);
    const PlotDocument before = Doc();
    // The text contains the control number, so a text that lands in another field is noticed, and
    // a format code, which must be stored unchanged.
    const std::string text = "Text of " + std::to_string(c.id) + " {\\bkg}";
    DialogDriver driver;
    driver.When("TITLES", [&](DialogControls &d) {
      d.SetText(c.id, text);
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenTitles(), 1);
    EXPECT_EQ(Trimmed(c.field(Doc()), 200), text);
    // The last of the 200 characters must be a blank: the text is padded to its full width and not
    // ended by a zero byte.
    EXPECT_EQ(c.field(Doc())[199], ' ');
    EXPECT_EQ(Doc().Changed, 1);
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Titles\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_EQ(Trimmed(c.field(Doc()), 200), "");
    EXPECT_TRUE(SameAfterUndo(before));
  }
}

// OK without an edit must count as no change at all: the dialog returns 0 as for Cancel, the
// record is the same to the byte, including its changed mark, and no undo step is made.
TEST_F(TitlesDialogTest, OkWithoutAChangeAndCancelLeaveTheRecordAlone) {
  std::memcpy(Doc().Title1, "Kept", 4);
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "Cancel" : "OK unchanged");
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("TITLES", [cancel](DialogControls &d) {
      EXPECT_EQ(d.Text(144), "Kept");
      if (cancel) d.SetText(144, "Dropped");
      d.Press(cancel ? IDCANCEL : IDOK);
    });
    EXPECT_EQ(OpenTitles(), 0);
    EXPECT_EQ(std::memcmp(&Doc(), &before, sizeof before), 0);
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  }
}

TEST_F(TitlesDialogTest, RowsFollowKindAndScaleAndHiddenRowsKeepTheirTexts) {
  struct Case {
    const char *name;
    std::function<void(PlotDocument &)> setup;
    std::vector<int> shown, hidden;
    std::string z_label;
  };
  // Z and the second Y axis share row 151, and the label beside it tells which one is meant: "&Z:"
  // for triangle, gridded and XYZV documents, "Y2:" otherwise. Row 152 appears for XYZV alone.
  const std::vector<Case> cases = {
      {"plain XY", [](PlotDocument &) {}, {144, 148, 150, 300}, {149, 151, 152, 301}, "Y2:"},
      {"second axes", [](PlotDocument &d) { d.XAxisMode = 1, d.YAxisType = 2; }, {149, 151, 301}, {152}, "Y2:"},
      {"polar", [](PlotDocument &d) { d.ScaleType = 8; }, {144, 147}, {148, 149, 150, 300}, "Y2:"},
      {"triangle", [](PlotDocument &d) { d.ScaleType = 14; }, {151}, {152}, "&Z:"},
      {"gridded 3D", [](PlotDocument &d) { d.DocumentKind = kKindGrid; }, {151}, {152, 301}, "&Z:"},
      {"XYZV", [](PlotDocument &d) { d.DocumentKind = kKindXYZV; }, {151, 152}, {301}, "&Z:"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    PlotDocument saved = Doc();
    c.setup(Doc());
    DialogDriver driver;
    driver.When("TITLES", [&c](DialogControls &d) {
      for (int id : c.shown) EXPECT_TRUE(d.Visible(id) && d.Enabled(id)) << id;
      for (int id : c.hidden) EXPECT_FALSE(d.Visible(id)) << id;
      EXPECT_EQ(d.Text(103), c.z_label);
      // Texts are put into the hidden fields behind the user's back; ids below 144 would not be
      // text fields. The check boxes 300 and 301 also get a text here, which just changes their
      // caption.
      for (int id : c.hidden)
        if (id >= 144) d.SetText(id, "typed into a hidden row");
      // An edit in a visible row is needed, because OK without a change returns 0. With it the
      // dialog does write, and the blank axis texts below prove that the hidden rows were left
      // out.
      d.SetText(144, "Shown");
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenTitles(), 1);
    EXPECT_EQ(Text(Doc().Title1), "Shown");
    EXPECT_EQ(
        Text(Doc().XAxis) + Text(Doc().X2Axis) + Text(Doc().YAxis[1]) + Text(Doc().YAxis[2]) + Text(Doc().YAxis[3]),
        "");
    Doc() = saved;
  }
}

// Box 300 is the horizontal title and 301 the top-down one. Checking 300 must disable 301 and
// clearing it must enable 301 again, before OK stores both.
TEST_F(TitlesDialogTest, HorizontalYTitleTurnsTopDownOff) {
  Doc().YAxisType = 2;
  Doc().TopDownY2 = 1;
  DialogDriver driver;
  driver.When("TITLES", [](DialogControls &d) {
    EXPECT_TRUE(d.Checked(301));
    d.Check(300, true);
    EXPECT_FALSE(d.Enabled(301));
    d.Check(300, false);
    EXPECT_TRUE(d.Enabled(301));
    // Cleared while 301 is still enabled, since checking 300 on the next line disables it.
    d.Check(301, false);
    d.Check(300, true);
    d.Press(IDOK);
  });
  EXPECT_EQ(OpenTitles(), 1);
  EXPECT_EQ(Doc().HorzYAxis, 1);
  EXPECT_EQ(Doc().TopDownY2, 0);
}

TEST_F(TitlesDialogTest, AClickedAreaOpensAtItsFieldOrIsRefusedInDataProcessing) {
  struct Case {
    LPARAM area;
    int32_t processing, fixed_labels;
    INT_PTR result;
    int focused;  // 0: the dialog was refused
  };
  // The area chooses the field with the focus: 1 the first title, 6 the Y axis, 8 the second X
  // axis and 9 the second Y axis. In Data Processing mode areas 3 and 5 are refused, the latter
  // even with fixed labels on, while title area 1 still opens.
  const std::vector<Case> cases = {
      {1, 0, 0, 0, 144}, {6, 0, 0, 0, 150}, {8, 0, 0, 0, 149}, {9, 0, 0, 0, 151},
      {3, 1, 0, 0, 0},   {5, 1, 1, 0, 0},   {1, 1, 1, 0, 144},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.area);
    boxes_.clear();
    Doc().DataProcessMode = c.processing;
    Doc().KORVEXLabels = c.fixed_labels;
    // The second X and Y axes are switched on so that their fields 149 and 151 are visible and can
    // take the focus.
    Doc().XAxisMode = 1;
    Doc().YAxisType = 1;
    int focused = 0;
    DialogDriver driver;
    driver.When("TITLES", [&focused](DialogControls &d) {
      for (int id = 144; id <= 152; ++id)
        if (d.HasFocus(id)) focused = id;
      // A refused dialog has already ended by now and needs no Cancel.
      if (!d.Ended()) d.Press(IDCANCEL);
    });
    EXPECT_EQ(OpenTitles(c.area), c.result);
    // Cancel and a refusal both return 0, so the focus and the message box are what tell the two
    // apart.
    EXPECT_EQ(focused, c.focused);
    EXPECT_EQ(boxes_, c.focused == 0 ? std::vector<std::string>{"Cannot edit in Data Processing mode."}
                                     : std::vector<std::string>{});
  }
}

TEST_F(TitlesDialogTest, FormatButtonsWrapTheSelectionOfTheLastField) {
  struct Case {
    const char *name;
    std::string text;
    int start, end, button;
    std::string result, caret;
    int beeps;
  };
  const std::string long_text(196, 'a');
  // Wrapping puts a brace, a backslash and the code letter before the selection and a brace after
  // it, four characters in all, and leaves the caret where the selection began. The 196 letters
  // would grow to 200, which is already refused; text and selection then stay as they were and a
  // beep follows.
  const std::vector<Case> cases = {
      {"bold", "1 kg", 2, 4, 19, "1 {\\bkg}", "2..2", 0},
      {"subscript", "H2O", 1, 2, 16, "H{\\d2}O", "1..1", 0},
      {"superscript", "m2", 1, 2, 17, "m{\\u2}", "1..1", 0},
      {"italic", "x", 0, 1, 20, "{\\ix}", "0..0", 0},
      {"underline", "x", 0, 1, 21, "{\\_x}", "0..0", 0},
      {"double", "x", 0, 1, 22, "{\\2x}", "0..0", 0},
      {"nothing selected", "1 kg", 2, 2, 19, "1 kg", "2..2", 1},
      {"no room left", long_text, 0, 1, 19, long_text, "0..1", 1},
      {"colour without a selection", "x", 0, 0, 23, "x", "0..0", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    beeps_ = 0;
    std::string shown, caret;
    DialogDriver driver;
    driver.When("TITLES", [&](DialogControls &d) {
      d.SetText(146, c.text);
      // Pressing a button acts on the field that had the focus last, so 146 gets the focus first
      // and then its selection.
      d.Focus(146);
      Select(d, 146, c.start, c.end);
      d.Press(c.button);
      shown = d.Text(146);
      caret = Selection(d, 146);
      d.Press(IDCANCEL);
    });
    OpenTitles();
    EXPECT_EQ(shown, c.result);
    EXPECT_EQ(caret, c.caret);
    EXPECT_EQ(beeps_, c.beeps);
  }
}

TEST_F(TitlesDialogTest, APickedColourWrapsTheSelectionInItsCode) {
  std::string shown;
  DialogDriver driver;
  driver.When("TITLES", [&shown](DialogControls &d) {
    d.SetText(144, "red text");
    d.Focus(144);
    Select(d, 144, 0, 3);
    // The colour value keeps red in its lowest byte, so RGB(255, 0, 0) is written as 0000ff in six
    // hexadecimal digits. The word "red" follows directly, which gives \c0000ffred.
    SendMessageA(d.Item(500), WM_USER + 1, RGB(255, 0, 0), 0);
    SendMessageA(d.window(), WM_COMMAND, MAKEWPARAM(500, 1), reinterpret_cast<LPARAM>(d.Item(500)));
    shown = d.Text(144);
    d.Press(IDOK);
  });
  EXPECT_EQ(OpenTitles(), 1);
  EXPECT_EQ(shown, "{\\c0000ffred} text");
  EXPECT_EQ(Text(Doc().Title1), shown);
}

}  // namespace
