// The fill dialog driven headless: each control into the fill, the fill number, the boundaries' colours, the
// pattern grid and its buttons, compaction at OK, Apply, the close box and Esc.
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialogkit/option_dialog.h"
#include "dialogs/color_picker.h"
#include "style_dialog_fixture.h"
#include "styledialogs/fill_dialog.h"
#include "styledialogs/pattern_grid.h"
#include "styledialogs/style_dialog_ids.h"
#include "undo/undo.h"

namespace {

// Edits fills through the scripted dialog and checks the document's fill regions, legends and undo
// history afterwards. Fills are numbered from 1, and the number box decides which fill the other
// controls show. OK closes the gaps between fills and drops empty ones, so a fill can end under
// another number than the one it was entered for. Apply writes to the document while the dialog is
// still open, and leaving by Cancel or the close box has to take that back.
class FillDialogTest : public StyleDialogTest {
 protected:
  static std::string Legend(const PlotDocument &doc, int fill, int k) {
    // The length is bounded at 80 because a full field need not end in a zero.
    std::string text(doc.FillLabel[fill][k], strnlen(doc.FillLabel[fill][k], 80));
    // Cuts trailing blanks. If the text is nothing but blanks, find_last_not_of returns npos, npos
    // + 1 wraps to 0 and the whole string is erased.
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  // A press on cell (row, column) of the pattern grid.
  static void PressCell(DialogControls &d, int row, int column) {
    const PatternGrid grid = kv_LayoutPatternGrid(d.window(), IDC_FILL_GRID);
    // The press goes to the dialog window, in its client coordinates, and aims at the middle of
    // the cell: with cells of 10 pixels, column 3 is hit 35 pixels right of the origin.
    SendMessageA(d.window(), WM_LBUTTONDOWN, 0,
                 MAKELPARAM(grid.origin.x + column * grid.cell + grid.cell / 2,
                            grid.origin.y + row * grid.cell + grid.cell / 2));
  }
  // Copies the eight rows into an array, so that a whole pattern is compared at once and not by
  // address.
  static std::array<uint8_t, 8> Pattern(const FillRegion &fill) {
    std::array<uint8_t, 8> rows{};
    std::memcpy(rows.data(), fill.FillPattern, 8);
    return rows;
  }
};

// Positions in the second list: the six boundaries, "None", then the curves.
constexpr int kToLine = 0, kBottom = 2, kSecondNone = 6, kSecondCurve1 = 7;

struct FillCase {
  const char *name;
  std::function<void(PlotDocument &)> before;
  std::function<void(DialogControls &)> steps;  // before OK
  std::function<void(const PlotDocument &)> after;
};

TEST_F(FillDialogTest, OkStoresTheFills) {
  const auto none = [](PlotDocument &) {};
  const std::vector<FillCase> cases = {
      {"an empty document opens on None and keeps no fill", none,
       [](DialogControls &d) {
         EXPECT_EQ(d.Chosen(IDC_FILL_FIRST), 0);
         EXPECT_EQ(d.Chosen(IDC_FILL_SECOND), kSecondNone);
         EXPECT_EQ(d.Text(IDC_FILL_NUMBER), "1");
       },
       [](const PlotDocument &doc) { EXPECT_EQ(doc.NumFillRegions, 0); }},
      {"two curves, a hatch, a colour, the mask and a legend", none,
       [](DialogControls &d) {
         d.Choose(IDC_FILL_FIRST, 1);
         // The curves start at row 7, so this is row 9 and means curve 3.
         d.Choose(IDC_FILL_SECOND, kSecondCurve1 + 2);
         d.Check(52, true);
         d.Check(IDC_FILL_MASK, true);
         EXPECT_EQ(PickColour(d.window(), IDC_FILL_COLOR, 2, 1), 0x0099FFu);
         d.SetText(IDC_FILL_LEGEND, "Band");
         d.Check(IDC_FILL_INTERSECTIONS, true);
         EXPECT_FALSE(d.Visible(IDC_FILL_YREF));
       },
       [](const PlotDocument &doc) {
         const FillRegion &f = doc.FillRegions[1];
         EXPECT_EQ(doc.NumFillRegions, 1);
         EXPECT_EQ(f.FirstCurve, 1);
         EXPECT_EQ(f.SecondCurve, 3);
         // The one radio button, 52, sets both the brush style and the hatch.
         EXPECT_EQ(f.BrushStyle, 2);
         EXPECT_EQ(f.HatchStyle, 3);
         EXPECT_EQ(f.FillCombine, 1);
         EXPECT_EQ(f.FillColor, 0x0099FF);
         EXPECT_EQ(Legend(doc, 1, 1), "Band");
         EXPECT_EQ(doc.FillIntersections, 1);
       }},
      {"a reference line with its two colours", none,
       [](DialogControls &d) {
         d.Choose(IDC_FILL_FIRST, 2);
         d.Choose(IDC_FILL_SECOND, kToLine);
         EXPECT_TRUE(d.Visible(IDC_FILL_YREF));
         EXPECT_EQ(d.Text(IDC_FILL_YREF_LABEL), "Fill to &Yref=");
         d.SetText(IDC_FILL_YREF, "4.5");
         d.Check(IDC_FILL_ABOVE, true);
         d.Check(IDC_FILL_BELOW, true);
         PickColour(d.window(), IDC_FILL_COLOR_BELOW, 0, 0);
         d.SetText(IDC_FILL_LEGEND_BELOW, "Below");
       },
       [](const PlotDocument &doc) {
         const FillRegion &f = doc.FillRegions[1];
         // Boundaries that are not curves are stored as negative codes: -2 for the reference line
         // here, -1 for the bottom in a later case.
         EXPECT_EQ(f.SecondCurve, -2);
         EXPECT_EQ(kv_PackedValue(f.YRef), 4.5);
         EXPECT_EQ(f.FillColor, 0);
         EXPECT_EQ(f.ColorBelow, static_cast<int32_t>(kColorGridTable[0][0]));
         EXPECT_EQ(Legend(doc, 1, 2), "Below");
       }},
      {"a reference line without colours is dropped",
       [](PlotDocument &d) { d.FillRegions[1] = {1, -2, 0, 0, 0x10, 0, {}, 2.0, 0x20}; },
       [](DialogControls &d) {
         // With neither side coloured the fill has nothing to paint, so OK treats it as empty and
         // clears its slot.
         d.Check(IDC_FILL_ABOVE, false);
         d.Check(IDC_FILL_BELOW, false);
         EXPECT_FALSE(d.Visible(IDC_FILL_COLOR));
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.NumFillRegions, 0);
         EXPECT_EQ(doc.FillRegions[1].FirstCurve, 0);
       }},
      {"leaving the reference line paints black",
       [](PlotDocument &d) { d.FillRegions[1] = {1, -2, 0, 0, -1, 0, {}, 2.0, 0x20}; },
       [](DialogControls &d) { d.Choose(IDC_FILL_SECOND, kBottom); },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.FillRegions[1].SecondCurve, -1);
         // The fill began with -1 as its colour and 0x20 below the line. The bottom boundary has
         // no second colour to fall back on, so the -1 is replaced by black.
         EXPECT_EQ(doc.FillRegions[1].FillColor, 0);
       }},
      {"fills in slots 3 and 7 become fills 1 and 2",
       [](PlotDocument &d) {
         // The setup uses slots 3 and 7 and leaves NumFillRegions alone, so the count of 2 has to
         // come from the slots in use.
         d.FillRegions[3] = {2, -1, 3, 0, 0x11, 1, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 0};
         d.FillRegions[7] = {3, 1, 0, 0, 0x22, 0, {}, 0, 0};
         std::memcpy(d.FillLabel[3][1], "Third", 5);
         std::memcpy(d.FillLabel[7][1], "Seventh", 7);
       },
       [](DialogControls &) {},
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.NumFillRegions, 2);
         EXPECT_EQ(doc.FillRegions[1].FirstCurve, 2);
         EXPECT_EQ(doc.FillRegions[1].FillCombine, 1);
         // The combine flag, the pattern and the legend have to move along with the curves. The
         // old slots 3 and 7 are emptied, so no fill is left standing twice.
         EXPECT_EQ(doc.FillRegions[1].FillPattern[7], 8);
         EXPECT_EQ(doc.FillRegions[2].FirstCurve, 3);
         EXPECT_EQ(Legend(doc, 1, 1), "Third");
         EXPECT_EQ(Legend(doc, 2, 1), "Seventh");
         EXPECT_EQ(doc.FillRegions[3].FirstCurve, 0);
         EXPECT_EQ(doc.FillRegions[7].FirstCurve, 0);
         EXPECT_EQ(Legend(doc, 7, 1), "");
       }},
      {"the fill number takes two typed characters", none,
       [](DialogControls &d) {
         // The box is emptied first so that the typed characters are its whole text: of 100 the
         // last 0 is refused and 10 stays. The fill made under number 10 is then the only one, and
         // OK moves it to number 1.
         d.SetText(IDC_FILL_NUMBER, "");
         d.Type(IDC_FILL_NUMBER, "100");
         EXPECT_EQ(d.Text(IDC_FILL_NUMBER), "10");
         d.Choose(IDC_FILL_FIRST, 3);
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.NumFillRegions, 1);
         EXPECT_EQ(doc.FillRegions[1].FirstCurve, 3);
       }},
      {"a legend typed for one fill survives a switch", none,
       [](DialogControls &d) {
         d.Choose(IDC_FILL_FIRST, 1);
         d.SetText(IDC_FILL_LEGEND, "One");
         // Changing the number puts the controls' contents away under fill 1 and loads fill 2,
         // whose legend is empty.
         d.SetText(IDC_FILL_NUMBER, "2");
         EXPECT_EQ(d.Text(IDC_FILL_LEGEND), "");
         d.SetText(IDC_FILL_NUMBER, "1");
       },
       [](const PlotDocument &doc) { EXPECT_EQ(Legend(doc, 1, 1), "One"); }},
  };
  for (const FillCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.before(Doc());
    DialogDriver driver;
    driver.When("FILL", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(kv_FillCommand(1, nullptr), 1);
    c.after(Doc());
  }
}

TEST_F(FillDialogTest, PatternGridAndButtons) {
  // The buttons are pressed in the order given and the cells after them. The pattern is the result
  // expected after OK, one byte for a row of the grid.
  struct Case {
    const char *name;
    int style_radio;
    std::vector<int> buttons;
    std::vector<std::pair<int, int>> cells;
    std::array<uint8_t, 8> pattern;
  };
  // A press flips one bit, column 0 being the highest. In "cells flip" the All button gives eight
  // zero rows; (0, 0) is set and then flipped back, (7, 7) leaves 1 in the last row, and (2, 3)
  // leaves 0x80 >> 3 = 0x10 in row 2. Inverting a cleared grid gives zeros, so Clear sets the
  // bits.
  const std::vector<Case> cases = {
      {"invert after clear", IDC_FILL_USER, {IDC_FILL_CLEAR, IDC_FILL_INVERT}, {}, {}},
      {"half-tone twice",
       IDC_FILL_USER,
       {IDC_FILL_HALFTONE, IDC_FILL_HALFTONE},
       {},
       {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
      {"cells flip", IDC_FILL_USER, {IDC_FILL_ALL}, {{0, 0}, {7, 7}, {0, 0}, {2, 3}}, {0, 0, 0x10, 0, 0, 0, 0, 1}},
      {"a solid fill ignores the grid", IDC_FILL_SOLID, {IDC_FILL_CLEAR}, {{1, 1}}, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Eight different rows make a leftover of the old pattern easy to see, and the solid case
    // expects exactly these back.
    Doc().FillRegions[1] = {1, 0, 0, 0, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 0};
    DialogDriver driver;
    driver.When("FILL", [&c](DialogControls &d) {
      d.Check(c.style_radio, true);
      EXPECT_EQ(d.Enabled(IDC_FILL_CLEAR), c.style_radio == IDC_FILL_USER);
      // With a solid fill Clear is disabled, and pressing it or a cell has to leave the pattern
      // alone.
      for (int button : c.buttons) d.Press(button);
      for (auto [row, column] : c.cells) PressCell(d, row, column);
      d.Press(IDOK);
    });
    EXPECT_EQ(kv_FillCommand(1, nullptr), 1);
    EXPECT_EQ(Pattern(Doc().FillRegions[1]), c.pattern);
  }
}

// Cancel, as every option dialog has it, and the close box both end the dialog with 0 and take back an Apply.
TEST_F(FillDialogTest, CancelAndTheCloseBoxTakeBackAnApply) {
  const std::vector<std::pair<const char *, std::function<void(DialogControls &)>>> endings = {
      {"Cancel", [](DialogControls &d) { d.Press(IDCANCEL); }},
      {"the close box", [](DialogControls &d) { SendMessageA(d.window(), WM_CLOSE, 0, 0); }},
  };
  for (const auto &[name, end] : endings) {
    SCOPED_TRACE(name);
    Fresh();
    Doc().FillRegions[1] = {1, 0, 0, 0, 0x10, 0, {}, 0, 0};
    Doc().NumFillRegions = 1;
    const PlotDocument before = Doc();
    int32_t applied = 0;
    DialogDriver driver;
    // Before C++20 a lambda cannot capture a structured binding, so end is copied into a capture
    // of its own.
    driver.When("FILL", [&, end = end](DialogControls &d) {
      d.Choose(IDC_FILL_FIRST, 2);
      d.Press(IDC_FILL_APPLY);
      // Read while the dialog is still open, to show that Apply has already written curve 2 into
      // the document before the ending takes it back.
      applied = Doc().FillRegions[1].FirstCurve;
      end(d);
    });
    EXPECT_EQ(kv_FillCommand(1, nullptr), 0);
    EXPECT_EQ(applied, 2);
    EXPECT_TRUE(Unchanged(before));
    // Taking back the Apply may leave no step in either book; a redo step would let the user bring
    // back what was cancelled.
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
    EXPECT_EQ(kv_UndoHistory().RedoBooks[1].Count, 0);
  }
}

}  // namespace
