// Menu commands that change the active document: each takes its undo snapshot first, Edit > Undo brings back the
// settings and the picture, Edit > Redo the change.
#include <string>
#include <vector>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/color_table.h"
#include "support/command_ids.h"
#include "frame_fixture.h"
#include "support/document_refresh.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

struct MenuChange {
  const char *name;
  UINT id;
  const char *action;                    // the name the Edit menu shows for it
  int32_t &(*field)(PlotDocument &doc);  // the setting the command changes
  int32_t before, after;                 // after -1: the default colour of curve 1
  bool redraws;                          // the change shows in the picture
  const char *clipboard = nullptr;       // the text on the clipboard before the command
};

int32_t &Grid(PlotDocument &doc) { return doc.GridType; }
int32_t &AxesAtZero(PlotDocument &doc) { return doc.AxesAtZero; }
int32_t &SquareLogs(PlotDocument &doc) { return doc.SquareLogs; }
int32_t &FirstCurveColor(PlotDocument &doc) { return doc.CurveColor[1]; }
int32_t &Curves(PlotDocument &doc) { return doc.NumCurves; }
int32_t &Arrowheads(PlotDocument &doc) { return doc.Arrowheads; }
int32_t &LogTicks(PlotDocument &doc) { return doc.LogTicks; }
int32_t &HorizontalYTitle(PlotDocument &doc) { return doc.HorzYAxis; }

const MenuChange kChanges[] = {
    {"AxesOnly", IDM_GRID_AXESONLY, "Axes type", Grid, 1, 0, true},
    {"GridLines", IDM_GRID_LINES, "Axes type", Grid, 0, 1, true},
    {"BoxAroundCurves", IDM_GRID_BOX, "Axes type", Grid, 0, 2, true},
    {"VerticalGridLines", IDM_GRID_VERTICAL, "Axes type", Grid, 0, 3, true},
    {"HorizontalGridLines", IDM_GRID_HORIZONTAL, "Axes type", Grid, 2, 4, true},
    {"AxesAtZero", IDM_AXESATZERO, "Axes at 0 toggle", AxesAtZero, 0, 1, true},
    {"SquareLogCycles", IDM_SQUARELOGS, "Square log cycle toggle", SquareLogs, 0, 1, false},
    {"Arrowheads", IDM_ARROWHEADS, "Arrowheads", Arrowheads, 1, 0, false},
    {"LogTickLabels", IDM_LOGTICKS_MAJOR, "Logarithmic tick marks", LogTicks, 0, 2, false},
    {"HorizontalYTitle", 4189, "Horizontal Y Axis", HorizontalYTitle, 0, 1, false},
    {"RestoreDefaultColors", IDM_COLORS_DEFAULTS, "Colors", FirstCurveColor, 0x123456, -1, true},
    {"Paste", IDM_PASTE, "Paste", Curves, 1, 2, true, "X,Y\r\n-2,3\r\n2,-1\r\n"},
};

class MenuUndoTest : public FrameTest, public ::testing::WithParamInterface<MenuChange> {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    allow_undo_ = g_AllowUndo;
    g_AllowUndo = 1;
    // One curve across both axes, so that grid, axes through 0 and the curve's colour all show.
    PlotDocument &doc = *kv_Document(1);
    const double x[] = {-2, -1, 0, 1, 2}, y[] = {-1, 3, 0, 2, 1};
    doc.NumCurves = 1;
    doc.NumPoints[1] = 5;
    for (int i = 1; i <= 5; ++i) kv_X(doc, i, 1) = x[i - 1], kv_Y(doc, i, 1) = y[i - 1];
    doc.LineType[1] = 1;
  }
  void TearDown() override {
    g_AllowUndo = allow_undo_;
    FrameTest::TearDown();
  }

  // The picture once the window has been drawn after the last change.
  std::vector<uint32_t> Picture() {
    Pump();
    EXPECT_TRUE(PumpUntil([] { return kv_Document(1)->Settled.PlotBitmap != 0; }));
    Pump();
    return WindowPixels(g_DocumentWindows[1]);
  }

  int allow_undo_ = 0;
};

TEST_P(MenuUndoTest, TakesItsSnapshotAndUndoRedoRestoreSettingAndPicture) {
  const MenuChange &c = GetParam();
  PlotDocument &doc = *kv_Document(1);
  const int32_t after = c.after == -1 ? g_DefaultColorTable[1] : c.after;
  ASSERT_NE(c.before, after);
  c.field(doc) = c.before;
  if (c.clipboard != nullptr) OfferClipboardText(c.clipboard);
  kv_RefreshDocument(1);
  const std::vector<uint32_t> original = Picture();

  Command(c.id);
  Pump();  // a command may post the one that carries it out
  EXPECT_EQ(c.field(doc), after);
  EXPECT_EQ(MenuText(IDM_UNDO), std::string("&Undo ") + c.action + "\tCtrl+Z");
  EXPECT_TRUE(MenuEnabled(IDM_UNDO));
  const std::vector<uint32_t> changed = Picture();
  if (c.redraws) { EXPECT_GT(PixelDifferences(original, changed), 0u); }

  Command(IDM_UNDO);
  EXPECT_EQ(c.field(doc), c.before);
  EXPECT_EQ(PixelDifferences(original, Picture()), 0u);
  EXPECT_FALSE(MenuEnabled(IDM_UNDO));
  EXPECT_EQ(MenuText(IDM_REDO), std::string("&Redo ") + c.action + "\tCtrl+Y");
  EXPECT_TRUE(MenuEnabled(IDM_REDO));

  Command(IDM_REDO);
  EXPECT_EQ(c.field(doc), after);
  EXPECT_EQ(PixelDifferences(changed, Picture()), 0u);
  EXPECT_EQ(MenuText(IDM_UNDO), std::string("&Undo ") + c.action + "\tCtrl+Z");
  EXPECT_FALSE(MenuEnabled(IDM_REDO));
}

INSTANTIATE_TEST_SUITE_P(Commands, MenuUndoTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<MenuChange> &info) { return std::string(info.param.name); });

// Without undo allowed, or with the setting already chosen, a menu command leaves the books alone.
TEST_F(FrameTest, MenuCommandsTakeNoSnapshotWhenUndoIsOffOrNothingChanges) {
  const int allow = g_AllowUndo;
  PlotDocument &doc = *kv_Document(1);
  g_AllowUndo = 1;
  doc.GridType = 1;
  Command(IDM_GRID_LINES);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  g_AllowUndo = 0;
  Command(IDM_GRID_BOX);
  EXPECT_EQ(doc.GridType, 2);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  EXPECT_FALSE(MenuEnabled(IDM_UNDO));
  g_AllowUndo = allow;
}

}  // namespace
