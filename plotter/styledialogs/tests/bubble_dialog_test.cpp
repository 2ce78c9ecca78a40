// The bubble dialog driven headless: sources, symbols, sizes, colours and limits into the record, the settling of
// sources at OK, the refusals, Clear, Cancel and undo.
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "style_dialog_fixture.h"
#include "styledialogs/bubble_dialog.h"
#include "styledialogs/style_dialog_ids.h"
#include "undo/undo.h"

namespace {

using BubbleDialogTest = StyleDialogTest;

// Runs scripted sessions against the bubble dialog and compares the document before and after. A
// case prepares a fresh document, a script works the controls while the command runs, and the
// checks read the document once the command has returned, so the script has to be registered
// before the command is called. The dialog's curve list counts from 0 and the document's arrays
// from 1, so row 0 edits Bubbles[1]. In the source list row 0 means no source and row n is curve
// n.
struct BubbleCase {
  const char *name;
  std::function<void(PlotDocument &)> before;
  std::function<void(DialogControls &)> steps;  // before OK
  std::function<void(const PlotDocument &)> after;
};

TEST_F(BubbleDialogTest, OkStoresTheCurvesSettings) {
  const auto none = [](PlotDocument &) {};
  const std::vector<BubbleCase> cases = {
      {"a source without a symbol gets the default bubble", none,
       [](DialogControls &d) { d.Choose(IDC_BUBBLE_SOURCE, 2); },
       [](const PlotDocument &doc) {
         // Only a source was chosen, so symbol 288 is the dialog's default. HoldsBubbleValues
         // marks the curve that supplies the amplitudes (2), not the curve drawn as bubbles (1).
         EXPECT_EQ(doc.Bubbles[1].Symbol, 288);
         EXPECT_EQ(doc.Bubbles[1].AmplitudeCurve, 2);
         EXPECT_EQ(doc.HoldsBubbleValues[2], 1);
         EXPECT_EQ(doc.HoldsBubbleValues[1], 0);
       }},
      {"a symbol row, sizes, colours and flags",
       [](PlotDocument &d) { d.Bubbles[1].ColorLow = d.Bubbles[1].ColorHigh = -1; },
       [](DialogControls &d) {
         d.Choose(IDC_BUBBLE_SOURCE, 3);
         d.Choose(IDC_BUBBLE_SYMBOLS, 5);
         // Sizes are typed in inches and stored in thousandths: 0.1" gives 100, while 0.0125" is
         // 12.5 thousandths and is stored as 13.
         d.SetText(IDC_BUBBLE_SIZE_LOW, "0.1\"");
         d.SetText(IDC_BUBBLE_SIZE_HIGH, "0.0125\"");
         d.Check(IDC_BUBBLE_OUTLINE, true);
         d.Check(IDC_BUBBLE_LIMITS, true);
         d.Check(IDC_BUBBLE_SKIP, true);
         d.SetText(IDC_BUBBLE_LIMIT_LOW, "4");
         d.SetText(IDC_BUBBLE_LIMIT_HIGH, "25");
         EXPECT_EQ(PickColour(d.window(), IDC_BUBBLE_COLOR_HIGH, 2, 1), 0x0099FFu);
       },
       [](const PlotDocument &doc) {
         const BubbleSettings &b = doc.Bubbles[1];
         EXPECT_EQ(b.Symbol, 26);
         EXPECT_EQ(b.AmplitudeCurve, 3);
         EXPECT_EQ(kv_PackedValue(b.SizeLow), 100);
         EXPECT_EQ(kv_PackedValue(b.SizeHigh), 13);
         EXPECT_EQ(b.Flags, 1 | 2 | 4);
         EXPECT_EQ(kv_PackedValue(b.LimitLow), 4);
         EXPECT_EQ(kv_PackedValue(b.LimitHigh), 25);
         // The low colour started at -1 and was not picked, so OK fills in the curve's own colour;
         // the high colour is stored as picked.
         EXPECT_EQ(b.ColorLow, doc.CurveColor[1]);
         EXPECT_EQ(b.ColorHigh, 0x0099FF);
       }},
      {"a source that was a bubble curve becomes a plain source",
       [](PlotDocument &d) { d.Bubbles[2] = {5, 3, 10, 20, -1, -1, 0, 0, 0}; },
       [](DialogControls &d) { d.Choose(IDC_BUBBLE_SOURCE, 2); },
       [](const PlotDocument &doc) {
         // Curve 2 was a bubble curve fed by curve 3. Once curve 1 takes it as a source it loses
         // its own symbol and source, and curve 3, which now feeds no curve, loses its mark.
         EXPECT_EQ(doc.Bubbles[2].Symbol, 0);
         EXPECT_EQ(doc.Bubbles[2].AmplitudeCurve, 0);
         EXPECT_EQ(doc.HoldsBubbleValues[2], 1);
         EXPECT_EQ(doc.HoldsBubbleValues[3], 0);
       }},
      {"limits typed for one curve survive a switch", none,
       [](DialogControls &d) {
         d.Check(IDC_BUBBLE_LIMITS, true);
         d.SetText(IDC_BUBBLE_LIMIT_LOW, "2.5");
         // Leaving the row keeps the typed text and coming back shows it again. No source is
         // chosen here, yet the limit still reaches the record at OK.
         d.Choose(IDC_STYLE_CURVES, 1);
         d.Choose(IDC_STYLE_CURVES, 0);
         EXPECT_EQ(d.Text(IDC_BUBBLE_LIMIT_LOW), "2.5");
       },
       [](const PlotDocument &doc) { EXPECT_EQ(kv_PackedValue(doc.Bubbles[1].LimitLow), 2.5); }},
      {"a font symbol survives a switch", [](PlotDocument &d) { d.Bubbles[2].Symbol = 700; },
       [](DialogControls &d) {
         d.Choose(IDC_STYLE_CURVES, 1);
         // Symbol 700 is shown at row 43. Row and symbol number differ, so the record must keep
         // 700 itself when only the source is changed.
         EXPECT_EQ(d.Chosen(IDC_BUBBLE_SYMBOLS), 43);
         d.Choose(IDC_BUBBLE_SOURCE, 1);
         d.Choose(IDC_STYLE_CURVES, 0);
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.Bubbles[2].Symbol, 700);
         EXPECT_EQ(doc.Bubbles[2].AmplitudeCurve, 1);
       }},
      {"the limits open at the source's range", [](PlotDocument &d) { d.Bubbles[1].AmplitudeCurve = 2; },
       [](DialogControls &d) {
         // Curve 2 spans 2 to 20, and the limits start from the source's range. The upper one is
         // stored at OK without being typed.
         EXPECT_EQ(d.Text(IDC_BUBBLE_LIMIT_LOW), "2");
         EXPECT_EQ(d.Text(IDC_BUBBLE_MAX_LABEL), "20");
       },
       [](const PlotDocument &doc) { EXPECT_EQ(kv_PackedValue(doc.Bubbles[1].LimitHigh), 20); }},
  };
  for (const BubbleCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's OK has changed the document, so it is rebuilt before this case prepares
    // its own.
    Fresh();
    c.before(Doc());
    DialogDriver driver;
    driver.When("BUBBLES", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(kv_BubbleOptionsCommand(1, nullptr), 1);
    EXPECT_EQ(boxes_, std::vector<std::string>{});
    c.after(Doc());
    EXPECT_EQ(Doc().ExtentsState, 0);
  }
}

TEST_F(BubbleDialogTest, RefusedOkSaysWhyAndShowsTheCurve) {
  // After its script, a row gives the expected message, then the curve row and the control that
  // belong to the refusal. The first two scripts move to another curve before OK, so the dialog
  // has to go back to the refused one: row 2 for curve 3, row 0 for curve 1.
  const std::vector<RefusedOk> cases = {
      {"the last curve its own source",
       [](DialogControls &d) {
         d.Choose(IDC_STYLE_CURVES, 2);
         d.Choose(IDC_BUBBLE_SOURCE, 3);
         d.Choose(IDC_BUBBLE_SYMBOLS, 1);
         d.Choose(IDC_STYLE_CURVES, 0);
       },
       "The source curve for the bubble amplitudes cannot be the same curve.", 2, IDC_STYLE_CURVES},
      {"a lower limit below the source's minimum",
       [](DialogControls &d) {
         d.Choose(IDC_BUBBLE_SOURCE, 2);
         d.Check(IDC_BUBBLE_LIMITS, true);
         // 1.5 is below curve 2's minimum of 2. Another curve is on screen at OK, so the check has
         // to cover curves that are not shown.
         d.SetText(IDC_BUBBLE_LIMIT_LOW, "1.5");
         d.Choose(IDC_STYLE_CURVES, 2);
       },
       "The lower limit for bubbles (1.5) for curve 1 must be greater than\nor equal to the minimum y value for the "
       "bubble source curve (2).",
       0, IDC_BUBBLE_LIMIT_LOW},
      {"an upper limit above the source's maximum",
       [](DialogControls &d) {
         d.Choose(IDC_STYLE_CURVES, 1);
         d.Choose(IDC_BUBBLE_SOURCE, 3);
         d.Check(IDC_BUBBLE_LIMITS, true);
         d.SetText(IDC_BUBBLE_LIMIT_LOW, "3");
         d.SetText(IDC_BUBBLE_LIMIT_HIGH, "31");
       },
       "The upper limit for bubbles (31) for curve 2 must be less than\nor equal to the maximum y value for the "
       "bubble source curve (30).",
       1, IDC_BUBBLE_LIMIT_HIGH},
  };
  ExpectRefusedOks("BUBBLES", kv_BubbleOptionsCommand, cases);
}

TEST_F(BubbleDialogTest, ClearThenCancelAndUndoLeaveTheDocumentAsItWas) {
  Doc().Bubbles[1] = {5, 2, 10, 20, 0xFF, 0xFF00, 0, 0, 0};
  Doc().HoldsBubbleValues[2] = 1;
  const PlotDocument before = Doc();
  DialogDriver driver;
  // Two openings need two scripts: the cancelled dialog uses the first, the one that ends in OK
  // the second.
  driver.When("BUBBLES", [](DialogControls &d) {
    d.Press(IDC_BUBBLE_CLEAR);
    EXPECT_EQ(d.Chosen(IDC_BUBBLE_SOURCE), 0);
    d.Press(IDCANCEL);
  });
  driver.When("BUBBLES", [](DialogControls &d) {
    d.Press(IDC_BUBBLE_CLEAR);
    d.Press(IDOK);
  });
  EXPECT_EQ(kv_BubbleOptionsCommand(1, nullptr), 0);
  EXPECT_TRUE(Unchanged(before));
  EXPECT_EQ(kv_BubbleOptionsCommand(1, nullptr), 1);
  EXPECT_EQ(Doc().Bubbles[1].Symbol, 0);
  EXPECT_EQ(Doc().HoldsBubbleValues[2], 0);
  // One undo step has to bring back both the bubble record and the mark on its source curve.
  kv_UndoStep(1);
  EXPECT_EQ(Doc().Bubbles[1].Symbol, 5);
  EXPECT_EQ(Doc().HoldsBubbleValues[2], 1);
}

TEST_F(BubbleDialogTest, OneCurveShowsNothing) {
  // A bubble's source must be another curve, so a single curve leaves nothing to choose. No script
  // is registered, and the command has to end with 0 by itself.
  Doc().NumCurves = 1;
  const PlotDocument before = Doc();
  DialogDriver driver;
  EXPECT_EQ(kv_BubbleOptionsCommand(1, nullptr), 0);
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"BUBBLES 0"});
  EXPECT_TRUE(Unchanged(before));
}

}  // namespace
