// The point-label dialog of grid and scattered-points documents driven headless: refusals at opening, Label All
// over the nodes with values and at the plot's edges, the Zmax and Zmin jumps, Delete, OK matching every label
// again, and Cancel leaving the document as it was.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "axes/number_format.h"
#include "dialog_driver.h"
#include "label_dialog_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "labeldialogs/label_dialog_ids.h"
#include "labeldialogs/point_labels_dialog.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

// A node with this value gets no label, and a grid of nothing else ends the dialog at opening.
constexpr double kMissing = -1.0e37;

// The helpers fill the stored document directly, so that each test decides what the dialog finds
// when it opens.
class PointLabels3DDialogTest : public LabelDialogTest {
 protected:
  // A 2 x 2 grid over x 0..10, y 0..20: nodes in column order (i outer) hold the values.
  static void Grid(const std::vector<double> &z) {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindGrid;
    d.GridNx = d.GridNy = 2;
    d.GridXMin = d.CurveXMin[0] = 0, d.GridXMax = d.CurveXMax[0] = 10;
    d.GridYMin = d.CurveYMin[0] = 0, d.GridYMax = d.CurveYMax[0] = 20;
    // Starting at -1 makes the check fail if the call leaves the result unset; 0 is success here.
    int result = -1;
    kv_AllocGridArray(1, result);
    ASSERT_EQ(result, 0);
    // Two intervals each way make 3 x 3 nodes, so z needs nine values. They are listed column by
    // column but stored row by row: z[5] is i 1, j 2, goes to GridData[7] and lies at x 5, y 20.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) d.GridData[j * 3 + i] = z[static_cast<size_t>(i * 3 + j)];
  }
  // Scattered points (x, y, z) on a plot whose last drawing spanned x 0..10 and y 0..100.
  static void Points(const std::vector<double> &xyz) {
    PlotDocument &d = Doc();
    d.DocumentKind = kKindScattered;
    // Each node takes three numbers, x, y and z.
    d.NumNodes = static_cast<int32_t>(xyz.size() / 3);
    int result = -1;
    kv_AllocPointArray(1, 1, result);
    ASSERT_EQ(result, 0);
    std::copy(xyz.begin(), xyz.end(), d.PointData.get());  // no block for an empty set
    // These extents take the place of a drawing, and Label All compares the points with them to
    // find the edges.
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 100;
  }
  // Labels with the templates at the locations (x, y).
  static void AddLabels(const std::vector<std::pair<double, double>> &at) {
    PlotDocument &d = Doc();
    // Room is made once before the loop, which does not check the capacity itself.
    kv_GrowPointLabels(1);
    for (const auto &[x, y] : at) {
      PointLabel &label = d.LabelData[d.NumPointLabels++];
      kv_InitPointLabel(label);
      label.LocationX = x, label.LocationY = y;
      label.Curve = label.Point = 7;  // as matched by an earlier drawing
      std::memcpy(label.Template, "L", 1);
    }
  }
};

TEST_F(PointLabels3DDialogTest, OpeningEndsAtOnceWithNothingToLabel) {
  const std::vector<std::pair<const char *, std::function<void()>>> cases = {
      {"XYZ sets", [] { Doc().DocumentKind = kKindXYZSets; }},
      {"an empty point set", [] { Points({}); }},
      {"a grid without a value", [] { Grid(std::vector<double>(9, kMissing)); }},
  };
  for (const auto &[name, setup] : cases) {
    SCOPED_TRACE(name);
    setup();
    // The boxes of the case before are dropped, so that the check below proves this refusal is
    // silent.
    boxes_.clear();
    DialogDriver driver;
    EXPECT_EQ(Open(), 0);
    // The driver saw the dialog end with 0, so the refusal comes from the dialog's own start and
    // not from before it is created.
    EXPECT_EQ(driver.Results(), std::vector<std::string>{"LABELPOINTS3D 0"});
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
  }
}

TEST_F(PointLabels3DDialogTest, LabelAllOnAGridLabelsEachNodeWithAValueInColumnOrder) {
  // The fifth value belongs to i 1, j 1, the node at (5, 10), which therefore is absent from the
  // expected places.
  Grid({1, 2, 3, 4, kMissing, 6, 7, 8, 9});
  AddLabels({{1, 1}});
  std::string note;
  DialogDriver driver;
  driver.When("LABELPOINTS3D", [&](DialogControls &d) {
    note = d.Text(IDC_LABEL3D_NOTE);
    d.Check(IDC_LABEL_ABSOLUTE, true);
    d.Check(IDC_LABEL_FRAME, true);
    d.SetText(IDC_LABEL_TEXT, "$Z");
    d.Press(IDC_LABEL_ALL);
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(1), 1);
  EXPECT_NE(note.find("Each label consumes 152 bytes."), std::string::npos) << note;
  const std::vector<std::pair<double, double>> nodes = {{0, 0},  {0, 10}, {0, 20},  {5, 0},
                                                        {5, 20}, {10, 0}, {10, 10}, {10, 20}};
  // Eight nodes have values, and the label that was there before is replaced and not counted as a
  // ninth.
  ASSERT_EQ(Doc().NumPointLabels, 8);
  EXPECT_EQ(Doc().PointLabelCapacity, 8);
  for (size_t k = 0; k < nodes.size(); ++k) {
    SCOPED_TRACE(k);
    const PointLabel &l = Doc().LabelData[k];
    EXPECT_EQ(kv_PackedValue(l.LocationX), nodes[k].first);
    EXPECT_EQ(kv_PackedValue(l.LocationY), nodes[k].second);
    // 0x004 comes from the frame. 0x010 is set although the absolute mode was ticked, and the zero
    // positions mean no shift from the node.
    EXPECT_EQ(l.Flags, 0x014);
    EXPECT_EQ(kv_PackedValue(l.PositionX), 0);
    EXPECT_EQ(kv_PackedValue(l.PositionY), 0);
    EXPECT_EQ(std::string(l.Template, 3), "$Z ");
    // The match is cleared, to be found again when the document is next drawn.
    EXPECT_EQ(l.Curve, 0);
    EXPECT_EQ(l.Point, 0);
  }
  // However many labels Label All makes, OK leaves one undo step.
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 1);
}

TEST_F(PointLabels3DDialogTest, LabelAllOnScatteredPointsAlignsTheLabelsAtThePlotsEdges) {
  Points({10, 50, 1, 3, 100, 2, 4, 40, 3, 10, 0, 4});
  DialogDriver driver;
  driver.When("LABELPOINTS3D", [&](DialogControls &d) {
    // The document has no label yet, and the option controls work on a label, so one is added
    // first. Label All then replaces it.
    d.Press(IDC_LABEL_ADD);
    d.Check(IDC_LABEL_CENTRE, true);
    d.Check(IDC_LABEL_BOTTOM, true);
    d.Press(IDC_LABEL_ALL);
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(), 1);
  // The ticked centre and bottom give 0x040 | 0x200, which the inner point (4, 40) keeps. At x 10,
  // the end of the span, 0x080 stands in place of 0x040. The points (10, 50) and (3, 100) have
  // 0x100 in place of 0x200, while (10, 0) at the lower end keeps 0x200.
  const std::vector<int32_t> flags = {0x010 | 0x080 | 0x100, 0x010 | 0x100, 0x010 | 0x040 | 0x200,
                                      0x010 | 0x080 | 0x200};
  ASSERT_EQ(Doc().NumPointLabels, 4);
  for (size_t k = 0; k < flags.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Doc().LabelData[k].Flags, flags[k]);
    EXPECT_EQ(kv_PackedValue(Doc().LabelData[k].LocationX), Doc().PointData[3 * k]);
  }
}

TEST_F(PointLabels3DDialogTest, JumpsDeleteAndOkEditTheLabelsPlaces) {
  struct Case {
    const char *what;
    std::function<void(DialogControls &)> steps;
    std::vector<std::pair<double, double>> places;  // the labels' locations after OK
  };
  // The steps work on the first label, at (1, 1). In the grid below the largest value, 9, stands
  // at (5, 10) and (10, 10), and the first in column order wins; the smallest, 1, stands at (0,
  // 20).
  const std::vector<Case> cases = {
      {"Zmax takes the first largest in column order",
       [](DialogControls &d) { d.Press(IDC_LABEL_YMAX); },
       {{5, 10}, {2, 2}, {3, 3}}},
      {"Zmin", [](DialogControls &d) { d.Press(IDC_LABEL_YMIN); }, {{0, 20}, {2, 2}, {3, 3}}},
      {"typed location",
       [](DialogControls &d) {
         d.SetText(IDC_LABEL3D_X, "7.5");
         d.SetText(IDC_LABEL3D_Y, "12");
       },
       {{7.5, 12}, {2, 2}, {3, 3}}},
      {"Delete of the second shows the third's place",
       [](DialogControls &d) {
         // Index 1 is the second label. After Delete the third moves up to that index and becomes
         // the shown one.
         d.Choose(IDC_LABEL_LIST, 1);
         d.Press(IDC_LABEL_DELETE);
         EXPECT_EQ(d.Text(IDC_LABEL3D_X), "3");
         EXPECT_EQ(d.Entries(IDC_LABEL_LIST), (std::vector<std::string>{"X=1, Y=1", "X=3, Y=3"}));
       },
       {{1, 1}, {3, 3}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Grid({4, 5, 1, 2, 9, 3, 6, 9, 8});
    // Labels are added in the first round alone, because the undo at the end of each round brings
    // the same three back.
    if (Doc().NumPointLabels == 0) AddLabels({{1, 1}, {2, 2}, {3, 3}});
    DialogDriver driver;
    driver.When("LABELPOINTS3D", [&](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
    });
    EXPECT_EQ(Open(1), 1);
    ASSERT_EQ(static_cast<size_t>(Doc().NumPointLabels), c.places.size());
    for (size_t k = 0; k < c.places.size(); ++k) {
      EXPECT_EQ(kv_PackedValue(Doc().LabelData[k].LocationX), c.places[k].first) << k;
      EXPECT_EQ(kv_PackedValue(Doc().LabelData[k].LocationY), c.places[k].second) << k;
      // The labels start with curve 7, and OK clears the match on each one, including those the
      // steps did not touch.
      EXPECT_EQ(Doc().LabelData[k].Curve, 0) << k;
    }
    // Undo restores the places and the deleted label, so the next case starts from the same state.
    kv_UndoStep(1);
    ASSERT_EQ(Doc().NumPointLabels, 3);
  }
}

TEST_F(PointLabels3DDialogTest, CancelLeavesTheLabelsAndNoUndoStep) {
  Grid({4, 5, 1, 2, 9, 3, 6, 9, 8});
  AddLabels({{1, 1}, {2, 2}});
  DialogDriver driver;
  driver.When("LABELPOINTS3D", [&](DialogControls &d) {
    d.Press(IDC_LABEL_YMAX);
    d.Press(IDC_LABEL_DELETE);
    d.Press(IDC_LABEL_ALL);
    d.Press(IDCANCEL);
  });
  // The dialog edits a copy, so a jump, a deletion and Label All together leave the document
  // untouched after Cancel.
  EXPECT_EQ(Open(2), 0);
  ASSERT_EQ(Doc().NumPointLabels, 2);
  EXPECT_EQ(kv_PackedValue(Doc().LabelData[1].LocationX), 2);
  // The old match is still there, which shows that clearing it belongs to OK.
  EXPECT_EQ(Doc().LabelData[1].Curve, 7);
  EXPECT_EQ(kv_UndoHistory().UndoBooks[1].Count, 0);
}

TEST_F(PointLabels3DDialogTest, WithoutALabelOnlyAddWorksOnTheLabel) {
  Grid({4, 5, 1, 2, 9, 3, 6, 9, 8});
  std::vector<bool> enabled;
  DialogDriver driver;
  driver.When("LABELPOINTS3D", [&](DialogControls &d) {
    // The same controls are read before and after Add; the first four answers must be false and
    // the last four true.
    for (int id : {IDC_LABEL_ALL, IDC_LABEL_YMAX, IDC_LABEL3D_X, IDC_LABEL_TEXT}) enabled.push_back(d.Enabled(id));
    d.Press(IDC_LABEL_ADD);
    for (int id : {IDC_LABEL_ALL, IDC_LABEL_YMAX, IDC_LABEL3D_X, IDC_LABEL_TEXT}) enabled.push_back(d.Enabled(id));
    d.SetText(IDC_LABEL3D_X, "5");
    d.SetText(IDC_LABEL3D_Y, "10");
    d.SetText(IDC_LABEL_TEXT, "peak");
    d.Press(IDOK);
  });
  EXPECT_EQ(Open(), 1);
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true, true, true, true}));
  ASSERT_EQ(Doc().NumPointLabels, 1);
  EXPECT_EQ(kv_PackedValue(Doc().LabelData[0].LocationX), 5);
  EXPECT_EQ(kv_PackedValue(Doc().LabelData[0].LocationY), 10);
  // The blank after the word shows that the template is padded with spaces and not ended by a
  // zero.
  EXPECT_EQ(std::string(Doc().LabelData[0].Template, 5), "peak ");
}

}  // namespace
