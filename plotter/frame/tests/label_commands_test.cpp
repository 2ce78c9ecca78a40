// The point-label menu of the frame started in this process: delete, the three switches with their undo steps,
// and the label's text copied to the clipboard in the default number format.
#include <cstring>
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "menucommands/label_clipboard.h"
#include "dialog_driver.h"
#include "labeldialogs/label_dialog_ids.h"
#include "axes/number_format.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "menucommands/label_commands.h"
#include "frame_fixture.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

// Sends the point-label commands to the real frame with g_ContextLabel naming the label they act
// on, then checks the label array, the Undo menu text, the clipboard or the dialog that opens. A
// test starts from one curve of four points carrying three labels; label k lies in LabelData[k -
// 1] and sits at point k. Undo is switched on in SetUp, and TearDown clears the context label and
// purges the undo files, so neither reaches the next test.
class LabelCommandsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    allow_undo_ = g_AllowUndo;
    g_AllowUndo = 1;
    PlotDocument &d = Doc();
    int result = 0;
    kv_AllocateCurves(1, 1, 4, result);
    ASSERT_EQ(result, 1);
    d.DocumentKind = kKindXY;
    d.NumCurves = 1;
    d.FirstCurveShown = d.LastCurveShown = 1;
    d.NumPoints[1] = 4;
    // Point 2 gets Y = 2469, the value that $Y in the second label must turn into when it is
    // copied.
    for (int i = 1; i <= 4; ++i) kv_X(d, i, 1) = i, kv_Y(d, i, 1) = 1234.5 * i;
    for (int slot = 1; slot <= 4; ++slot) d.ThousandsSeparators[slot] = 0, d.decimalplaces[slot] = -1;
    kv_GrowPointLabels(1);
    // The loop below writes straight into LabelData, so the array has to be there first.
    ASSERT_EQ(d.PointLabelCapacity, 128);
    for (const char *text : {"one", "two $Y", "three"}) {
      PointLabel &label = d.LabelData[d.NumPointLabels++];
      kv_InitPointLabel(label);
      // Copied without the terminating zero: the field has a fixed width and is filled up with
      // blanks, which Template() trims again.
      std::memcpy(label.Template, text, std::strlen(text));
      // NumPointLabels already went up when the slot was taken, so the labels get points 1, 2 and
      // 3.
      label.Curve = 1, label.Point = d.NumPointLabels;
    }
    g_ActiveDocument = 1;
  }
  void TearDown() override {
    g_AllowUndo = allow_undo_;
    g_ContextLabel = 0;
    kv_UndoPurgeFiles(1);
    FrameTest::TearDown();
  }
  static PlotDocument &Doc() { return *kv_Document(1); }
  static std::string Template(int k) {
    const char *t = Doc().LabelData[k - 1].Template;
    std::string text(t, sizeof Doc().LabelData[0].Template);
    // For an all-blank field find_last_not_of returns npos, and npos + 1 wraps to 0, which gives
    // the empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  static std::string Clipboard() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "(not opened)";
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
      // The text is copied before the block is unlocked; the block still belongs to the clipboard
      // and must not be freed here.
      text = static_cast<const char *>(GlobalLock(block));
      GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
  }
  int allow_undo_ = 0;
};

TEST_F(LabelCommandsTest, DeleteMovesTheLaterLabelsDownAndUndoBringsItBack) {
  g_ContextLabel = 2;
  Command(kLabelDelete);
  EXPECT_EQ(Doc().NumPointLabels, 2);
  EXPECT_EQ(Template(1), "one");
  EXPECT_EQ(Template(2), "three");
  // The moved label keeps its own data point; only its place in the array changes.
  EXPECT_EQ(Doc().LabelData[1].Point, 3);
  EXPECT_EQ(Template(3), "");
  EXPECT_EQ(Doc().Changed, 1);
  bool enabled = false;
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Delete label\tCtrl+Z");
  kv_UndoStep(1);
  EXPECT_EQ(Doc().NumPointLabels, 3);
  EXPECT_EQ(Template(2), "two $Y");
}

TEST_F(LabelCommandsTest, SwitchesToggleTheirFlagWithTheirUndoStep) {
  struct Case {
    int id;
    int32_t bit;
    const char *undo;
  };
  for (const Case &c : {Case{kLabelFrame, 0x004, "Label frame"}, Case{kLabelOpaque, 0x002, "Label opacity"},
                        Case{kLabelMouseActivated, 0x020, "Label mouse-activated"}}) {
    SCOPED_TRACE(c.undo);
    // Starts each case with empty books, so the menu text and the undo step belong to this command
    // alone.
    kv_UndoPurgeFiles(1);
    g_ContextLabel = 3;
    Command(static_cast<UINT>(c.id));
    EXPECT_EQ(Doc().LabelData[2].Flags, c.bit);
    EXPECT_EQ(Doc().LabelData[1].Flags, 0);
    bool enabled = false;
    EXPECT_EQ(kv_UndoMenuText(1, enabled), std::string("&Undo ") + c.undo + "\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_EQ(Doc().LabelData[2].Flags, 0);
  }
  // One past the three labels: the command is logged and refused.
  g_ContextLabel = 4;
  Command(kLabelFrame);
  EXPECT_NE(LayerLog().find("Label command 4403: document 1 has no label 4"), std::string::npos);
}

TEST_F(LabelCommandsTest, CopyPutsTheTextInTheDefaultFormatOnTheClipboard) {
  Doc().NumberFormatY = kFormatScientific;
  OfferClipboardText("before");
  struct Case {
    int label;
    const char *clipboard;
    int beeps;
  };
  // The order matters: labels 0 and 7 do not exist, so they beep and leave the "one" of the case
  // before on the clipboard.
  for (const Case &c : {Case{2, "two 2469", 0}, Case{1, "one", 0}, Case{0, "one", 1}, Case{7, "one", 1}}) {
    SCOPED_TRACE(c.label);
    g_ContextLabel = c.label;
    beeps_ = 0;
    Command(kLabelCopy);
    EXPECT_EQ(Clipboard(), c.clipboard);
    EXPECT_EQ(beeps_, c.beeps);
  }
  // The copy is written in the default format, yet the document's own scientific format must
  // survive it.
  EXPECT_EQ(Doc().NumberFormatY, kFormatScientific);
}

TEST_F(LabelCommandsTest, EditOpensThePointLabelDialogOnTheMenusLabel) {
  std::string shown;
  DialogDriver driver;
  driver.When("LABELPOINTS2", [&shown](DialogControls &d) {
    shown = d.Text(IDC_LABEL_TEXT);
    d.Press(IDCANCEL);
  });
  g_ContextLabel = 2;
  Command(kLabelEdit);
  // The dialog shows the raw template, with $Y not replaced by a value.
  EXPECT_EQ(shown, "two $Y");
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"LABELPOINTS2 0"});
}

}  // namespace
