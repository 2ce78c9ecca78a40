// The vector dialog driven headless: sources, sizes, colours, magnitudes and the document's conventions into the
// record, the settling of sources at OK, the key note following the settings, the refusals, Clear and Cancel.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "style_dialog_fixture.h"
#include "styledialogs/style_dialog_ids.h"
#include "styledialogs/vector_dialog.h"
#include "text/note_chain.h"
#include "text/notes.h"
#include "undo/undo.h"

namespace {

using VectorDialogTest = StyleDialogTest;

// One row of the table: before prepares the fresh document, steps works the open dialog, and after
// checks the document once OK has closed it.
struct VectorCase {
  const char *name;
  std::function<void(PlotDocument &)> before;
  std::function<void(DialogControls &)> steps;  // before OK
  std::function<void(const PlotDocument &)> after;
};

// Entry 0 of both source lists means no source, so from 1 on the list index is the curve number
// itself: Sources(d, 2, 3) takes angles from curve 2 and magnitudes from curve 3.
void Sources(DialogControls &d, int angles, int magnitudes) {
  d.Choose(IDC_VECTOR_ANGLES, angles);
  d.Choose(IDC_VECTOR_MAGNITUDES, magnitudes);
}

// Each row must end in an accepted OK without a message box; settings that OK refuses belong in
// RefusedOkSaysWhy.
TEST_F(VectorDialogTest, OkStoresTheSettings) {
  const auto none = [](PlotDocument &) {};
  const std::vector<VectorCase> cases = {
      {"two sources make a vector curve", none, [](DialogControls &d) { Sources(d, 2, 3); },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.Vectors[1].AngleCurve, 2);
         EXPECT_EQ(doc.Vectors[1].MagnitudeCurve, 3);
         // The marks sit on the source curves, one array for each role, so curve 3 is marked for
         // magnitudes but not for angles.
         EXPECT_EQ(doc.HoldsVectorAngles[2], 1);
         EXPECT_EQ(doc.HoldsVectorMagnitudes[3], 1);
         EXPECT_EQ(doc.HoldsVectorAngles[3], 0);
       }},
      {"one source alone makes none", none, [](DialogControls &d) { Sources(d, 2, 0); },
       [](const PlotDocument &doc) {
         // A vector needs both sources. With only the angles chosen, Settle sets the pair back to
         // 0 and leaves curve 2 unmarked.
         EXPECT_EQ(doc.Vectors[1].AngleCurve, 0);
         EXPECT_EQ(doc.HoldsVectorAngles[2], 0);
       }},
      {"a source that was a vector curve loses its sources",
       [](PlotDocument &d) {
         // Curve 3 starts as a vector curve fed by curves 1 and 2. Once curve 1 takes its angles
         // from it, curve 3 is a source and can no longer have sources of its own.
         d.Vectors[3].AngleCurve = 1;
         d.Vectors[3].MagnitudeCurve = 2;
       },
       [](DialogControls &d) { Sources(d, 3, 2); },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.Vectors[3].AngleCurve, 0);
         EXPECT_EQ(doc.Vectors[3].MagnitudeCurve, 0);
         EXPECT_EQ(doc.HoldsVectorAngles[3], 1);
         EXPECT_EQ(doc.Vectors[1].AngleCurve, 3);
       }},
      {"conventions, sizes and heading", none,
       [](DialogControls &d) {
         d.Check(IDC_VECTOR_DEGREES, true);
         // Boxes 300 to 304 are the flags apart from 305, which would switch on specified
         // magnitudes.
         for (int id : {300, 301, 302, 303, 304}) d.Check(id, true);
         d.SetText(IDC_VECTOR_SIZE_LOW, "0.1\"");
         d.SetText(IDC_VECTOR_SIZE_HIGH, "0.0125\"");
         d.SetText(IDC_VECTOR_ARROW_HEIGHT, "0.05\"");
         d.SetText(IDC_VECTOR_LINE_WIDTH, "");
         d.SetText(IDC_VECTOR_HEADING, "Wind speed");
       },
       [](const PlotDocument &doc) {
         // Degrees gives 0x01 and the five boxes give 0x04, 0x02, 0x08, 0x10 and 0x20, together
         // 0x3F; 0x40 stays clear.
         EXPECT_EQ(doc.VectorPlotOptions, 0x3F);
         // Lengths are stored in whole thousandths of an inch: 0.1" is 100, 0.0125" is 12.5 and
         // rounds to 13, and an empty line width reads as 0.
         EXPECT_EQ(doc.Vectors[1].LengthLow, 100);
         EXPECT_EQ(doc.Vectors[1].LengthHigh, 13);
         EXPECT_EQ(doc.VectorArrowHeight, 50);
         EXPECT_EQ(doc.VectorLineWidth, 0);
         EXPECT_STREQ(doc.Vectors[1].Heading, "Wind speed");
       }},
      {"five colours spread over the magnitude curve",
       [](PlotDocument &d) { std::fill(std::begin(d.Vectors[1].Colors), std::end(d.Vectors[1].Colors), -1); },
       [](DialogControls &d) {
         Sources(d, 2, 3);
         d.SetText(IDC_VECTOR_COLORS, "5");
         // Row 1 keeps its Low label; the last row in use reads High and the rows between show
         // their numbers.
         EXPECT_EQ((std::vector<std::string>{d.Text(1306), d.Text(97), d.Text(98), d.Text(99), d.Text(100)}),
                   (std::vector<std::string>{"Low", "2", "3", "4", "High"}));
         // Curve 3 runs from 3 to 30, so five colours lie 27 / 4 = 6.75 apart: row 3 shows 3 + 2 *
         // 6.75 = 16.5, and row 2 is stored as 9.75.
         EXPECT_EQ((std::vector<std::string>{d.Text(144), d.Text(146), d.Text(148)}),
                   (std::vector<std::string>{"3", "16.5", "30"}));
         // Pickers start at 500, so 504 is the fifth and last in use and 505 is off. The magnitude
         // edits stay off until magnitudes are specified.
         EXPECT_TRUE(d.Enabled(504));
         EXPECT_FALSE(d.Enabled(505));
         EXPECT_FALSE(d.Enabled(144));
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.Vectors[1].NumColors, 5);
         EXPECT_DOUBLE_EQ(doc.Vectors[1].Magnitudes[1], 9.75);
         EXPECT_EQ(doc.Vectors[1].Colors[4], doc.CurveColor[1]);
       }},
      {"each curve keeps the lengths typed while it was the current one", none,
       [](DialogControls &d) {
         d.SetText(IDC_VECTOR_SIZE_LOW, "0.3\"");
         // Unlike the source lists, the curve list has no entry for none: index 0 is curve 1 and
         // index 1 is curve 2.
         d.Choose(IDC_STYLE_CURVES, 1);
         d.SetText(IDC_VECTOR_SIZE_LOW, "0.2\"");
         d.Choose(IDC_STYLE_CURVES, 0);
         EXPECT_EQ(d.Text(IDC_VECTOR_SIZE_LOW), "0.3\"");
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.Vectors[1].LengthLow, 300);
         EXPECT_EQ(doc.Vectors[2].LengthLow, 200);
       }},
      {"a colour count out of range is kept within 2..8", none,
       [](DialogControls &d) { d.SetText(IDC_VECTOR_COLORS, "12"); },
       [](const PlotDocument &doc) { EXPECT_EQ(doc.Vectors[1].NumColors, 8); }},
      {"specified magnitudes and a picked colour", none,
       [](DialogControls &d) {
         Sources(d, 2, 3);
         // Box 305 makes the magnitude fields count; without it OK would keep the spread values
         // and ignore what is typed below.
         d.Check(IDC_VECTOR_SPECIFY, true);
         d.SetText(144, "1");
         d.SetText(145, "7");
         // Picker 501 is the second one, so its choice lands in Colors[1].
         EXPECT_EQ(PickColour(d.window(), 501, 2, 1), 0x0099FFu);
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.VectorPlotOptions, 0x40);
         EXPECT_EQ(kv_PackedValue(doc.Vectors[1].Magnitudes[0]), 1);
         EXPECT_EQ(kv_PackedValue(doc.Vectors[1].Magnitudes[1]), 7);
         EXPECT_EQ(doc.Vectors[1].Colors[1], 0x0099FF);
       }},
      {"Clear resets colours 1 and 2 only",
       [](PlotDocument &d) {
         // Curve 2 is not the one on show, which proves that Clear reaches beyond the current
         // curve.
         d.Vectors[2] = {1, 3, {0x11, 0x22, 0x33}, 10, 20, 3, {}, ""};
       },
       [](DialogControls &d) { d.Press(IDC_VECTOR_CLEAR); },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.Vectors[2].AngleCurve, 0);
         // The -1 lasts into the document because Load replaces unset colours only for the curve
         // it shows, here curve 1.
         EXPECT_EQ(doc.Vectors[2].Colors[0], -1);
         EXPECT_EQ(doc.Vectors[2].Colors[1], -1);
         EXPECT_EQ(doc.Vectors[2].Colors[2], 0x33);
       }},
  };
  for (const VectorCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one test, so each needs a new document and an empty list of boxes, or a row
    // would see what the one before left.
    Fresh();
    boxes_.clear();
    c.before(Doc());
    DialogDriver driver;
    // The steps must be registered before the command runs, since the command returns only when
    // the dialog has closed.
    driver.When("VECTORS", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(kv_VectorOptionsCommand(1, nullptr), 1);
    EXPECT_EQ(boxes_, std::vector<std::string>{});
    c.after(Doc());
  }
}

// The colour key is a note of the document from the OK that asks for it, before anything draws: made once for the
// vector curve, the same note kept (where the user put it) as the settings change, deleted with the curve's vectors.
TEST_F(VectorDialogTest, TheKeyNoteFollowsTheSettingsAtOk) {
  // Opens the dialog, runs the steps and presses OK on the same document, so the settings of one
  // call are still there for the next.
  const auto ok = [](std::function<void(DialogControls &)> steps) {
    DialogDriver driver;
    driver.When("VECTORS", [&steps](DialogControls &d) {
      steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(kv_VectorOptionsCommand(1, nullptr), 1);
  };
  constexpr int kShowKeyBox = 304;
  ok([](DialogControls &d) {
    Sources(d, 2, 3);
    d.Check(kShowKeyBox, true);
  });
  ASSERT_EQ(Doc().NumNotes, 1);
  NoteRecord *key = kv_NoteAt(kv_FindNote(1, 1));
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->CurveLink, 1);
  EXPECT_EQ(key->Flags & kNoteHasText, kNoteHasText);
  // Moving the note tells a kept note from a remade one, which would not come back with 0.7.
  key->PosX = 0.7;  // where the user dragged it

  ok([](DialogControls &d) {
    d.SetText(IDC_VECTOR_HEADING, "Wind speed");
    d.SetText(IDC_VECTOR_COLORS, "4");
  });
  ASSERT_EQ(Doc().NumNotes, 1);
  EXPECT_EQ(kv_NoteAt(kv_FindNote(1, 1))->CurveLink, 1);
  EXPECT_EQ(kv_PackedValue(kv_NoteAt(kv_FindNote(1, 1))->PosX), 0.7);

  // Taking both sources away leaves no vector curve, so its key note must go as well.
  ok([](DialogControls &d) { Sources(d, 0, 0); });
  EXPECT_EQ(Doc().NumNotes, 0);
  EXPECT_EQ(Doc().FirstNote, 0u);
  kv_DeleteAllNotes(1);
}

TEST_F(VectorDialogTest, RefusedOkSaysWhy) {
  const std::vector<RefusedOk> cases = {
      {"magnitudes that do not rise",
       [](DialogControls &d) {
         // The magnitudes 1, 2, 2 stop rising at row 3, so the focus must end on its edit, 146.
         d.SetText(IDC_VECTOR_COLORS, "3");
         d.Check(IDC_VECTOR_SPECIFY, true);
         d.SetText(144, "1");
         d.SetText(145, "2");
         d.SetText(146, "2");
       },
       "User-specified magnitudes must increase from low to high.", 0, 146},
      {"the last curve its own source",
       [](DialogControls &d) {
         // Index 2 is curve 3, which then names itself for magnitudes. The steps go back to curve
         // 1 before OK, so the refusal has to bring curve 3 forward again.
         d.Choose(IDC_STYLE_CURVES, 2);
         Sources(d, 1, 3);
         d.Choose(IDC_STYLE_CURVES, 0);
       },
       "The vector angle and magnitude source curves cannot be the same curve.", 2, IDC_STYLE_CURVES},
  };
  ExpectRefusedOks("VECTORS", kv_VectorOptionsCommand, cases);
}

TEST_F(VectorDialogTest, UndoPutsTheVectorsBack) {
  DialogDriver driver;
  driver.When("VECTORS", [](DialogControls &d) {
    Sources(d, 2, 3);
    d.Press(IDOK);
  });
  EXPECT_EQ(kv_VectorOptionsCommand(1, nullptr), 1);
  bool enabled = false;
  // The menu text is built from the action name the dialog gives in kParts.
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Vector options\tCtrl+Z");
  kv_UndoStep(1);
  // One undo step must take back both the curve's sources and the marks on the curves that fed it.
  EXPECT_EQ(Doc().Vectors[1].AngleCurve, 0);
  EXPECT_EQ(Doc().HoldsVectorAngles[2], 0);
}

}  // namespace
