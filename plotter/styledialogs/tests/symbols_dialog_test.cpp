// The symbol and line styles dialogs driven headless: each control into the record, several curves and "apply to
// all" together, what opening shows, size units, the line previews read back, anti-aliasing while open, Cancel,
// Apply and undo.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/dialog_controls.h"
#include "documents/drawing_settings.h"
#include "style_dialog_fixture.h"
#include "styledialogs/style_dialog_choices.h"
#include "styledialogs/style_dialog_ids.h"
#include "styledialogs/symbol_style_parts.h"
#include "styledialogs/symbols_dialog.h"
#include "support/output_kind.h"
#include "undo/undo.h"

namespace {

// Besides the record, these dialogs use two settings kept outside the document: the apply-to-all
// choice and the anti-aliasing preference. Both are saved before each test and put back
// afterwards, so no test inherits them from another.
class SymbolsDialogTest : public StyleDialogTest {
 protected:
  void SetUp() override {
    // The base SetUp calls Fresh, which is virtual, so the override below has already filled the
    // record when this returns.
    StyleDialogTest::SetUp();
    apply_all_ = kv_StyleDialogChoices().ApplyToAllCurves;
    anti_alias_ = kv_DrawingSettings().AntiAliasPreference;
    // Off by default, since the cases that edit one curve expect the others to keep their values.
    kv_StyleDialogChoices().ApplyToAllCurves = 0;
  }
  void TearDown() override {
    kv_StyleDialogChoices().ApplyToAllCurves = apply_all_;
    kv_ChangeDrawingSettings().AntiAliasPreference = anti_alias_;
    StyleDialogTest::TearDown();
  }
  void Fresh() override {
    // The base version zeroes the whole record, so it must run before the symbol settings are
    // filled in.
    StyleDialogTest::Fresh();
    PlotDocument &d = Doc();
    d.ScaleType = 1;
    for (int c = 1; c <= 3; ++c) {
      d.LineType[c] = 1;
      d.SymbolType[c] = 1;
      d.SymbolFrequency[c] = 1;
      d.SymbolOpacity[c] = 100;
      // Sizes and widths are in thousandths of an inch: 50 is 0.05" and 10 is 0.01".
      d.SymbolSize[c] = 50;
      d.LineWidth[c] = 10;
    }
    // Major and minor types differ, so a control wired to the wrong one of the two shows up.
    d.MajorGridLineType = 3;
    d.MinorGridLineType = 2;
  }
  // Opens either dialog on document 1. The template name also selects the dialog procedure and
  // help context, which have to match it. The result is 1 after OK and 0 when a document without
  // curves ends the call early.
  static INT_PTR OpenSymbols(const char *name = "SYMBOLS") {
    const bool sets = std::string(name) == "SYMBOLS3";
    return kv_OpenOptionDialog(1, name, nullptr, sets ? kv_Symbols3DlgProc : kv_SymbolsDlgProc, 0,
                               sets ? kSymbols3HelpContext : kSymbolsHelpContext, kFollowMarkModified);
  }
  int32_t apply_all_ = 0, anti_alias_ = 0;
};

// field returns a double so that integer and floating-point fields go through the same comparison.
struct ControlCase {
  const char *name;
  std::function<void(DialogControls &)> steps;
  std::function<double(const PlotDocument &)> field;
  double expected;
};

TEST_F(SymbolsDialogTest, EachControlReachesTheRecordAsOneUndoStep) {
  // The line buttons run from 48, so id 51 stores type 3 and id 48 stores 0, no line. Typed
  // lengths become thousandths: "0.02" is stored as 20. Symbol rows do not equal the stored
  // numbers: row 5 stores 26 and row 43 stores 512. A grid type of 9 is out of range and falls
  // back to 1, while 7 is kept.
  const std::vector<ControlCase> cases = {
      {"line type", [](DialogControls &d) { d.Check(51, true); }, [](const PlotDocument &p) { return p.LineType[1]; },
       3},
      {"no line", [](DialogControls &d) { d.Check(48, true); }, [](const PlotDocument &p) { return p.LineType[1]; }, 0},
      {"symbol row", [](DialogControls &d) { d.Choose(IDC_SYM_LIST, 5); },
       [](const PlotDocument &p) { return p.SymbolType[1]; }, 26},
      {"no symbol", [](DialogControls &d) { d.Choose(IDC_SYM_LIST, 0); },
       [](const PlotDocument &p) { return p.SymbolType[1]; }, 0},
      {"other on a shape is the first font symbol", [](DialogControls &d) { d.Choose(IDC_SYM_LIST, 43); },
       [](const PlotDocument &p) { return p.SymbolType[1]; }, 512},
      {"line width", [](DialogControls &d) { d.SetText(IDC_SYM_LINE_WIDTH, "0.02"); },
       [](const PlotDocument &p) { return p.LineWidth[1]; }, 20},
      {"empty size is the default size", [](DialogControls &d) { d.SetText(IDC_SYM_SIZE, ""); },
       [](const PlotDocument &p) { return p.SymbolSize[1]; }, 0},
      {"size", [](DialogControls &d) { d.SetText(IDC_SYM_SIZE, "0.125"); },
       [](const PlotDocument &p) { return p.SymbolSize[1]; }, 125},
      {"frequency", [](DialogControls &d) { d.SetText(IDC_SYM_FREQUENCY, "3"); },
       [](const PlotDocument &p) { return p.SymbolFrequency[1]; }, 3},
      {"opacity", [](DialogControls &d) { d.SetText(IDC_SYM_OPACITY, "40"); },
       [](const PlotDocument &p) { return p.SymbolOpacity[1]; }, 40},
      {"colour cycling", [](DialogControls &d) { d.Check(IDC_SYM_CYCLE, true); },
       [](const PlotDocument &p) { return p.SymbolCycleColors[1]; }, 1},
      {"outlines", [](DialogControls &d) { d.Check(IDC_SYM_OUTLINES, true); },
       [](const PlotDocument &p) { return p.OutlineSymbols; }, 1},
      {"fill hollow symbols", [](DialogControls &d) { d.Check(IDC_SYM_FILL_BG, true); },
       [](const PlotDocument &p) { return p.symbolfillbackground; }, 1},
      {"clip", [](DialogControls &d) { d.Check(IDC_SYM_CLIP, true); },
       [](const PlotDocument &p) { return p.SymbolClip; }, 1},
      {"axis width", [](DialogControls &d) { d.SetText(IDC_SYM_AXIS_WIDTH, "0.015"); },
       [](const PlotDocument &p) { return p.AxisLineWidth; }, 15},
      {"grid width", [](DialogControls &d) { d.SetText(IDC_SYM_GRID_WIDTH, "0.005"); },
       [](const PlotDocument &p) { return p.MajorGridLineWidth; }, 5},
      {"minor grid width", [](DialogControls &d) { d.SetText(IDC_SYM_MINOR_WIDTH, "0.003"); },
       [](const PlotDocument &p) { return p.MinorGridLineWidth; }, 3},
      {"grid line type", [](DialogControls &d) { d.SetText(IDC_SYM_GRID_TYPE, "4"); },
       [](const PlotDocument &p) { return p.MajorGridLineType; }, 4},
      {"grid line type out of range", [](DialogControls &d) { d.SetText(IDC_SYM_GRID_TYPE, "9"); },
       [](const PlotDocument &p) { return p.MajorGridLineType; }, 1},
      {"minor grid line type", [](DialogControls &d) { d.SetText(IDC_SYM_MINOR_TYPE, "7"); },
       [](const PlotDocument &p) { return p.MinorGridLineType; }, 7},
      {"grid above curves", [](DialogControls &d) { d.Check(58, true); },
       [](const PlotDocument &p) { return p.GridLinesOnTop; }, 2},
  };
  for (const ControlCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Taken after Fresh, as the state that undo has to bring back.
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("SYMBOLS", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenSymbols(), 1);
    EXPECT_EQ(c.field(Doc()), c.expected);
    // Guards the case itself: if the field already held the expected value, the check above would
    // pass without the dialog doing anything.
    EXPECT_EQ(c.field(before) == c.expected, false);
    // One OK books one undo entry, however many fields it writes.
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
    kv_UndoStep(1);
    // The Changed mark is not part of what undo is checked for here, so it is evened out before
    // the byte comparison.
    Doc().Changed = before.Changed;
    EXPECT_TRUE(Unchanged(before));
  }
}

// The dialog measures the screen (1920 pixels over 508 mm).
TEST_F(SymbolsDialogTest, TheScreenIsMeasured) { EXPECT_DOUBLE_EQ(kv_ScreenPixelsPerMil(), 1920 / (508 * 39.37)); }

// A field that holds no number is refused at OK with "Illegal number!", selected and focused; the dialog stays open
// and the document keeps its values until the number is put right.
TEST_F(SymbolsDialogTest, ANumberFieldWithoutANumberIsRefused) {
  // Each row pairs a text the field refuses with one it accepts. "mm" is a unit without a number,
  // whereas "1 mm" is a length; "3.5" is refused because a grid line type is a whole number.
  const struct {
    int field;
    const char *typed, *right;
  } cases[] = {{IDC_SYM_LINE_WIDTH, "thin", "0.02"}, {IDC_SYM_SIZE, "0.1x", "0.1"},
               {IDC_SYM_FREQUENCY, "2b", "2"},       {IDC_SYM_OPACITY, "half", "50"},
               {IDC_SYM_AXIS_WIDTH, "mm", "1 mm"},   {IDC_SYM_GRID_TYPE, "3.5", "3"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    Fresh();
    // Emptied per case, so that the count of boxes below belongs to this case alone.
    boxes_.clear();
    const PlotDocument before = Doc();
    std::string after_refusal;
    DialogDriver driver;
    driver.When("SYMBOLS", [&](DialogControls &d) {
      d.SetText(c.field, c.typed);
      d.Press(IDOK);
      DWORD start = 0, end = 0;
      SendMessageA(d.Item(c.field), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      // The state is gathered into one string while the dialog is open and compared once it has
      // closed. For "thin" it reads "0..4 focused unchanged": all four characters selected, the
      // focus in the field, the document untouched.
      after_refusal = std::to_string(start) + ".." + std::to_string(end) + (d.HasFocus(c.field) ? " focused" : "") +
                      (Unchanged(before) ? " unchanged" : " changed");
      // The same dialog goes on after the refusal, and the second OK must now go through.
      d.SetText(c.field, c.right);
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenSymbols(), 1);
    // Exactly one box: the first OK reports the field and the second reports nothing.
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Illegal number!"}));
    EXPECT_EQ(after_refusal, "0.." + std::to_string(std::string(c.typed).size()) + " focused unchanged");
    // The refused OK must leave no undo entry behind, so the two presses together count one.
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
  }
}

TEST_F(SymbolsDialogTest, CancelApplyAndOkTakeAtMostOneStep) {
  // changed and undo_entries describe the document after the dialog has closed, whatever Apply did
  // in between.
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
      {"Apply twice then OK", {kApplyButton, kApplyButton, IDOK}, true, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const PlotDocument before = Doc();
    // Stays at -1 when the case does not press Apply, which skips the check on the applied value.
    int32_t applied = -1;
    DialogDriver driver;
    driver.When("SYMBOLS", [&](DialogControls &d) {
      // Button 53 is line type 53 - 48 = 5, the value read back after Apply.
      d.Check(53, true);
      // A setting of the whole plot next to one of a single curve, so that Cancel has to take back
      // both kinds.
      d.SetText(IDC_SYM_AXIS_WIDTH, "0.05");
      for (int button : c.buttons) {
        d.Press(button);
        // Read while the dialog is still open: Apply writes to the real document, not just to the
        // dialog's copy.
        if (button == kApplyButton) applied = Doc().LineType[1];
      }
    });
    OpenSymbols();
    if (applied != -1) { EXPECT_EQ(applied, 5); }
    // After Apply and then Cancel the document must again match byte for byte, although it was
    // changed in between.
    EXPECT_EQ(Unchanged(before), !c.changed);
    // Two Applies followed by OK still make one entry, so a single undo goes back to the state
    // before opening.
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, c.undo_entries);
  }
}

TEST_F(SymbolsDialogTest, SelectedCurvesTakeTheFirstOnesSettingsAndApplyToAllReachesEveryCurve) {
  // The lists hold the expected values of curves 1, 2 and 3 in that order, as found in the
  // dialog's copy.
  struct Case {
    const char *name;
    bool apply_all;
    std::function<void(DialogControls &)> steps;
    std::vector<int32_t> line_types, symbols, frequencies;
    std::vector<double> sizes;
  };
  const std::vector<Case> cases = {
      {"selecting copies at once",
       false,
       [](DialogControls &d) {
         // Rows 0 and 2 are curves 1 and 3. Curve 3 takes the line type of curve 1, going from 7
         // to 1, by the selection alone; curve 2 lies between them and keeps its values.
         d.Select(IDC_STYLE_CURVES, {0, 2});
       },
       {1, 2, 1},
       {1, 2, 1},
       {1, 2, 1},
       {50, 60, 50}},
      {"a line type goes to the selection",
       false,
       [](DialogControls &d) {
         // Curve 2 is the first one selected, so curve 3 first takes its symbol 2, frequency 2 and
         // size 60. Button 54 then gives both line type 54 - 48 = 6.
         d.Select(IDC_STYLE_CURVES, {1, 2}), d.Check(54, true);
       },
       {1, 6, 6},
       {1, 2, 2},
       {1, 2, 2},
       {50, 60, 60}},
      {"apply to all: the symbol only to the selection, the size to every curve",
       true,
       [](DialogControls &d) {
         // Even with apply to all on, a symbol goes to the selected curve alone: curve 1 gets 3
         // and the others keep 2 and 1.
         d.Choose(IDC_SYM_LIST, 3);
         d.Focus(IDC_SYM_SIZE);
         d.SetText(IDC_SYM_SIZE, "0.2");
         // Moving the focus on leaves the size field, as a user would after typing. The size 0.2"
         // then stands as 200 in all three curves.
         d.Focus(IDC_SYM_FREQUENCY);
       },
       {1, 2, 7},
       {3, 2, 1},
       {1, 1, 1},
       {200, 200, 200}},
      {"switching apply to all on copies the typed fields",
       false,
       [](DialogControls &d) {
         d.SetText(IDC_SYM_FREQUENCY, "4");
         // The switch copies the typed fields of the current curve: frequency 4, and also size 50
         // over curve 2's 60. Line types and symbols stay per curve.
         d.Check(IDC_SYM_APPLY_ALL, true);
       },
       {1, 2, 7},
       {1, 2, 1},
       {4, 4, 4},
       {50, 50, 50}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Set before opening, because the dialog starts from the stored choice.
    kv_StyleDialogChoices().ApplyToAllCurves = c.apply_all ? 1 : 0;
    PlotDocument &p = Doc();
    // Curve 2 differs from the others in every compared field and curve 3 in its line type, so
    // each copy between curves is visible.
    p.LineType[2] = p.SymbolType[2] = p.SymbolFrequency[2] = 2;
    p.SymbolSize[2] = 60;
    p.LineType[3] = 7;
    std::vector<int32_t> line_types, symbols, frequencies;
    std::vector<double> sizes;
    DialogDriver driver;
    driver.When("SYMBOLS", [&](DialogControls &d) {
      c.steps(d);
      // The dialog edits a working copy of the document, and this reads that copy. The document
      // itself is written on Apply or OK.
      const PlotDocument &copy = *kv_DialogDocument(d.window());
      for (int k = 1; k <= 3; ++k) {  // the copy as it stands before OK
        line_types.push_back(copy.LineType[k]);
        symbols.push_back(copy.SymbolType[k]);
        frequencies.push_back(copy.SymbolFrequency[k]);
        sizes.push_back(copy.SymbolSize[k]);
      }
      // The expectations concern the copy, so nothing needs to be stored.
      d.Press(IDCANCEL);
    });
    OpenSymbols();
    EXPECT_EQ(line_types, c.line_types);
    EXPECT_EQ(symbols, c.symbols);
    EXPECT_EQ(frequencies, c.frequencies);
    EXPECT_EQ(sizes, c.sizes);
  }
}

TEST_F(SymbolsDialogTest, OpeningShowsTheCurrentCurve) {
  struct Case {
    const char *name;
    std::function<void(PlotDocument &)> setup;
    int checked_line;  // -1 none
    int symbol_row;    // -1 none
    std::string ordinal;
    bool y_units_shown;
  };
  // A line type shows as button 48 + type, so type 1 checks 49 and type 9 checks none. Symbol 700
  // is a font symbol and shows on the "other" row, 43; symbol 300 has no row, so nothing is
  // chosen. The ordinal text follows the frequency: 1 gives "st", 2 "nd" and 11 "th". With scale
  // type 2 the Y-units box is hidden.
  const std::vector<Case> cases = {
      {"plain", [](PlotDocument &) {}, 49, 1, "st point", true},
      {"line type out of range, font symbol, second point",
       [](PlotDocument &p) { p.LineType[1] = 9, p.SymbolType[1] = 700, p.SymbolFrequency[1] = 2; }, -1, 43, "nd point",
       true},
      {"shape not in the list", [](PlotDocument &p) { p.SymbolType[1] = 300, p.SymbolFrequency[1] = 11; }, 49, -1,
       "th point", true},
      {"21st is th", [](PlotDocument &p) { p.SymbolFrequency[1] = 21, p.ScaleType = 2; }, 49, 1, "th point", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.setup(Doc());
    // row starts at -2 because -1 is a real answer, no row chosen. A script that did not run
    // therefore cannot pass.
    int checked = -1, row = -2;
    std::string ordinal, first_row;
    bool y_units = false;
    DialogDriver driver;
    driver.When("SYMBOLS", [&](DialogControls &d) {
      // Looks at all eight line buttons, so a checked one is found wherever it is, and -1 remains
      // when there is none.
      for (int id = 48; id <= 55; ++id)
        if (d.Checked(id)) checked = id;
      row = d.Chosen(IDC_SYM_LIST);
      ordinal = d.Text(IDC_SYM_ORDINAL);
      y_units = d.Visible(IDC_SYM_Y_UNITS);
      first_row = d.Entries(IDC_STYLE_CURVES).at(0);
      d.Press(IDCANCEL);
    });
    OpenSymbols();
    EXPECT_EQ(checked, c.checked_line);
    EXPECT_EQ(row, c.symbol_row);
    EXPECT_EQ(ordinal, c.ordinal);
    EXPECT_EQ(y_units, c.y_units_shown);
    EXPECT_EQ(first_row, "1: Curve A");
  }
}

TEST_F(SymbolsDialogTest, SizesInYUnitsConvertBothWaysAndLogScalesDropThem) {
  // Converting a size to Y units needs the drawn geometry, which a fresh record lacks. Here 100 Y
  // units span 400 pixels, or 4 pixels a unit.
  Doc().Settled.ExtentYLow[1] = 0, Doc().Settled.ExtentYHigh[1] = 100;
  Doc().Drawn.PlotRect[1] = 400, Doc().Drawn.PlotRect[3] = 0;  // 400 pixels high
  std::vector<double> on, off;
  DialogDriver driver;
  driver.When("SYMBOLS", [&](DialogControls &d) {
    const PlotDocument &copy = *kv_DialogDocument(d.window());
    d.Check(IDC_SYM_Y_UNITS, true);
    // Copies entries 1 to 3, as the end pointer is exclusive. The conversion happens in the
    // dialog's copy as soon as the box is checked, before OK.
    on.assign(copy.SymbolSize + 1, copy.SymbolSize + 4);
    d.Check(IDC_SYM_Y_UNITS, false);
    off.assign(copy.SymbolSize + 1, copy.SymbolSize + 4);
    d.Press(IDOK);
  });
  EXPECT_EQ(OpenSymbols(), 1);
  // Stops the test here if the script did not run, since the next lines index into the vector.
  ASSERT_EQ(on.size(), 3u);
  EXPECT_GT(on[0], 0);
  EXPECT_NE(on[0], 50);
  // Switching there and back must return the original 50 for every curve, within floating-point
  // tolerance.
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(off[k], 50);

  Fresh();
  Doc().ScaleType = 2;
  // Y units together with scale type 2, a scale for which the dialog does not offer them.
  Doc().SymbolUnits = 1;
  const PlotDocument before = Doc();
  DialogDriver cancelled;
  cancelled.When("SYMBOLS", [](DialogControls &d) { d.Press(IDCANCEL); });
  OpenSymbols();
  // Opening alone must not drop the units in the document; that has to wait for OK.
  EXPECT_TRUE(Unchanged(before));
  DialogDriver accepted;
  accepted.When("SYMBOLS", [](DialogControls &d) { d.Press(IDOK); });
  OpenSymbols();
  EXPECT_EQ(Doc().SymbolUnits, 0);
  // The old number meant Y units and cannot be kept as a length, so the size falls back to 0, the
  // default size. Curve 2 is checked because it is not the current one.
  EXPECT_EQ(Doc().SymbolSize[2], 0);
}

// The previews are drawn in the curve's colour, at least one and at most twelve pixels thick.
TEST_F(SymbolsDialogTest, LinePreviewsShowTheCurvesWidth) {
  struct Case {
    const char *width;
    int least, most;
  };
  // The middle case follows from the screen scale, about 0.096 pixels per thousandth of an inch:
  // 0.06" is 60 thousandths, or 5.76 pixels, and 4 to 8 leaves room for rounding. Width 0 is
  // raised to 1 pixel and 10 inches is cut to 12.
  for (const Case &c : std::vector<Case>{{"0", 1, 1}, {"0.06", 4, 8}, {"10", 12, 12}}) {
    SCOPED_TRACE(c.width);
    Fresh();
    // Pure blue, because the count below takes exact matches of this colour.
    Doc().CurveColor[1] = static_cast<int32_t>(RGB(0, 0, 255));
    int thickness = -1;
    DialogDriver driver;
    driver.When("SYMBOLS", [&](DialogControls &d) {
      d.Focus(IDC_SYM_LINE_WIDTH);
      d.SetText(IDC_SYM_LINE_WIDTH, c.width);
      // Leaving the width field comes before the measuring, so the preview is read with the new
      // width taken over.
      d.Focus(IDC_SYM_SIZE);
      RECT r{};
      GetWindowRect(d.Item(IDC_SYM_PREVIEW), &r);
      // GetWindowRect gives screen coordinates, while the dialog's device context counts from its
      // client area. The rectangle is converted as two points.
      MapWindowPoints(nullptr, d.window(), reinterpret_cast<POINT *>(&r), 2);
      HDC dc = GetDC(d.window());
      thickness = 0;
      const int x = (r.left + r.right) / 2;
      // Counts the coloured pixels down the middle column of the preview, which for a horizontal
      // line is its thickness.
      for (int y = r.top; y < r.bottom; ++y) thickness += GetPixel(dc, x, y) == RGB(0, 0, 255) ? 1 : 0;
      ReleaseDC(d.window(), dc);
      d.Press(IDCANCEL);
    });
    OpenSymbols();
    EXPECT_GE(thickness, c.least);
    EXPECT_LE(thickness, c.most);
  }
}

TEST_F(SymbolsDialogTest, AntiAliasingIsOffWhileOpenAndBackAfterwards) {
  for (int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    Fresh();
    // The preference is global and Fresh does not reset it, so each round sets it again.
    kv_ChangeDrawingSettings().AntiAliasPreference = 1;
    int32_t inside = -1;
    DialogDriver driver;
    driver.When("SYMBOLS", [&](DialogControls &d) {
      inside = kv_DrawingSettings().AntiAliasPreference;
      d.Press(button);
    });
    OpenSymbols();
    // Off inside the dialog and 1 again afterwards, whichever button closed it.
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(kv_DrawingSettings().AntiAliasPreference, 1);
  }
}

TEST_F(SymbolsDialogTest, ADocumentWithoutCurvesEndsAtOnce) {
  for (const char *name : {"SYMBOLS", "SYMBOLS3"}) {
    SCOPED_TRACE(name);
    Fresh();
    Doc().NumCurves = 0;
    const PlotDocument before = Doc();
    // No script is registered, as no dialog should appear; the call has to return 0 on its own.
    DialogDriver driver;
    EXPECT_EQ(OpenSymbols(name), 0);
    EXPECT_TRUE(Unchanged(before));
  }
}

// fields returns a list, so one case can check several values, including those of sets that should
// not have changed.
struct SetCase {
  const char *name;
  std::function<void(PlotDocument &)> setup;
  std::function<void(DialogControls &)> steps;
  std::function<std::vector<double>(const PlotDocument &)> fields;
  std::vector<double> expected;
};

TEST_F(SymbolsDialogTest, DataSetDialogStoresItsControls) {
  const auto none = [](PlotDocument &) {};
  // Reads all three sets, so that a symbol meant for the first one is seen not to reach the
  // others.
  const auto symbols = [](const PlotDocument &p) {
    return std::vector<double>{double(p.SymbolType[1]), double(p.SymbolType[2]), double(p.SymbolType[3])};
  };
  // A size in inches is rounded, 0.0126" being 12.6 thousandths and stored as 13, while a size in
  // Z units keeps 12.6. Row 0 is shape 1 here, whereas in the other dialog it means no symbol. Row
  // 42 stores 389, the cube, and row 43 stores 512 even over another font symbol such as 600.
  const std::vector<SetCase> cases = {
      {"size rounded to whole thousandths",
       none,
       [](DialogControls &d) { d.SetText(IDC_SYM_SIZE, "0.0126"); },
       [](const PlotDocument &p) { return std::vector<double>{p.SymbolSize[1]}; },
       {13}},
      {"size in Z units as typed",
       [](PlotDocument &p) { p.SymbolUnits = 1; },
       [](DialogControls &d) { d.SetText(IDC_SYM_SIZE, "12.6"); },
       [](const PlotDocument &p) { return std::vector<double>{p.SymbolSize[1]}; },
       {12.6}},
      {"cube", none, [](DialogControls &d) { d.Choose(IDC_SYM_LIST, 42); }, symbols, {389, 1, 1}},
      {"first row is the first shape",
       [](PlotDocument &p) { p.SymbolType[1] = 5; },
       [](DialogControls &d) { d.Choose(IDC_SYM_LIST, 0); },
       symbols,
       {1, 1, 1}},
      {"other stores the first font symbol",
       [](PlotDocument &p) { p.SymbolType[1] = 600; },
       [](DialogControls &d) { d.Choose(IDC_SYM_LIST, 43); },
       symbols,
       {512, 1, 1}},
      {"last-selected symbol for all, frequencies kept",
       [](PlotDocument &p) { p.SymbolFrequency[3] = 5; },
       [](DialogControls &d) {
         // Set 2 becomes current and its symbol row 7 stores 14. The box then copies its symbol
         // and size to the rest; sets 1 and 3 are read to prove it. The frequency 5 of set 3 must
         // survive.
         d.Choose(IDC_STYLE_CURVES, 1);
         d.Choose(IDC_SYM_LIST, 7);
         d.SetText(IDC_SYM_SIZE, "0.08");
         d.Check(IDC_SYM3_ALL_SYMBOL, true);
       },
       [](const PlotDocument &p) {
         return std::vector<double>{double(p.SymbolType[1]), double(p.SymbolType[3]), p.SymbolSize[1], p.SymbolSize[3],
                                    double(p.SymbolFrequency[3])};
       },
       {14, 14, 80, 80, 5}},
      {"segment colour without segments stores nothing",
       none,
       [](DialogControls &d) { d.Check(IDC_SYM3_SEGMENT_COLOR, true); },
       [](const PlotDocument &p) { return std::vector<double>{double(p.LineSegmentFlags)}; },
       {0}},
      {"segments in colour and droplines",
       none,
       [](DialogControls &d) {
         // The flags add up: droplines are 2, and segments with their colour make 9, which gives
         // 11. The colour box without segments stores 0.
         d.Check(IDC_SYM3_SEGMENTS, true);
         d.Check(IDC_SYM3_SEGMENT_COLOR, true);
         d.Check(IDC_SYM3_DROPLINES, true);
       },
       [](const PlotDocument &p) { return std::vector<double>{double(p.LineSegmentFlags)}; },
       {11}},
      {"droplines in colour, widths",
       none,
       [](DialogControls &d) {
         d.Check(IDC_SYM3_DROPLINES, true);
         d.Check(IDC_SYM3_DROPLINE_COLOR, true);
         // The first two line widths hold the segment and dropline widths rather than those of
         // sets 1 and 2. Unlike the size, they are not rounded: 0.0125" is stored as 12.5.
         d.SetText(IDC_SYM3_SEGMENT_WIDTH, "0.004");
         d.SetText(IDC_SYM3_DROPLINE_WIDTH, "0.0125");
       },
       [](const PlotDocument &p) {
         return std::vector<double>{double(p.LineSegmentFlags), p.LineWidth[1], p.LineWidth[2]};
       },
       {6, 4, 12.5}},
      {"outline and frequency",
       none,
       [](DialogControls &d) {
         d.Check(IDC_SYM3_OUTLINE, true);
         d.SetText(IDC_SYM_FREQUENCY, "3");
       },
       [](const PlotDocument &p) {
         return std::vector<double>{double(p.OutlineSymbols), double(p.SymbolFrequency[1])};
       },
       {1, 3}},
      {"Z units before any drawing keep the numbers",
       [](PlotDocument &p) { p.Drawn.DataUnitScale = 0; },
       [](DialogControls &d) { d.Check(IDC_SYM3_Z_UNITS, true); },
       [](const PlotDocument &p) {
         // With a scale of 0 there is nothing to convert by, so the units switch to 1 and the size
         // stays 50.
         return std::vector<double>{double(p.SymbolUnits), p.SymbolSize[2]};
       },
       {1, 50}},
  };
  for (const SetCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Doc().DocumentKind = kKindXYZSets;
    // The case's setup runs before the snapshot, so undo is checked against the prepared record
    // and not the plain fresh one.
    c.setup(Doc());
    const PlotDocument before = Doc();
    DialogDriver driver;
    driver.When("SYMBOLS3", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(OpenSymbols("SYMBOLS3"), 1);
    EXPECT_EQ(c.fields(Doc()), c.expected);
    // OK books its entry even in the case where the stored flags end up as they were.
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
    kv_UndoStep(1);
    Doc().Changed = before.Changed;
    EXPECT_TRUE(Unchanged(before));
  }
}

TEST_F(SymbolsDialogTest, DataSetDialogShowsItsSetsAndSetsAntiAliasingOnlyOnOk) {
  struct Case {
    int button;
    int32_t after;
  };
  // The box is cleared in both rounds: OK stores that as 0, and Cancel brings back the 1 from
  // before.
  for (const Case &c : std::vector<Case>{{IDOK, 0}, {IDCANCEL, 1}}) {
    SCOPED_TRACE(c.button);
    Fresh();
    Doc().DocumentKind = kKindXYZSets;
    // 389 is the cube, so choosing set 2 has to move the symbol list to row 42.
    Doc().SymbolType[2] = 389;
    // A legend of blanks counts as no name, and the row shows "Data set #3" instead.
    std::memset(Doc().Legend[3], ' ', sizeof Doc().Legend[3]);
    kv_ChangeDrawingSettings().AntiAliasPreference = 1;
    const PlotDocument before = Doc();
    std::vector<std::string> rows;
    int cube_row = -1;
    int32_t inside = -1;
    DialogDriver driver;
    driver.When("SYMBOLS3", [&](DialogControls &d) {
      rows = d.Entries(IDC_STYLE_CURVES);
      d.Choose(IDC_STYLE_CURVES, 1);
      cube_row = d.Chosen(IDC_SYM_LIST);
      inside = kv_DrawingSettings().AntiAliasPreference;
      // The box shows the preference from before opening, although the setting itself is already 0
      // while the dialog is up.
      EXPECT_TRUE(d.Checked(IDC_SYM3_ANTIALIAS));
      d.Check(IDC_SYM3_ANTIALIAS, false);
      d.Press(c.button);
    });
    OpenSymbols("SYMBOLS3");
    EXPECT_EQ(rows, (std::vector<std::string>{"Curve A", "Curve B", "Data set #3"}));
    EXPECT_EQ(cube_row, 42);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(kv_DrawingSettings().AntiAliasPreference, c.after);
    if (c.button == IDCANCEL) { EXPECT_TRUE(Unchanged(before)); }
  }
}

}  // namespace
