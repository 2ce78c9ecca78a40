// Delete Triangles driven as the user does it: clicks on the plot select and deselect triangles, Delete removes the
// selected ones under one undo step, Cancel changes nothing.
#include <array>
#include <string>
#include <vector>

#include "axes/scale_transforms.h"
#include "dialog_driver.h"
#include "dialogs/plot_pick.h"
#include "mesh_fixture.h"
#include "meshedit/delete_triangles.h"
#include "support/command_mode.h"
#include "support/preferences.h"
#include "undo/undo.h"

namespace {

using TriangleList = std::vector<std::array<int, 3>>;
using Point = std::array<double, 2>;

// Four triangles over the square (0, 0)-(10, 10) around its centre node 5.
const TriangleList kFan{{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}};
// Points inside triangles 1..4, and one beside the mesh.
const Point kIn[] = {{5, 1}, {9, 5}, {5, 9}, {1, 5}};
const Point kBeside{12, 5};

class DeleteTrianglesTest : public MeshTest {
 protected:
  void SetUp() override {
    MeshTest::SetUp();
    g_CommandMode = 0;
    g_AllowUndo = 1;
    SetNodes({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 1}});
    SetTriangles(kFan);
    PlotDocument &d = Doc();
    d.ScaleType = 0;
    d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 20, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 20;
    d.Drawn.PlotRect[0] = 100, d.Drawn.PlotRect[1] = 500, d.Drawn.PlotRect[2] = 500, d.Drawn.PlotRect[3] = 100;
    kv_UndoPurgeFiles(1);
  }
  void TearDown() override {
    kv_UndoPurgeFiles(1);
    MeshTest::TearDown();
  }
  // A click on the plot at the data point, as the mouse hook forwards it: client coordinates in lParam.
  void Click(DialogControls &d, const Point &p) {
    SendMessageA(d.window(), WM_COMMAND, kPlotPickLeftPress,
                 MAKELPARAM(kv_DataToPlotX(Doc(), p[0]), kv_DataToPlotY(Doc(), 1, p[1])));
  }
  std::string UndoText() {
    bool enabled = false;
    std::string text = kv_UndoMenuText(1, enabled);
    return (enabled ? "" : "(grey) ") + text;
  }
};

TEST_F(DeleteTrianglesTest, ClicksSelectAndDeleteRemovesUnderOneUndoStep) {
  const struct {
    const char *name;
    std::vector<Point> clicks;
    bool deleteEnabled;
    int button;
    TriangleList kept;  // empty: nothing deleted
  } cases[] = {
      {"one triangle", {kIn[0]}, true, kDeleteTrianglesButton, {{2, 3, 5}, {3, 4, 5}, {4, 1, 5}}},
      {"two triangles", {kIn[1], kIn[3]}, true, kDeleteTrianglesButton, {{1, 2, 5}, {3, 4, 5}}},
      {"the same triangle twice", {kIn[2], kIn[2]}, false, kDeleteTrianglesButton, {}},
      {"a click beside the mesh", {kBeside}, false, kDeleteTrianglesButton, {}},
      {"selected, then Cancel", {kIn[0], kIn[1]}, true, IDCANCEL, {}},
      {"deselected and reselected",
       {kIn[0], kIn[0], kIn[0]},
       true,
       kDeleteTrianglesButton,
       {{2, 3, 5}, {3, 4, 5}, {4, 1, 5}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetTriangles(kFan);
    kv_UndoPurgeFiles(1);
    DialogDriver driver;
    bool enabled = false;
    driver.When("DELETETRI", [&](DialogControls &d) {
      EXPECT_FALSE(d.Enabled(kDeleteTrianglesButton));
      for (const Point &p : c.clicks) Click(d, p);
      enabled = d.Enabled(kDeleteTrianglesButton);
      d.Press(c.button);
      if (!d.Ended()) d.Press(IDCANCEL);  // Delete with nothing selected leaves the dialog open
    });
    const int deleted = kv_OpenDeleteTriangles(1, nullptr);
    EXPECT_EQ(enabled, c.deleteEnabled);
    EXPECT_EQ(g_PlotPick.Dialog, nullptr);
    if (c.kept.empty()) {
      EXPECT_EQ(deleted, 0);
      EXPECT_EQ(Triangles(), kFan);
      EXPECT_EQ(UndoText(), "(grey) &Undo\tCtrl+Z");
      continue;
    }
    EXPECT_EQ(deleted, static_cast<int>(kFan.size() - c.kept.size()));
    EXPECT_EQ(Triangles(), c.kept);
    EXPECT_EQ(UndoText(), "&Undo Delete Triangles\tCtrl+Z");
    kv_UndoStep(1);
    EXPECT_EQ(Triangles(), kFan);
  }
}

}  // namespace
