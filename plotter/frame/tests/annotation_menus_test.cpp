// A right click on a point label or a note drawn on the plot opens its menu; the item chosen reaches the frame and
// acts on that label or note.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "menucommands/label_clipboard.h"
#include "dialog_driver.h"
#include "document_mouse_fixture.h"
#include "menucommands/context_menus.h"
#include "labeldialogs/label_dialog_ids.h"
#include "notedialogs/note_dialog_ids.h"
#include "framebase/frame_state.h"
#include "support/help.h"
#include "support/preferences.h"
#include "text/note_chain.h"
#include "undo/undo.h"

namespace {

class AnnotationMenusTest : public DocumentMouseTest {
 protected:
  void SetUp() override {
    DocumentMouseTest::SetUp();
    allow_undo_ = g_AllowUndo;
    g_AllowUndo = 1;
    PlotDocument &d = Doc();
    kv_GrowPointLabels(1);
    ASSERT_GE(d.PointLabelCapacity, 2);
    for (int k = 1; k <= 2; ++k) {
      PointLabel &l = d.LabelData[k - 1];
      kv_InitPointLabel(l);
      std::memcpy(l.Template, k == 1 ? "Peak" : "Next", 4);
      l.Curve = 1, l.Point = 2 * k;
      l.Flags = 0x10;  // a quarter inch right of the point
      l.PositionX = 0.25;
    }
    d.NumPointLabels = 2;
    int count = 0;
    ASSERT_NE(kv_AddNote(1, note_, count), 0);
    NoteRecord &note = *kv_NoteAt(note_);
    std::strcpy(note.Text, "A note");
    note.Flags = kNoteHasText;
    note.PosX = 0.6, note.PosY = 0.8;  // plot fractions: low right, clear of the curve's labels
    Draw();
  }
  void TearDown() override {
    g_AllowUndo = allow_undo_;
    g_ContextLabel = 0;
    g_MenuNote = 0;
    kv_UndoPurgeFiles(1);
    DocumentMouseTest::TearDown();
  }
  RECT LabelBox(int k) const { return kv_DrawnLabelBox(Doc(), k - 1); }
  RECT NoteBox() const { return kv_DrawnNoteBox(Doc(), note_); }
  NoteRecord &Note() const { return *kv_NoteAt(note_); }
  uint32_t note_ = 0;
  int allow_undo_ = 0;
};

TEST_F(AnnotationMenusTest, TheMenuOfTheLabelOrNoteUnderThePointerActsOnIt) {
  struct Case {
    const char *what;
    int label;  // the label clicked; 0 the note
    int downs;
    int32_t flags[3];  // afterwards: the two labels, the note
    int labels;
    const char *first;  // the first label's text afterwards
  } cases[] = {
      {"second label: Opaque", 2, 3, {0x10, 0x12, kNoteHasText}, 2, "Peak"},
      {"first label: Frame", 1, 4, {0x14, 0x10, kNoteHasText}, 2, "Peak"},
      {"first label: Mouse-activated", 1, 5, {0x30, 0x10, kNoteHasText}, 2, "Peak"},
      {"first label: Delete", 1, 2, {0x10, 0x10, kNoteHasText}, 1, "Next"},
      {"note: Frame", 0, 2, {0x10, 0x10, kNoteHasText | kNoteFramed}, 2, "Peak"},
      {"note: Vertical", 0, 4, {0x10, 0x10, kNoteHasText | kNoteVertical}, 2, "Peak"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Doc().Changed = 0;
    const RECT box = c.label != 0 ? LabelBox(c.label) : NoteBox();
    ASSERT_GT(box.right, box.left);
    RightClickChoose(Centre(box), c.downs);
    EXPECT_EQ(Doc().Changed, 1);
    EXPECT_EQ(Doc().NumPointLabels, c.labels);
    EXPECT_EQ(std::string(Doc().LabelData[0].Template, 4), c.first);
    EXPECT_EQ(Doc().LabelData[0].Flags, c.flags[0]);
    EXPECT_EQ(Doc().LabelData[1].Flags, c.flags[1]);
    EXPECT_EQ(Note().Flags, c.flags[2]);
    kv_UndoStep(1);  // back to the labels and the note of the set-up
    note_ = kv_FindNote(1, 1);
    Doc().Zoomed = 0;  // and to the whole plot: the first case leaves it zoomed, with the labels off it
    Doc().ExtentsState = 0;
    Draw();
  }
}

// A right click on a custom axis label opens its menu: Delete moves the later label down, undo brings it back;
// the orientation items set the tick-label direction of the label's axis.
TEST_F(AnnotationMenusTest, TheMenuOfACustomAxisLabelActsOnIt) {
  PlotDocument &d = Doc();
  const struct {
    const char *text;
    int axis;
    double value;
  } labels[] = {{"Mark", 0, (d.Settled.ExtentXLow + d.Settled.ExtentXHigh) / 2},
                {"Side", 2, (d.Settled.ExtentYLow[1] + d.Settled.ExtentYHigh[1]) / 2}};
  for (int k = 1; k <= 2; ++k) {
    AxisTextLabel &l = d.AxisTextLabels[k];
    std::snprintf(l.Text, sizeof l.Text, "%s", labels[k - 1].text);
    l.Axis = labels[k - 1].axis, l.Value = labels[k - 1].value, l.Offset = 0;
  }
  d.NumAxisTextLabels = 2;
  d.LabelDir[1] = d.LabelDir[2] = 0;
  Draw();
  const RECT first = d.Drawn.AxisLabelHitRects[1], second = d.Drawn.AxisLabelHitRects[2];
  ASSERT_GT(first.right, first.left);
  ASSERT_GT(second.right, second.left);

  d.Changed = 0;
  RightClickChoose(Centre(first), 2);  // Delete
  EXPECT_EQ(d.NumAxisTextLabels, 1);
  EXPECT_STREQ(d.AxisTextLabels[1].Text, "Side");
  EXPECT_EQ(d.Changed, 1);
  kv_UndoStep(1);
  ASSERT_EQ(Doc().NumAxisTextLabels, 2);
  EXPECT_STREQ(Doc().AxisTextLabels[1].Text, "Mark");
  Draw();

  const struct {
    int label;
    UINT item;
    int32_t x, y;  // the two directions afterwards
  } orientations[] = {{2, 4551, 0, 2}, {1, 4550, 1, 2}, {2, 4549, 1, 0}};
  for (const auto &o : orientations) {
    SCOPED_TRACE(o.item);
    kv_ContextTarget().ContextAxisLabel = 0;
    RightClickChoose(Centre(Doc().Drawn.AxisLabelHitRects[o.label]),
                     0);  // left with Escape: the label stays the menu's
    EXPECT_EQ(kv_ContextTarget().ContextAxisLabel, o.label);
    SendMessageA(g_FrameWindow, WM_COMMAND, o.item, 0);
    EXPECT_EQ(Doc().LabelDir[1], o.x);
    EXPECT_EQ(Doc().LabelDir[2], o.y);
    EXPECT_EQ(kv_ContextTarget().ContextAxisLabel, 0);
    Draw();
  }
}

// Beside every label and note the plot's own menu opens: its first item picks the first scale type.
TEST_F(AnnotationMenusTest, AClickBesideThemOpensThePlotsMenu) {
  Doc().ScaleType = 2;
  Draw();
  const RECT &a = Doc().Drawn.PlotArea;
  RightClickChoose({a.left + 3, a.top + 3}, 1);
  EXPECT_EQ(Doc().ScaleType, 1);
  EXPECT_EQ(g_ContextLabel, 0);
  EXPECT_EQ(g_MenuNote, 0u);
}

// A double-click on a note or on a point label opens its dialog at it, with its help context; OK marks the
// document changed.
TEST_F(AnnotationMenusTest, ADoubleClickOnANoteOrALabelOpensItsDialogAtIt) {
  const RECT note = NoteBox();
  ASSERT_GT(note.right, note.left);
  struct Case {
    const char *dialog;
    RECT box;
    int field, help;
    const char *shown;
    int button;
  } cases[] = {
      {"NOTE", note, IDC_NOTE_TEXT, 19969, "A note", IDCANCEL},
      {"LABELPOINTS2", LabelBox(2), IDC_LABEL_TEXT, 19456, "Next", IDCANCEL},
      {"NOTE", note, IDC_NOTE_TEXT, 19969, "A note", IDOK},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + (c.button == IDOK ? " OK" : " Cancel"));
    Doc().Changed = 0;
    std::string shown;
    int help = 0;
    DialogDriver driver;
    driver.When(c.dialog, [&](DialogControls &d) {
      shown = d.Text(c.field);
      help = g_HelpContext;
      d.Press(c.button);
    });
    Sleep(GetDoubleClickTime() + 20);  // apart from the clicks before
    DoubleClick(Centre(c.box));
    Pump();
    EXPECT_EQ(driver.Results(), std::vector<std::string>{std::string(c.dialog) + (c.button == IDOK ? " 1" : " 0")});
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(help, c.help);
    EXPECT_EQ(g_HelpContext, 0);
    EXPECT_EQ(Doc().Changed, c.button == IDOK ? 1 : 0);
  }
}

// Where a note lies over a picture, the double-click belongs to the note: the pictures are looked at after the
// legend and the notes.
TEST_F(AnnotationMenusTest, ADoubleClickOnANoteOverAPictureOpensTheNote) {
  const RECT note = NoteBox();
  PlacedImage &picture = Doc().Settled.PlacedImages[1];
  picture.ImageHandle = 1;  // a loaded picture as the hit test sees it, lying under the note
  picture.ScreenRect = RECT{note.left - 5, note.top - 5, note.right + 5, note.bottom + 5};
  Doc().NumPlacedImages = 1;
  kv_ContextTarget().ContextImage = 0;
  DialogDriver driver;
  driver.When("NOTE", [](DialogControls &d) { d.Press(IDCANCEL); });
  MoveTo(Centre(note));
  Pump();
  // The double-click message alone: a press on a picture would start its drag, which takes the second click.
  SendMessageA(window_, WM_LBUTTONDBLCLK, 0, 0);
  Pump();
  picture.ImageHandle = 0;
  Doc().NumPlacedImages = 0;
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"NOTE 0"});
  EXPECT_EQ(kv_ContextTarget().ContextImage, 0);
}

}  // namespace
