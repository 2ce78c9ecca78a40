// The point-label dialog driven headless on a drawn XY document: the refusals at opening, Add, Delete, Label All,
// the options to the label's flags, the picker's moves, Copy and Recover, the leader settings, OK and Cancel.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "axes/length_units.h"
#include "axes/number_format.h"
#include "axes/scale_transforms.h"
#include "dialog_driver.h"
#include "label_dialog_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "labeldialogs/label_dialog_ids.h"
#include "labeldialogs/point_labels_dialog.h"
#include "painter/draw_to_dc.h"
#include "pixel_canvas.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

// The document is really drawn once, because placing labels and the crosshair rely on the plot
// rectangle a drawing leaves.
class PointLabelsDialogTest : public LabelDialogTest {
 protected:
  void SetUp() override {
    LabelDialogTest::SetUp();
    // Offsets and leader sizes are typed and shown in this unit, so the expected texts and numbers
    // depend on it.
    g_LengthUnit = kLengthInches;
    PlotDocument &d = Doc();
    int result = 0;
    kv_AllocateCurves(1, 2, 5, result);
    // Here 1 means success, so the result starts at 0.
    ASSERT_EQ(result, 1);
    d.DocumentKind = kKindXY;
    d.ScaleType = 1;
    d.NumCurves = 2;
    d.FirstCurveShown = 1, d.LastCurveShown = 2;
    // On curve 1 the largest value, 50, is at point 4 and the smallest, 10, at point 1; the tests
    // of the extreme buttons count on this.
    const double ys[2][5] = {{10, 30, 20, 50, 40}, {5, 6, 7, 8, 9}};
    for (int c = 1; c <= 2; ++c) {
      // Curve 2 has five stored values but three points that count, so Label All over both curves
      // makes 5 + 3 = 8 labels.
      d.NumPoints[c] = c == 1 ? 5 : 3;
      for (int i = 1; i <= 5; ++i) kv_X(d, i, c) = i, kv_Y(d, i, c) = ys[c - 1][i - 1];
      d.LineType[c] = 1, d.CurveHidden[c] = 0;
    }
    Draw();
    // Set after the drawing, so that these round extents hold whatever the drawing settled on.
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 6, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 60;
  }
  static void Draw() {
    PixelCanvas canvas(400, 300);
    ASSERT_TRUE(kv_DrawDocumentToDC(
        kv_MakeDrawRequest(1, canvas.dc(), canvas.dc(), RECT{0, 0, 399, 299}, DrawPurpose::Window)));
  }
  // The template is a fixed field padded with blanks. If it is all blanks, npos + 1 wraps to 0 and
  // the result is empty.
  static std::string Template(const PointLabel &label) {
    std::string t(label.Template, sizeof label.Template);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  // Labels on curve 1 with the templates, at their points.
  static void AddLabels(const std::vector<const char *> &texts) {
    PlotDocument &d = Doc();
    kv_GrowPointLabels(1);
    for (const char *text : texts) {
      PointLabel &label = d.LabelData[d.NumPointLabels++];
      kv_InitPointLabel(label);
      std::memcpy(label.Template, text, std::strlen(text));
      // The count was raised just above, so the first label gets point 1, the second point 2 and
      // so on. Curve 1 has five points, which limits the number of texts.
      label.Curve = 1, label.Point = d.NumPointLabels;
      label.PositionX = label.Point, label.PositionY = kv_Y(d, label.Point, 1);
    }
  }
};

TEST_F(PointLabelsDialogTest, OpeningIsRefusedWithoutACurveToLabel) {
  struct Case {
    const char *name;
    std::function<void(PlotDocument &)> setup;
    const char *box;
  };
  // Hidden curves and curves that hold error values are refused with different messages; in the
  // second case the curves are shown but none can be listed.
  const std::vector<Case> cases = {
      {"all hidden", [](PlotDocument &d) { d.CurveHidden[1] = d.CurveHidden[2] = 1; },
       "All curves are hidden. You cannot add labels to invisible curves."},
      {"all data roles", [](PlotDocument &d) { d.HoldsErrorValues[1] = d.HoldsErrorValues[2] = 1; },
       "All curves in this document are invisible or not drawn. Cannot add point labels"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    c.setup(Doc());
    boxes_.clear();
    DialogDriver driver;
    EXPECT_EQ(Open(), 0);
    // Exactly one box may appear, so the refusal is not reported twice.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(c.box), std::string::npos) << boxes_[0];
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
    // The document is put back for the next case, which would otherwise still find its curves
    // hidden.
    Doc().CurveHidden[1] = Doc().CurveHidden[2] = Doc().HoldsErrorValues[1] = Doc().HoldsErrorValues[2] = 0;
  }
}

TEST_F(PointLabelsDialogTest, AddPutsANewLabelOnTheFirstPointOfTheFirstVisibleCurve) {
  // With curve 1 hidden, the first visible curve is 2, and its first point is (1, 5).
  Doc().CurveHidden[1] = 1;
  std::vector<std::string> entries;
  DialogDriver driver;
  driver.When("LABELPOINTS2", [&](DialogControls &d) {
    // Without a label there is no text to edit and nothing to delete; Add makes both possible.
    EXPECT_FALSE(d.Enabled(IDC_LABEL_TEXT));
    EXPECT_FALSE(d.Enabled(IDC_LABEL_DELETE));
    d.Press(IDC_LABEL_ADD);
    EXPECT_TRUE(d.Enabled(IDC_LABEL_TEXT));
    d.SetText(IDC_LABEL_TEXT, "Peak $Y");
    entries = d.Entries(IDC_LABEL_LIST);
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(), 1);
  EXPECT_EQ(entries, std::vector<std::string>{"Curve #2, Point #1"});
  ASSERT_EQ(Doc().NumPointLabels, 1);
  const PointLabel &label = Doc().LabelData[0];
  EXPECT_EQ(label.Curve, 2);
  EXPECT_EQ(label.Point, 1);
  EXPECT_EQ(Template(label), "Peak $Y");
  // This is the width of one pixel in data units. A new label's place is computed through whole
  // pixels, so it is compared within two of them and not exactly.
  const double pixel =
      (Doc().Settled.ExtentXHigh - Doc().Settled.ExtentXLow) / (Doc().Drawn.PlotRect[2] - Doc().Drawn.PlotRect[0]);
  EXPECT_NEAR(label.PositionX, 1, 2 * std::fabs(pixel));
  EXPECT_NEAR(label.PositionY, 5,
              2 * std::fabs((Doc().Settled.ExtentYHigh[1] - Doc().Settled.ExtentYLow[1]) /
                            (Doc().Drawn.PlotRect[1] - Doc().Drawn.PlotRect[3])));
  // The step is listed under its own name in the menu text.
  bool enabled = false;
  EXPECT_EQ(kv_UndoMenuText(1, enabled), "&Undo Edit labels\tCtrl+Z");
}

// The flags are the label's complete Flags value after OK, starting from 0, so a stray bit fails
// the case too.
struct OptionCase {
  const char *name;
  std::function<void(DialogControls &)> steps;
  int32_t flags;
};

TEST_F(PointLabelsDialogTest, OptionControlsSetTheLabelsFlags) {
  const std::vector<OptionCase> cases = {
      {"value only", [](DialogControls &d) { d.Check(IDC_LABEL_VALUE_ONLY, true); }, 0x001},
      {"opaque and frame",
       [](DialogControls &d) {
         d.Check(IDC_LABEL_OPAQUE, true);
         d.Check(IDC_LABEL_FRAME, true);
       },
       0x006},
      {"vertical, mouse-activated",
       [](DialogControls &d) {
         d.Check(IDC_LABEL_VERTICAL, true);
         d.Check(IDC_LABEL_MOUSE, true);
       },
       0x028},
      {"offset", [](DialogControls &d) { d.Check(IDC_LABEL_OFFSET, true); }, 0x010},
      {"centred, top",
       [](DialogControls &d) {
         // Centre is 0x040 and top 0x100, together 0x140.
         d.Check(IDC_LABEL_CENTRE, true);
         d.Check(IDC_LABEL_TOP, true);
       },
       0x140},
      {"right, bottom, then left",
       [](DialogControls &d) {
         // Right is ticked first and Left last, and 0x200 for the bottom is all that remains. Left
         // thus takes away the bit of Right and has none of its own.
         d.Check(IDC_LABEL_RIGHT, true);
         d.Check(IDC_LABEL_BOTTOM, true);
         d.Check(IDC_LABEL_LEFT, true);
       },
       0x200},
  };
  AddLabels({"a"});
  for (const OptionCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The label is shared by the cases, so the flags that the last OK stored must be cleared.
    Doc().LabelData[0].Flags = 0;
    DialogDriver driver;
    driver.When("LABELPOINTS2", [&](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open(1), 1);
    EXPECT_EQ(Doc().LabelData[0].Flags, c.flags);
  }
}

TEST_F(PointLabelsDialogTest, DeleteLeavesTheOthersAndCancelPutsEverythingBack) {
  AddLabels({"one", "two", "three"});
  // Label All grows the label array during the dialog, so the capacity is remembered to show that
  // Cancel puts it back as well.
  const int capacity = Doc().PointLabelCapacity;
  std::vector<std::string> seen;
  DialogDriver driver;
  driver.When("LABELPOINTS2", [&](DialogControls &d) {
    // Index 1 is the label "two". Once it is deleted, "three" takes its index and is the one
    // shown.
    d.Choose(IDC_LABEL_LIST, 1);
    d.Press(IDC_LABEL_DELETE);
    seen = d.Entries(IDC_LABEL_LIST);
    seen.push_back(std::to_string(d.Chosen(IDC_LABEL_LIST)));
    seen.push_back(d.Text(IDC_LABEL_TEXT));
    d.Press(IDC_LABEL_ALL);
    seen.push_back(std::to_string(d.Entries(IDC_LABEL_LIST).size()));
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(Open(), 0);
  // The last entry is the number of labels after Label All: five points on curve 1 and three on
  // curve 2.
  EXPECT_EQ(seen, (std::vector<std::string>{"Curve #1, Point #1", "Curve #1, Point #3", "1", "three", "8"}));
  ASSERT_EQ(Doc().NumPointLabels, 3);
  EXPECT_EQ(Doc().PointLabelCapacity, capacity);
  EXPECT_EQ(Template(Doc().LabelData[1]), "two");
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
}

TEST_F(PointLabelsDialogTest, LabelAllLabelsEveryPointOfTheListedCurvesWithTheShownOptions) {
  // Hiding curve 1 leaves curve 2 with three points to label. The label "old" sits on the hidden
  // curve and is replaced too.
  Doc().CurveHidden[1] = 1;
  Doc().NumPoints[1] = 5;
  AddLabels({"old"});
  DialogDriver driver;
  driver.When("LABELPOINTS2", [&](DialogControls &d) {
    d.SetText(IDC_LABEL_TEXT, "$Y!");
    d.Check(IDC_LABEL_FRAME, true);
    d.Press(IDC_LABEL_ALL);
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(1), 1);
  ASSERT_EQ(Doc().NumPointLabels, 3);
  // The stored array has room for just the labels it holds.
  EXPECT_EQ(Doc().PointLabelCapacity, 3);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Doc().LabelData[k].Curve, 2);
    EXPECT_EQ(Doc().LabelData[k].Point, k + 1);
    EXPECT_EQ(Template(Doc().LabelData[k]), "$Y!");
    EXPECT_EQ(Doc().LabelData[k].Flags, 0x004);
    EXPECT_EQ(Doc().LabelData[k].BoxLeft, -1);
  }
}

TEST_F(PointLabelsDialogTest, ThePickerMovesTheLabelAlongItsCurve) {
  struct Case {
    const char *name;
    std::function<void(DialogControls &)> steps;
    int point;
  };
  // Each case starts from point 2 of curve 1. With five points the thumb at 50 gives 4 * 50 / 100
  // + 1 = 3, and the value 3.5 lies equally far from points 3 and 4, of which the first is taken.
  const std::vector<Case> cases = {
      {"line right",
       [](DialogControls &d) {
         // The message names the scroll bar as its sender, because the picker passes over scroll
         // messages from other controls.
         SendMessageA(d.window(), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(d.Item(IDC_LABEL_SCROLL)));
       },
       3},
      {"right end",
       [](DialogControls &d) {
         SendMessageA(d.window(), WM_HSCROLL, SB_RIGHT, reinterpret_cast<LPARAM>(d.Item(IDC_LABEL_SCROLL)));
       },
       5},
      {"thumb at 50",
       [](DialogControls &d) {
         SendMessageA(d.window(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50),
                      reinterpret_cast<LPARAM>(d.Item(IDC_LABEL_SCROLL)));
       },
       3},
      {"go to 3.5: the first of equal distances",
       [](DialogControls &d) {
         d.SetText(IDC_LABEL_JUMP_X, "3.5");
         d.Press(IDC_LABEL_GO);
       },
       3},
      {"Ymax", [](DialogControls &d) { d.Press(IDC_LABEL_YMAX); }, 4},
      {"Ymin", [](DialogControls &d) { d.Press(IDC_LABEL_YMIN); }, 1},
      {"the second curve keeps the point", [](DialogControls &d) { d.Choose(IDC_LABEL_CURVES, 1); }, 2},
  };
  AddLabels({"a", "b"});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // OK stored the move of the case before, so the label is put back on its starting point.
    Doc().LabelData[1].Curve = 1, Doc().LabelData[1].Point = 2;
    std::string number;
    DialogDriver driver;
    driver.When("LABELPOINTS2", [&](DialogControls &d) {
      c.steps(d);
      // The number is read before OK, while the dialog still exists.
      number = d.Text(IDC_LABEL_POINT_NUMBER);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open(2), 1);
    EXPECT_EQ(Doc().LabelData[1].Point, c.point);
    EXPECT_EQ(number, std::to_string(c.point));
  }
}

// The pixels of the X= and Y= read-outs as the dialog shows them once it has painted.
std::vector<COLORREF> ReadoutPixels(DialogControls &d) {
  // Moves merely mark the places for painting, so the pending paint has to run before pixels are
  // read.
  UpdateWindow(d.window());
  std::vector<COLORREF> pixels;
  for (int id : {IDC_LABEL_X_VALUE, IDC_LABEL_Y_VALUE}) {
    RECT r{};
    GetWindowRect(d.Item(id), &r);
    // The controls' places are known in screen coordinates and the pixels are read in the dialog's
    // own.
    MapWindowPoints(nullptr, d.window(), reinterpret_cast<POINT *>(&r), 2);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(winport_get_client_pixel(d.window(), x, y));
  }
  return pixels;
}

// A move of the picker shows the new point's read-outs alone, as a dialog opened on that point shows them.
TEST_F(PointLabelsDialogTest, AMoveReplacesTheReadoutsOfThePointBefore) {
  AddLabels({"a"});
  std::vector<COLORREF> moved, opened_there;
  DialogDriver driver;
  Doc().LabelData[0].Point = 2;
  driver.When("LABELPOINTS2", [&](DialogControls &d) {
    // The read-outs of point 2 must really be on the window before the move. Otherwise nothing old
    // would be there to erase and the test would prove nothing.
    ReadoutPixels(d);
    d.Press(IDC_LABEL_YMAX);
    moved = ReadoutPixels(d);
    d.Press(IDCANCEL);
  });
  Open(1);
  // Cancel dropped the move, so the label is set by hand on point 4, where Ymax had led.
  Doc().LabelData[0].Point = 4;
  driver.When("LABELPOINTS2", [&](DialogControls &d) {
    opened_there = ReadoutPixels(d);
    d.Press(IDCANCEL);
  });
  Open(1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Two blank areas would also be equal, so the moved read-outs must first show some text.
  EXPECT_GT(std::count_if(moved.begin(), moved.end(), [face](COLORREF p) { return p != face; }), 20);
  // Compared inside EXPECT_TRUE, so a failure does not print the pixels one by one.
  EXPECT_TRUE(moved == opened_there);
}

// Deleting the only label leaves nothing to work on: its controls go grey and its point's read-outs go blank, until
// Add makes a label again.
TEST_F(PointLabelsDialogTest, DeletingTheLastLabelDisablesItsControlsAndBlanksTheReadouts) {
  AddLabels({"a"});
  std::vector<COLORREF> shown, deleted;
  std::vector<bool> enabled;
  DialogDriver driver;
  driver.When("LABELPOINTS2", [&](DialogControls &d) {
    shown = ReadoutPixels(d);
    d.Press(IDC_LABEL_DELETE);
    deleted = ReadoutPixels(d);
    for (int id : {IDC_LABEL_TEXT, IDC_LABEL_DELETE, IDC_LABEL_SCROLL}) enabled.push_back(d.Enabled(id));
    d.Press(IDC_LABEL_ADD);
    enabled.push_back(d.Enabled(IDC_LABEL_TEXT));
    d.Press(IDCANCEL);
  });
  Open(1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Counts the pixels that differ from the dialog's face colour; 0 means a blank place.
  const auto ink = [face](const std::vector<COLORREF> &pixels) {
    return std::count_if(pixels.begin(), pixels.end(), [face](COLORREF p) { return p != face; });
  };
  EXPECT_GT(ink(shown), 20);
  EXPECT_EQ(ink(deleted), 0);
  // Three answers come from after Delete and the last from after Add.
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true}));
  // Cancel keeps the stored label, although it was deleted and another one added in the dialog.
  EXPECT_EQ(Doc().NumPointLabels, 1);
}

TEST_F(PointLabelsDialogTest, CopyGivesEveryLabelTheOffsetModeAndRecoverPutsALabelOnItsPoint) {
  AddLabels({"one", "two"});
  // The first label is moved off its point so that Recover has something to do. Copy then
  // overwrites that place with the offset of the second label.
  Doc().LabelData[0].PositionX = 7, Doc().LabelData[0].PositionY = 33;
  DialogDriver driver;
  driver.When("LABELPOINTS2", [&](DialogControls &d) {
    d.Press(IDC_LABEL_RECOVER);
    d.Choose(IDC_LABEL_LIST, 1);
    d.Check(IDC_LABEL_OFFSET, true);
    d.Check(IDC_LABEL_OPAQUE, true);
    d.SetText(IDC_LABEL_POSITION_X, "0.25");
    d.SetText(IDC_LABEL_POSITION_Y, "-0.5");
    d.Press(IDC_LABEL_COPY);
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(1), 1);
  for (const PointLabel &label : {Doc().LabelData[0], Doc().LabelData[1]}) {
    // 0x010 is the offset mode and 0x002 opaque. Copy hands on the flags and the position, while
    // each label keeps its own text.
    EXPECT_EQ(label.Flags, 0x012);
    EXPECT_DOUBLE_EQ(label.PositionX, 0.25);
    EXPECT_DOUBLE_EQ(label.PositionY, -0.5);
  }
  EXPECT_EQ(Template(Doc().LabelData[0]), "one");
  EXPECT_EQ(Template(Doc().LabelData[1]), "two");
}

TEST_F(PointLabelsDialogTest, RecoverInDataSpacePutsTheLabelExactlyOnItsPoint) {
  AddLabels({"one"});
  Doc().LabelData[0].PositionX = 7, Doc().LabelData[0].PositionY = 33;
  DialogDriver driver;
  driver.When("LABELPOINTS2", [](DialogControls &d) {
    d.Press(IDC_LABEL_RECOVER);
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(1), 1);
  // Point 1 of curve 1 is (1, 10). Recover must hit it exactly, unlike Add, whose place is checked
  // within two pixels.
  EXPECT_DOUBLE_EQ(Doc().LabelData[0].PositionX, 1);
  EXPECT_DOUBLE_EQ(Doc().LabelData[0].PositionY, 10);
}

TEST_F(PointLabelsDialogTest, LeaderSettingsAreReadOnOk) {
  struct Case {
    bool omit;
    const char *line, *height, *width;
    int32_t leader[3];
  };
  // The settings are kept in thousandths of an inch: 0.01 becomes 10 and 0.2 becomes 200, and an
  // empty field becomes 0. With the heads omitted both head sizes are stored as -1, and the sizes
  // of that case are not typed.
  for (const Case &c : {Case{false, "0.01", "0.2", "", {10, 200, 0}}, Case{true, "", "0.2", "0.1", {0, -1, -1}}}) {
    SCOPED_TRACE(c.omit);
    std::string shown;
    DialogDriver driver;
    driver.When("LABELPOINTS2", [&](DialogControls &d) {
      // Read before anything is typed, so this is the text the dialog itself put in for the stored
      // height.
      shown = d.Text(IDC_LABEL_ARROW_HEIGHT);
      d.Check(IDC_LABEL_OMIT_HEADS, c.omit);
      d.SetText(IDC_LABEL_LINE_WIDTH, c.line);
      if (!c.omit) d.SetText(IDC_LABEL_ARROW_HEIGHT, c.height), d.SetText(IDC_LABEL_ARROW_WIDTH, c.width);
      d.Press(IDOK);
    });
    // The round before stored its own sizes. Zeros are put back before the dialog opens, and a
    // height of 0 is shown as 0.15 inches.
    Doc().PointLabelLeader[1] = Doc().PointLabelLeader[2] = 0;
    // No label is needed: the leader settings belong to the document, and OK stores them with an
    // empty list.
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(shown, "0.15\"");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Doc().PointLabelLeader[k], c.leader[k]) << k;
  }
}

}  // namespace
