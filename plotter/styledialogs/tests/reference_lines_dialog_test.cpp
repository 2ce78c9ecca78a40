// The reference-lines dialog driven headless: adding, deleting and editing lines, the modes of one-dimensional,
// polar and 3D documents, plot clicks, the text-style buttons, Esc and undo.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "documents/reference_lines.h"
#include "style_dialog_fixture.h"
#include "styledialogs/reference_lines_dialog.h"
#include "styledialogs/style_dialog_ids.h"
#include "undo/undo.h"

namespace {

// Shares the three-line starting record and a reader for padded labels. Lines are stored from
// index 1 while list rows count from 0, so row 1 in a script is RefLines[2] in the checks.
class RefLinesDialogTest : public StyleDialogTest {
 protected:
  // Lines at X = 1, 2, 3 with their own colours.
  static void ThreeLines(PlotDocument &d) {
    d.NumRefLines = 3;
    for (int i = 1; i <= 3; ++i) {
      // Initialise first, then set the value and colour, so the fields not named here hold the
      // defaults of a new line.
      kv_InitRefLine(d.RefLines[i]);
      d.RefLines[i].RefLineValue = i;
      // Colours 0x10, 0x20 and 0x30 differ per line, so a test can tell whether a whole record
      // moved or just its value.
      d.RefLines[i].RefLineColor = 0x10 * i;
    }
  }
  // The text field has a fixed size and is padded with blanks, so it is read by length and
  // trimmed. For an all-blank field find_last_not_of gives npos, npos + 1 wraps to 0, and the
  // result is empty.
  static std::string Label(const ReferenceLine &line) {
    std::string text(line.RefLineText, sizeof line.RefLineText);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
};

// before prepares a fresh document, steps acts in the open dialog, and after reads the stored
// record once OK has closed it.
struct RefCase {
  const char *name;
  std::function<void(PlotDocument &)> before;
  std::function<void(DialogControls &)> steps;  // before OK
  std::function<void(const PlotDocument &)> after;
};

TEST_F(RefLinesDialogTest, OkStoresTheLines) {
  const std::vector<RefCase> cases = {
      {"a new document adds a black solid X line", [](PlotDocument &) {},
       [](DialogControls &d) {
         // With no lines there is nothing to edit or delete, so Add is the one way on.
         EXPECT_FALSE(d.Enabled(IDC_REFLINE_VALUE));
         EXPECT_FALSE(d.Enabled(IDC_REFLINE_DELETE));
         EXPECT_TRUE(d.Enabled(IDC_REFLINE_ADD));
         d.Press(IDC_REFLINE_ADD);
         EXPECT_EQ(d.Entries(IDC_REFLINE_LIST), std::vector<std::string>{"X=0"});
         EXPECT_EQ(d.Text(IDC_REFLINE_TYPE), "1 - Solid");
         // The fixture sets inches, and the record counts thousandths: 0.03" is stored as 30.
         EXPECT_EQ(d.Text(IDC_REFLINE_WIDTH), "0.03\"");
         EXPECT_TRUE(d.Enabled(IDC_REFLINE_VALUE));
       },
       [](const PlotDocument &doc) {
         ASSERT_EQ(doc.NumRefLines, 1);
         EXPECT_EQ(doc.RefLines[1].RefLineFlags, 0);
         EXPECT_EQ(doc.RefLines[1].RefLineType, 1);
         EXPECT_EQ(doc.RefLines[1].RefLineWidth, 30);
         EXPECT_EQ(doc.RefLines[1].RefLineColor, 0);
         EXPECT_EQ(kv_PackedValue(doc.RefLines[1].RefLineValue), 0);
       }},
      {"every control of a line", ThreeLines,
       [](DialogControls &d) {
         d.Choose(IDC_REFLINE_LIST, 1);
         d.Check(IDC_REFLINE_Y2, true);
         d.SetText(IDC_REFLINE_VALUE, "2.5");
         // Rows count from 0 and stored types from 1, so row 2 is stored as type 3.
         d.Choose(IDC_REFLINE_TYPE, 2);
         d.SetText(IDC_REFLINE_WIDTH, "0.05\"");
         for (int id : {IDC_REFLINE_HIDE, IDC_REFLINE_ON_PLOT, IDC_REFLINE_FRAME, IDC_REFLINE_OPAQUE})
           d.Check(id, true);
         d.SetText(IDC_REFLINE_LABEL, "Limit");
         // A COLORREF holds blue, green, red from the high byte down, so 0x0099FF is red FF, green
         // 99, blue 0.
         EXPECT_EQ(PickColour(d.window(), IDC_REFLINE_COLOR, 2, 1), 0x0099FFu);
       },
       [](const PlotDocument &doc) {
         const ReferenceLine &line = doc.RefLines[2];
         // Six bits for six actions: the axis choice, the four boxes and the label. Typing a label
         // sets 0x02 without a box of its own.
         EXPECT_EQ(line.RefLineFlags, 0x10 | 0x02 | 0x04 | 0x20 | 0x40 | 0x80);
         EXPECT_EQ(kv_PackedValue(line.RefLineValue), 2.5);
         EXPECT_EQ(line.RefLineType, 3);
         EXPECT_EQ(line.RefLineWidth, 50);
         EXPECT_EQ(line.RefLineColor, 0x0099FF);
         EXPECT_EQ(Label(line), "Limit");
         EXPECT_EQ(doc.RefLines[1].RefLineFlags, 0);
       }},
      {"a label erased clears its flag",
       [](PlotDocument &d) {
         ThreeLines(d);
         // 0x02 says the line has a label and 0x08 puts it on the X2 axis. Erasing the text must
         // clear the first and keep the second.
         d.RefLines[1].RefLineFlags = 0x02 | 0x08;
         std::memcpy(d.RefLines[1].RefLineText, "Old", 3);
       },
       [](DialogControls &d) {
         EXPECT_EQ(d.Text(IDC_REFLINE_LABEL), "Old");
         EXPECT_TRUE(d.Checked(IDC_REFLINE_X2));
         d.SetText(IDC_REFLINE_LABEL, "");
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.RefLines[1].RefLineFlags, 0x08);
         EXPECT_EQ(Label(doc.RefLines[1]), "");
       }},
      {"deleting the second of three", ThreeLines,
       [](DialogControls &d) {
         d.Choose(IDC_REFLINE_LIST, 1);
         d.Press(IDC_REFLINE_DELETE);
         EXPECT_EQ(d.Entries(IDC_REFLINE_LIST), (std::vector<std::string>{"X=1", "X=3"}));
         // After a deletion the selection goes back to the first row rather than staying at the
         // deleted one.
         EXPECT_EQ(d.Chosen(IDC_REFLINE_LIST), 0);
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.NumRefLines, 2);
         EXPECT_EQ(kv_PackedValue(doc.RefLines[2].RefLineValue), 3);
         // The third line has moved down into slot 2 with its own colour, 0x10 * 3 = 0x30, so the
         // lines stay contiguous from index 1.
         EXPECT_EQ(doc.RefLines[2].RefLineColor, 0x30);
       }},
      {"a date axis leaves a new line's value empty", [](PlotDocument &d) { d.NumberFormatX = 5; },
       [](DialogControls &d) {
         d.Press(IDC_REFLINE_ADD);
         EXPECT_EQ(d.Text(IDC_REFLINE_VALUE), "");
       },
       [](const PlotDocument &doc) { EXPECT_EQ(doc.NumRefLines, 1); }},
      {"a plot click fills the focused value", ThreeLines,
       [](DialogControls &d) {
         // The line's axis picks the coordinate: for a Y line the click at (4.0, 7.5) gives 7.5.
         d.Check(IDC_REFLINE_Y, true);
         d.Focus(IDC_REFLINE_VALUE);
         d.ClickPlot(4.0, 7.5);
         EXPECT_EQ(d.Text(IDC_REFLINE_VALUE), "7.5");
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(kv_PackedValue(doc.RefLines[1].RefLineValue), 7.5);
         EXPECT_EQ(doc.RefLines[1].RefLineFlags, 0x01);
       }},
      {"bold wraps the label's selection", ThreeLines,
       [](DialogControls &d) {
         d.SetText(IDC_REFLINE_LABEL, "Peak value");
         d.Focus(IDC_REFLINE_LABEL);
         // The selection end is exclusive: 5 to 10 covers "value" in "Peak value".
         SendMessageA(d.Item(IDC_REFLINE_LABEL), EM_SETSEL, 5, 10);
         d.Press(19);
       },
       [](const PlotDocument &doc) { EXPECT_EQ(Label(doc.RefLines[1]), "Peak {\\bvalue}"); }},
      {"a one-dimensional document has only Y lines",
       [](PlotDocument &d) {
         ThreeLines(d);
         d.DocumentKind = kKindOneD;
       },
       [](DialogControls &d) {
         EXPECT_FALSE(d.Visible(IDC_REFLINE_X));
         EXPECT_TRUE(d.Visible(IDC_REFLINE_Y_ONLY));
         // The list says Y although the stored flags stay 0: here the document kind decides the
         // axis, not the 0x01 bit.
         EXPECT_EQ(d.Entries(IDC_REFLINE_LIST).at(2), "Y=3");
       },
       [](const PlotDocument &doc) { EXPECT_EQ(doc.RefLines[3].RefLineFlags, 0); }},
      {"a polar plot names its axes",
       [](PlotDocument &d) {
         ThreeLines(d);
         d.ScaleType = 8;
       },
       [](DialogControls &d) {
         EXPECT_EQ(d.Text(IDC_REFLINE_X), "A,\xB0=");
         EXPECT_EQ(d.Text(IDC_REFLINE_Y), "R=");
         EXPECT_FALSE(d.Visible(IDC_REFLINE_X2));
       },
       [](const PlotDocument &doc) { EXPECT_EQ(doc.NumRefLines, 3); }},
      {"a 3D document puts the current line's label on the plot",
       [](PlotDocument &d) {
         ThreeLines(d);
         d.DocumentKind = kKindGrid;
       },
       [](DialogControls &d) {
         // A null item means the 3D template has no such control, which is stronger than its being
         // hidden.
         EXPECT_EQ(d.Item(IDC_REFLINE_ON_PLOT), nullptr);
         d.Choose(IDC_REFLINE_LIST, 2);
       },
       [](const PlotDocument &doc) {
         EXPECT_EQ(doc.RefLines[3].RefLineFlags, 0x04);
         EXPECT_EQ(doc.RefLines[1].RefLineFlags, 0);
       }},
  };
  for (const RefCase &c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.before(Doc());
    DialogDriver driver;
    // The document kind selects the template, so the script must wait for the matching name.
    driver.When(Doc().DocumentKind == kKindGrid ? "REFLINE3" : "REFLINE", [&c](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(kv_RefLinesCommand(1, nullptr, false), 1);
    c.after(Doc());
  }
}

TEST_F(RefLinesDialogTest, EscapeDropsEveryChangeAndUndoRestoresOk) {
  ThreeLines(Doc());
  const PlotDocument before = Doc();
  DialogDriver driver;
  // Two scripts for the same name serve two openings in order: the first ends with Esc, the second
  // with OK.
  driver.When("REFLINE", [](DialogControls &d) {
    d.Press(IDC_REFLINE_DELETE);
    SendMessageA(d.window(), WM_COMMAND, IDCANCEL, 0);  // the Esc key
  });
  driver.When("REFLINE", [](DialogControls &d) {
    d.Press(IDC_REFLINE_DELETE);
    d.Press(IDOK);
  });
  EXPECT_EQ(kv_RefLinesCommand(1, nullptr, false), 0);
  EXPECT_TRUE(Unchanged(before));
  EXPECT_EQ(kv_RefLinesCommand(1, nullptr, false), 1);
  EXPECT_EQ(Doc().NumRefLines, 2);
  bool enabled = false;
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Reference Line\tCtrl+Z");
  kv_UndoStep(1);
  EXPECT_EQ(Doc().NumRefLines, 3);
  // Delete without a prior choice removed the first line, so its value 1 back in slot 1 shows that
  // undo restored the order too.
  EXPECT_EQ(kv_PackedValue(Doc().RefLines[1].RefLineValue), 1);
}

}  // namespace
