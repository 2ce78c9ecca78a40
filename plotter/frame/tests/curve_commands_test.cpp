// The Edit menu's curve, triangle and picture-size commands and a curve's Move Up and Move Down, through the frame.
#include <string>
#include <vector>

#include "axes/length_units.h"
#include "commands/active_document.h"
#include "curveedit/curveedit_ids.h"
#include "dialog_driver.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "framebase/document_windows.h"
#include "support/command_ids.h"
#include "support/frame_windows.h"
#include "menucommands/context_menus.h"
#include "menucommands/copy_dimensions_ids.h"
#include "frame/frame_window.h"
#include "frame_fixture.h"
#include "output/document_pictures.h"
#include "support/window_calls.h"

namespace {

// Sends curve, picture-size and triangle commands to the frame and checks what they leave in the
// documents, the global sizes, the clipboard, the message boxes and the beep count. Curves() gives
// document 1 curves that can be told apart by their first X, so a test reads a new order straight
// from the values. Where a command opens a dialog, the DialogDriver and its handler have to be in
// place before Command() runs, because the dialog is answered inside that call; its outcome is
// read afterwards as the template name and result. The length unit and the clicked curve are
// program-wide state, which TearDown resets for the next test.
class CurveCommandsTest : public FrameTest {
 protected:
  void TearDown() override {
    g_LengthUnit = -1;
    kv_ContextTarget().ContextCurve = 0;
    FrameTest::TearDown();
  }
  // Document 1 with curves 1..count whose first X is the curve number.
  static PlotDocument &Curves(int count) {
    // Only X is filled in, one point per curve: Curves(3) gives first X values 1, 2, 3. Curves and
    // points count from 1, hence room for count + 1 curves.
    PlotDocument &doc = *kv_Document(1);
    int status = 0;
    kv_AllocateCurves(1, count + 1, 4, status);
    EXPECT_EQ(status, 1);
    for (int c = 1; c <= count; ++c) {
      doc.NumPoints[c] = 1;
      kv_X(doc, 1, c) = c;
    }
    doc.NumCurves = count;
    return doc;
  }
  // Goes by the windows, not the document table, so a document counts as closed once its window is
  // gone. Slots start at 1.
  static int OpenDocuments() {
    int count = 0;
    for (int n = 1; n <= kMaxDocuments; ++n) count += kv_WindowExists(g_DocumentWindows[n]) ? 1 : 0;
    return count;
  }
};

struct DimsCase {
  std::vector<std::string> texts;  // bitmap width and height, metafile width and height
  // Set where OK is refused and the dialog stays open: Cancel then ends it, with result 0.
  bool cancel_after_ok;
  INT_PTR result;
  // Metafile sizes are kept in hundredths of a millimetre, 2540 to the inch: 6 inches is 15240 and
  // 4.5 is 11430. Bitmap sizes are stored as typed, negative ones included.
  std::vector<int32_t> stored;  // BitmapW, BitmapH, PictureW, PictureH of kv_PictureSizes()
  std::vector<std::string> boxes;
};

TEST_F(CurveCommandsTest, CopyDimensionsStoresTheSizesAndRefusesMetafilesUnderThreeInches) {
  g_LengthUnit = kLengthInches;
  // An empty metafile width is stored as 0 and passes the three-inch check. A width of 2 inches
  // brings the message, yet all four sizes are already stored (5080) and Cancel does not take them
  // back. An illegal number stores none of the typed values: the bitmap sizes stay 1 and the
  // metafile sizes stay at the 7620 they were raised to on opening.
  const std::vector<DimsCase> cases = {
      {{"300", "-2", "6", "4.5"}, false, 1, {300, -2, 15240, 11430}, {}},
      {{"0", "0", "", "4"}, false, 1, {0, 0, 0, 10160}, {}},
      {{"10", "20", "2", "4"},
       true,
       0,
       {10, 20, 5080, 10160},
       {"Korvex will not create a metafile whose total width and/or height are less than 3 inches."}},
      {{"x", "20", "6", "4"}, true, 0, {1, 1, 7620, 7620}, {"Illegal number!"}},
  };
  for (const DimsCase &c : cases) {
    SCOPED_TRACE(c.texts[0] + " " + c.texts[2]);
    // The sizes are global, so each case starts from known values; 5000 is just under two inches.
    kv_PictureSizes().BitmapW = kv_PictureSizes().BitmapH = 1;
    kv_PictureSizes().PictureW = kv_PictureSizes().PictureH = 5000;
    boxes_.clear();
    std::string shown;
    DialogDriver driver;
    driver.When("COPYDIMS", [&](DialogControls &d) {
      shown = d.Text(IDC_DIMS_PICTURE_W);
      const int ids[] = {IDC_DIMS_BITMAP_W, IDC_DIMS_BITMAP_H, IDC_DIMS_PICTURE_W, IDC_DIMS_PICTURE_H};
      for (int i = 0; i < 4; ++i) d.SetText(ids[i], c.texts[i]);
      d.Press(IDOK);
      if (c.cancel_after_ok) d.Press(IDCANCEL);
    });
    Command(IDM_COPYDIMS);
    EXPECT_EQ(shown, "3\"");  // 5000 is raised to three inches
    ASSERT_FALSE(driver.Results().empty());
    EXPECT_EQ(driver.Results().back(), "COPYDIMS " + std::to_string(c.result));
    EXPECT_EQ((std::vector<int32_t>{kv_PictureSizes().BitmapW, kv_PictureSizes().BitmapH, kv_PictureSizes().PictureW,
                                    kv_PictureSizes().PictureH}),
              c.stored);
    EXPECT_EQ(boxes_, c.boxes);
  }
}

TEST_F(CurveCommandsTest, MovingEveryCurveOutClosesTheSourceWithoutAskingToSave) {
  // Marked changed, so that closing it the ordinary way would be a reason to ask; the empty boxes_
  // at the end shows that no question came.
  Curves(2).Changed = 1;
  DialogDriver driver;
  driver.When("MOVECURVES", [](DialogControls &d) {
    // Index -1 selects every line. LB_SETSEL sends the dialog no notification, so LBN_SELCHANGE is
    // sent by hand, as a user's click would cause it.
    SendMessageA(d.Item(IDC_CURVE_LIST), LB_SETSEL, TRUE, -1);
    SendMessageA(d.window(), WM_COMMAND, MAKEWPARAM(IDC_CURVE_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(d.Item(IDC_CURVE_LIST)));
    d.Check(IDC_MOVE_MOVE, true);
    d.Press(IDOK);
  });
  Command(IDM_MOVECURVES);
  Pump();
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"MOVECURVES 1"});
  EXPECT_EQ(OpenDocuments(), 1);
  EXPECT_FALSE(kv_WindowExists(g_DocumentWindows[1]));
  ASSERT_NE(kv_Document(2), nullptr);
  EXPECT_EQ(kv_Document(2)->NumCurves, 2);
  EXPECT_TRUE(boxes_.empty());
}

// Copying a curve into a new document leaves the source's window the active one.
TEST_F(CurveCommandsTest, CopyingCurvesIntoANewDocumentKeepsTheSourceActive) {
  Curves(3);
  DialogDriver driver;
  driver.When("MOVECURVES", [](DialogControls &d) {
    // List lines count from 0, so this is curve 1. The move button is left unchecked, and the
    // source keeps its three curves.
    SendMessageA(d.Item(IDC_CURVE_LIST), LB_SETSEL, TRUE, 0);
    SendMessageA(d.window(), WM_COMMAND, MAKEWPARAM(IDC_CURVE_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(d.Item(IDC_CURVE_LIST)));
    d.Press(IDOK);
  });
  Command(IDM_MOVECURVES);
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"MOVECURVES 1"});
  ASSERT_NE(kv_Document(2), nullptr);
  EXPECT_EQ(kv_Document(2)->NumCurves, 1);
  EXPECT_EQ(kv_Document(1)->NumCurves, 3);
  EXPECT_EQ(g_ActiveDocument, 1);
  EXPECT_EQ(kv_GetActiveDocument(), 1);
}

TEST_F(CurveCommandsTest, MoveUpAndMoveDownSwapTheClickedCurveWithItsNeighbour) {
  struct Case {
    int curve;
    UINT id;
    std::vector<double> order;
  };
  // Curve 2 trades places with curve 1 or curve 3. Moving the first curve up, or having no clicked
  // curve (0), leaves the order alone.
  for (const Case &c : std::vector<Case>{{2, IDM_CURVEUP, {2, 1, 3}},
                                         {2, IDM_CURVEDOWN, {1, 3, 2}},
                                         {1, IDM_CURVEUP, {1, 2, 3}},
                                         {0, IDM_CURVEDOWN, {1, 2, 3}}}) {
    SCOPED_TRACE(std::to_string(c.curve) + " " + std::to_string(c.id));
    // Rebuilt for each case, so an earlier swap does not carry over.
    PlotDocument &doc = Curves(3);
    // Stands in for the right click that would choose the curve.
    kv_ContextTarget().ContextCurve = c.curve;
    Command(c.id);
    EXPECT_EQ((std::vector<double>{kv_X(doc, 1, 1), kv_X(doc, 1, 2), kv_X(doc, 1, 3)}), c.order);
  }
}

TEST_F(CurveCommandsTest, TriangleCommandsOfOtherDocumentsOnlyBeep) {
  Curves(2);
  for (UINT id : {IDM_DELETETRIANGLES, IDM_DELETETHIN}) {
    beeps_ = 0;
    Command(id);
    EXPECT_EQ(beeps_, 1) << id;
  }
}

// Numbering the triangles is a view switch of the active document alone: another document's stays as it was.
TEST_F(CurveCommandsTest, NumberingTrianglesSwitchesTheActiveDocumentAlone) {
  SendMessageA(frame_, kFrameNewDocument, 0, kKindXY);
  const int other = g_ActiveDocument;
  // The new document must not be document 1, or the checks below would compare a document with
  // itself.
  ASSERT_GT(other, 1);
  Command(IDM_NUMBERTRIANGLES);
  EXPECT_EQ(kv_Document(other)->NumberTriangles, 1);
  EXPECT_EQ(kv_Document(1)->NumberTriangles, 0);
  SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[1]), 0);
  ASSERT_EQ(g_ActiveDocument, 1);
  Command(IDM_NUMBERTRIANGLES);
  EXPECT_EQ(kv_Document(1)->NumberTriangles, 1);
  EXPECT_EQ(kv_Document(other)->NumberTriangles, 1);
  // The same command again switches the numbering back off, still in document 1 alone.
  Command(IDM_NUMBERTRIANGLES);
  EXPECT_EQ(kv_Document(1)->NumberTriangles, 0);
  EXPECT_EQ(kv_Document(other)->NumberTriangles, 1);
}

// The clipboard's plain text; "<none>" when it holds none.
std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "<not opened>";
  HGLOBAL block = GetClipboardData(CF_TEXT);
  const char *at = block != nullptr ? static_cast<const char *>(GlobalLock(block)) : nullptr;
  // Copied before the unlock: the block belongs to the clipboard, and the pointer must not be used
  // after it is unlocked. For the same reason the block is not freed here.
  const std::string text = at != nullptr ? at : "<none>";
  if (at != nullptr) GlobalUnlock(block);
  CloseClipboard();
  return text;
}

// Copy > Data Values asks for the curve first: OK at once copies the curve whose line has the focus frame, and a
// cancelled question leaves what the clipboard held.
TEST_F(CurveCommandsTest, CopyDataValuesCopiesTheFocusedCurveAndACancelKeepsTheClipboard) {
  struct Case {
    const char *name;
    int button;
    std::string clipboard;
  };
  // With no line picked, the focus is on the first, so OK copies curve 1: its X of 1, a tab, its Y
  // of 0 and a line end.
  for (const Case &c : {Case{"OK at once", IDOK, "1\t0\r\n"}, Case{"Cancel", IDCANCEL, "held before"}}) {
    SCOPED_TRACE(c.name);
    Curves(3);
    // Put there anew for each case, so the cancelled one cannot pass on text left by the copy
    // before it.
    OfferClipboardText("held before");
    DialogDriver driver;
    driver.When("PICKCURVE1", [&c](DialogControls &d) { d.Press(c.button); });
    Command(IDM_COPYDATA);
    EXPECT_EQ(ClipboardText(), c.clipboard);
    EXPECT_EQ(driver.Results(), std::vector<std::string>{std::string("PICKCURVE1 ") + (c.button == IDOK ? "1" : "0")});
  }
}

}  // namespace
