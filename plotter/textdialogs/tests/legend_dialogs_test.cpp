// The legend dialogs of XY, one-dimensional and XYZ documents: each control to its field, the data set switch, the
// refused values, a plot click, Cancel without a trace and the undo step.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/plot_pick.h"
#include "documents/document_table.h"
#include "support/messages.h"
#include "text_dialog_fixture.h"
#include "textdialogs/legend_dialogs.h"
#include "undo/undo.h"

namespace {

// The parameter is the number of the curve to show first; the tests that don't care about it leave
// it 0.
class LegendDialogTest : public TextDialogTest {
 protected:
  static INT_PTR OpenLegend(LPARAM first = 0) { return Open("LEGEND", kv_LegendXYDlgProc, first); }
};

// One case of the table: set works the controls of the open dialog, check looks at the record
// after OK. Opening, OK and the undo are the same for all cases and stay in the loop.
struct ControlCase {
  const char *name;
  std::function<void(DialogControls &)> set;
  std::function<void(const PlotDocument &)> check;
};

TEST_F(LegendDialogTest, EachControlReachesItsFieldAsOneUndoStep) {
  // The record starts with flags 3 and three curves. Frame off and hidden turns 3 into 6, since 1
  // is taken away and 4 added. Seven symbols are cut to 3. Where two results are checked in one
  // comparison, they are joined with a slash or summed, so a failure shows both.
  const std::vector<ControlCase> cases = {
      {"heading", [](DialogControls &d) { d.SetText(144, "Runs"); },
       [](const PlotDocument &d) { EXPECT_EQ(Text(d.Lname), "Runs"); }},
      {"legend and curve label of curve 1", [](DialogControls &d) { d.SetText(145, "First"), d.SetText(146, "c1"); },
       [](const PlotDocument &d) { EXPECT_EQ(Text(d.Legend[1]) + "/" + Text(d.CurveLabel[1]), "First/c1"); }},
      {"texts of two curves",
       [](DialogControls &d) {
         d.SetText(145, "One");
         // Typing a curve number changes what field 145 stands for: "One" must be kept for curve 1
         // before the field is filled again, and "Two" then goes to curve 2.
         d.SetText(149, "2");
         d.SetText(145, "Two");
       },
       [](const PlotDocument &d) { EXPECT_EQ(Text(d.Legend[1]) + "/" + Text(d.Legend[2]), "One/Two"); }},
      {"line length", [](DialogControls &d) { d.SetText(147, "1.25"); },
       [](const PlotDocument &d) { EXPECT_DOUBLE_EQ(d.LegendLineLength, 1.25); }},
      {"rows", [](DialogControls &d) { d.SetText(148, "4"); },
       [](const PlotDocument &d) { EXPECT_EQ(d.MaxLegendRows, 4); }},
      {"symbols limited to 3", [](DialogControls &d) { d.SetText(150, "7"); },
       [](const PlotDocument &d) { EXPECT_EQ(d.NumLegendSymbols, 3); }},
      {"frame off, hidden", [](DialogControls &d) { d.Check(300, false), d.Check(302, true); },
       [](const PlotDocument &d) { EXPECT_EQ(d.LegendFlags, 6); }},
      {"place and anchor",
       [](DialogControls &d) {
         d.SetText(151, "0.25");
         // The formula is evaluated when it is read, so the record holds 0.125 and not the typed
         // text.
         d.SetText(152, "=1/8");
         d.Check(50, true);
         d.Check(53, true);
       },
       [](const PlotDocument &d) {
         EXPECT_DOUBLE_EQ(d.LegendLocation[0], 0.25);
         EXPECT_DOUBLE_EQ(d.LegendLocation[1], 0.125);
         EXPECT_EQ(d.LegendAlignment, 10);
       }},
      {"hide all", [](DialogControls &d) { d.Press(25); },
       [](const PlotDocument &d) { EXPECT_EQ(d.HideLegendEntry[1] + d.HideLegendEntry[2] + d.HideLegendEntry[3], 3); }},
      {"hide the second entry",
       [](DialogControls &d) {
         // The hide box belongs to the curve whose number is typed, so the number comes first. The
         // check joins two flags into one number: 1 means that just the second entry is hidden, 10
         // would be the first and 11 both.
         d.SetText(149, "2");
         d.Check(303, true);
       },
       [](const PlotDocument &d) { EXPECT_EQ(d.HideLegendEntry[1] * 10 + d.HideLegendEntry[2], 1); }},
  };
  for (const ControlCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the undo book, so that a count of 1 below proves one step for this OK, however many
    // controls the case changed.
    kv_UndoPurgeFiles(1);
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("LEGEND", [&c](DialogControls &d) {
      c.set(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenLegend(), 1);
    c.check(Doc());
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Legend\tCtrl+Z");
    // The undo is part of the check and also puts the texts and settings back for the next case,
    // which would otherwise start from changed values.
    kv_UndoStep(1);
    EXPECT_TRUE(SameAfterUndo(before));
  }
}

// Edits two curves by way of the curve number, hides all entries and changes a check box.
// Switching curves has to keep the first text somewhere, and the byte comparison shows that this
// place is not the document.
TEST_F(LegendDialogTest, CancelLeavesTheRecordByteForByte) {
  const PlotDocument before = Doc();
  DialogDriver driver;
  driver.When("LEGEND", [](DialogControls &d) {
    d.SetText(145, "One");
    d.SetText(149, "3");
    d.SetText(145, "Three");
    d.Press(25);
    d.Check(301, false);
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(OpenLegend(), 0);
  EXPECT_EQ(std::memcmp(&Doc(), &before, sizeof before), 0);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
}

TEST_F(LegendDialogTest, TheCurveNumberIsKeptWithinTheCurves) {
  // Four bytes are copied without a terminator, because record texts are padded with blanks up to
  // their width.
  std::memcpy(Doc().Legend[3], "Last", 4);
  std::vector<std::string> shown;
  DialogDriver driver;
  driver.When("LEGEND", [&shown](DialogControls &d) {
    // The document has three curves, so 99 becomes 3 and 0 becomes 1, while 2 stays. The corrected
    // number is shown at once, together with that curve's text. All three are typed into one open
    // dialog, so each starts from the number the last one left.
    for (const char *typed : {"99", "0", "2"}) {
      d.SetText(149, typed);
      shown.push_back(d.Text(149) + ":" + d.Text(145));
    }
    d.Press(IDCANCEL);
  });
  OpenLegend();
  EXPECT_EQ(shown, (std::vector<std::string>{"3:Last", "1:", "2:"}));
}

TEST_F(LegendDialogTest, ValuesNotAboveZeroAreRefusedAndTheDialogStaysOpen) {
  struct Case {
    int field;
    const char *value, *message;
  };
  // "x" holds no number and gets the same message as a value that is not above zero.
  for (const Case &c :
       {Case{147, "0", "Line length for the legend must be > 0."}, Case{148, "-2", "Number of columns must be > 0."},
        Case{148, "x", "Number of columns must be > 0."}}) {
    SCOPED_TRACE(c.value);
    boxes_.clear();
    bool open_after = false;
    bool selected = false;
    DialogDriver driver;
    driver.When("LEGEND", [&](DialogControls &d) {
      d.SetText(c.field, c.value);
      d.Press(IDOK);
      open_after = !d.Ended();
      selected = d.HasFocus(c.field);
      // A good value and a second OK let the dialog end with 1. The comparison of the boxes then
      // shows that the refusal gave exactly one message and the second OK none.
      d.SetText(c.field, "2");
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenLegend(), 1);
    EXPECT_TRUE(open_after);
    EXPECT_TRUE(selected);
    EXPECT_EQ(boxes_, std::vector<std::string>{c.message});
  }
}

TEST_F(LegendDialogTest, APlotClickPlacesTheLegendWhenAPositionFieldHasTheFocus) {
  struct Case {
    int focus;
    double x, y;
    std::string shown;
    int beeps;
  };
  // The fixture's extents are 0 to 10 in X and 0 to 100 in Y, and the place is a fraction of the
  // plot measured from the left and from the top. A click at 2.5, 60 gives 2.5 / 10 = 0.25 and
  // (100 - 60) / 100 = 0.4. Either position field takes both numbers. With the focus in a text
  // field the click just beeps.
  const std::vector<Case> cases = {
      {151, 2.5, 60, "0.25/0.4", 0},
      {152, 10, 0, "1/1", 0},
      {151, 11, 50, "0/0", 0},  // outside the X extents: nothing
      {145, 5, 50, "0/0", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shown);
    beeps_ = 0;
    // OK stores the place of the previous case, so it goes back to 0 here; the cases that expect
    // "0/0" depend on it.
    Doc().LegendLocation[0] = Doc().LegendLocation[1] = 0;
    std::string shown;
    DialogDriver driver;
    driver.When("LEGEND", [&](DialogControls &d) {
      d.Focus(c.focus);
      d.ClickPlot(c.x, c.y);
      shown = d.Text(151) + "/" + d.Text(152);
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenLegend(), 1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(beeps_, c.beeps);
  }
}

TEST_F(LegendDialogTest, TheInitialCurveIsShownFirst) {
  std::memcpy(Doc().Legend[2], "Second", 6);
  std::string shown;
  DialogDriver driver;
  driver.When("LEGEND", [&shown](DialogControls &d) {
    shown = d.Text(149) + ":" + d.Text(145) + (d.HasFocus(145) ? " focused" : "");
    d.Press(IDCANCEL);
  });
  // Opening with curve 2 must set the curve number, load that curve's text and put the focus in
  // the text field, ready for typing.
  OpenLegend(2);
  EXPECT_EQ(shown, "2:Second focused");
}

TEST_F(LegendDialogTest, ThePlotBackgroundChosenForTheLegendIsStoredAsNone) {
  Doc().bkPlotColor = RGB(1, 2, 3);
  // The first colour equals the plot background and must be stored as -1, which stands for no
  // colour of its own; the second differs and is stored as it is.
  for (const COLORREF picked : {RGB(1, 2, 3), RGB(200, 0, 0)}) {
    DialogDriver driver;
    driver.When("LEGEND", [picked](DialogControls &d) {
      // The colour is put into the picker first and the notification sent to the dialog second, so
      // the dialog finds the new colour when it handles the command.
      SendMessageA(d.Item(501), WM_USER + 1, picked, 0);
      SendMessageA(d.window(), WM_COMMAND, MAKEWPARAM(501, 1), reinterpret_cast<LPARAM>(d.Item(501)));
      d.Press(IDOK);
    });
    OpenLegend();
    EXPECT_EQ(Doc().Legend_bkColor, picked == RGB(1, 2, 3) ? -1 : static_cast<int32_t>(picked));
  }
}

TEST_F(LegendDialogTest, OneDimensionalLegendKeepsTheDrawFlagWithTheHiddenBit) {
  Doc().DocumentKind = kKindOneD;
  struct Case {
    int32_t drawn;
    bool hide;
    int32_t flags, drawn_after;
  };
  // Hiding is kept twice, as bit 4 of the flags and as the opposite of the draw flag, and OK must
  // set both. Hiding a drawn legend turns flags 3 into 7 and the draw flag into 0; showing one
  // leaves 3 and gives 1.
  for (const Case &c : {Case{1, true, 7, 0}, Case{0, false, 3, 1}}) {
    SCOPED_TRACE(c.hide);
    Doc().stat_drawlegend = c.drawn;
    Doc().LegendFlags = 3;
    bool shown_hidden = false;
    DialogDriver driver;
    driver.When("LEGEND1D", [&](DialogControls &d) {
      shown_hidden = d.Checked(302);
      d.Check(302, c.hide);
      d.Check(49, true);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open("LEGEND1D", kv_Legend1DDlgProc), 1);
    // Both cases open with flags 3, where bit 4 is clear, so the box can't have followed the
    // flags: its state comes from the draw flag.
    EXPECT_EQ(shown_hidden, c.drawn == 0);
    EXPECT_EQ(Doc().LegendFlags, c.flags);
    EXPECT_EQ(Doc().stat_drawlegend, c.drawn_after);
    EXPECT_EQ(Doc().LegendAlignment, 1);
  }
}

TEST_F(LegendDialogTest, DataSetLegendReadsItsRowsAsTyped) {
  Doc().DocumentKind = kKindXYZSets;
  struct Case {
    const char *rows;
    int32_t stored;
    std::vector<std::string> boxes;
  };
  // The number is read from the front of the text: leading blanks and a plus sign are accepted and
  // reading stops at the first letter, so " 12abc" gives 12. Zero is refused with the message, and
  // the record keeps its 10 rows.
  for (const Case &c : {Case{" 12abc", 12, {}}, Case{"+3", 3, {}}, Case{"0", 10, {"Number of columns must be > 0."}}}) {
    SCOPED_TRACE(c.rows);
    boxes_.clear();
    kv_UndoPurgeFiles(1);
    Doc().MaxLegendRows = 10;
    // This loop does not undo, so the texts stored by the previous case are blanked by hand.
    // Otherwise the refused case would find "ABSets" there and could not show that it stored
    // nothing.
    Blank(Doc().Lname, sizeof Doc().Lname);
    Blank(Doc().Legend[1], 80);
    Blank(Doc().Legend[2], 80);
    DialogDriver driver;
    driver.When("LEGEND3", [&c](DialogControls &d) {
      d.SetText(144, "Sets");
      d.SetText(145, "A");
      d.SetText(149, "2");
      d.SetText(145, "B");
      d.SetText(148, c.rows);
      d.Press(IDOK);
      if (!d.Ended()) SendMessageA(d.window(), WM_COMMAND, IDCANCEL, 0);  // Esc: the dialog has no Cancel button
    });
    const INT_PTR result = Open("LEGEND3", kv_LegendDlgProc);
    EXPECT_EQ(result, c.boxes.empty() ? 1 : 0);
    EXPECT_EQ(Doc().MaxLegendRows, c.stored);
    EXPECT_EQ(boxes_, c.boxes);
    // Curve 1, curve 2 and the heading are joined in this order, which gives "ABSets" after OK. A
    // refused row count must hold back the texts as well, not just the number.
    EXPECT_EQ(Text(Doc().Legend[1]) + Text(Doc().Legend[2]) + Text(Doc().Lname), c.boxes.empty() ? "ABSets" : "");
  }
}

// The sample of the current curve read back from the dialog: its line across the middle, its two symbols at a third
// and two thirds of the width, nothing of a curve that holds bubble values; a change of curve paints the new one.
TEST_F(LegendDialogTest, TheCurveSampleShowsTheCurrentCurvesLineAndSymbols) {
  constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
  struct Case {
    const char *name;
    std::function<void(PlotDocument &)> setup;
    const char *curve;                     // typed into the curve number, or nullptr
    bool line, symbol_third, symbol_edge;  // ink in the middle of the line, at a third, 5 pixels from the left
    COLORREF ink;
  };
  // In the first case no symbol is set up, but the line itself passes the point at a third, so ink
  // is expected there. The second case has no line, so the middle stays bare between the two
  // symbols. Where bubbles are involved both points must be bare.
  const std::vector<Case> cases = {
      {"a solid line", [](PlotDocument &d) { d.LineType[1] = 1; }, nullptr, true, true, false, kRed},
      {"symbols without a line", [](PlotDocument &d) { d.LineType[1] = 0, d.SymbolType[1] = 261; }, nullptr, false,
       true, false, kRed},
      {"the curve typed in", [](PlotDocument &d) { d.LineType[2] = 1; }, "2", true, true, false, kBlue},
      {"a curve of bubble values", [](PlotDocument &d) { d.LineType[1] = 1, d.HoldsBubbleValues[1] = 1; }, nullptr,
       false, false, false, kRed},
      {"a bubble plot draws no line", [](PlotDocument &d) { d.LineType[1] = 1, d.Bubbles[1].Symbol = 261; }, nullptr,
       false, false, false, kRed},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The setup writes to the document directly, which Cancel does not take back, so the whole
    // record is saved here and restored at the end of the case.
    PlotDocument saved = Doc();
    Doc().CurveColor[1] = static_cast<int32_t>(kRed);
    Doc().CurveColor[2] = static_cast<int32_t>(kBlue);
    Doc().Drawn.LinePixelWidths[1 + 3] = Doc().Drawn.LinePixelWidths[2 + 3] = 3;
    c.setup(Doc());
    bool line = false, third = false, edge = false;
    DialogDriver driver;
    driver.When("LEGEND", [&](DialogControls &d) {
      if (c.curve != nullptr) d.SetText(149, c.curve);
      RECT r{};
      GetWindowRect(d.Item(99), &r);
      // GetWindowRect answers in screen coordinates, while the device context below counts from
      // the dialog's client area, so both corners are converted before pixels are read.
      MapWindowPoints(nullptr, d.window(), reinterpret_cast<POINT *>(&r), 2);
      HDC dc = GetDC(d.window());
      const int middle = (r.top + r.bottom) / 2;
      line = GetPixel(dc, (r.left + r.right) / 2, middle) == c.ink;
      // The point lies a third of the way from left to right: with left 30 and right 120 it is (60
      // + 120) / 3 = 60.
      third = GetPixel(dc, (2 * r.left + r.right) / 3, middle) == c.ink;
      edge = GetPixel(dc, r.left + 5, middle) == c.ink;
      ReleaseDC(d.window(), dc);
      d.Press(IDCANCEL);
    });
    OpenLegend();
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(third, c.symbol_third);
    EXPECT_EQ(edge, c.symbol_edge);
    Doc() = saved;
  }
}

}  // namespace
