// A pan by dragging: whole tick intervals on linear axes, whole decades on logarithmic ones, the arrow's end
// constrained on request; and a pan by the arrow keys.
#include <cmath>

#include "dde/added_points.h"
#include "mouse/key_pan.h"
#include "mouse/mouse_state.h"
#include "mouse/pan.h"
#include "mouse_fixture.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"

namespace {

// One curve spans the whole extents. Undo is off while these tests run, and the one test about
// undoing turns it on itself.
class PanTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Curve(1, {0, 80}, {0, 40});
    g_AllowUndo = 0;
  }
  // These are globals that outlive the test, so they go back to their usual values even when a
  // test has changed the pan fraction or left a pan started.
  void TearDown() override {
    g_AllowUndo = 1;
    kv_Mouse().PanDocument = 0;
    g_PanFraction = 0.5;
    MouseTest::TearDown();
  }
};

// Ten pixels make one unit, so 30 pixels left is 3 units, or 0.3 of an interval of 10, and still
// pans a whole interval to 10..90. On the logarithmic axis 8 decades cover 800 pixels: 70 pixels
// are 0.7 decade and round to one, 30 pixels are 0.3 and round to none. A linear drag therefore
// has a least step of one interval, a logarithmic one has not.
TEST_F(PanTest, DragShiftsByWholeSteps) {
  struct Case {
    const char *what;
    int scale;
    double interval;
    POINT from, to;
    double xlo, xhi, ylo, yhi;  // from X 0..80 (log 1..1e8), Y 0..40
    bool moved;
  } cases[] = {
      {"0.3 interval left pans one interval", 1, 10, {500, 300}, {470, 300}, 10, 90, 0, 40, true},
      {"1.6 intervals right pans two", 1, 10, {500, 300}, {660, 300}, -20, 60, 0, 40, true},
      {"no interval: the drag itself", 1, 0, {500, 300}, {470, 300}, 3, 83, 0, 40, true},
      {"up by 0.3 interval of Y", 1, 10, {500, 300}, {500, 270}, 0, 80, -10, 30, true},
      {"log X by 0.7 decade", 3, 0, {500, 300}, {430, 300}, 10, 1e9, 0, 40, true},
      {"log X by 0.3 decade does nothing", 3, 0, {500, 300}, {470, 300}, 1, 1e8, 0, 40, false},
      {"polar plots do not shift", 8, 10, {500, 300}, {470, 300}, 0, 80, 0, 40, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlotDocument &d = Doc();
    d.ScaleType = static_cast<uint8_t>(c.scale);
    d.Settled.TickInterval[1] = d.Settled.TickInterval[2] = c.interval;
    // The cases share one document, so the mark is cleared to make each of them a first pan.
    d.Zoomed = 0;
    const bool log = c.scale == kLogLinearScale;
    d.Settled.ExtentXLow = log ? 1 : 0, d.Settled.ExtentXHigh = log ? 1e8 : 80;
    d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 40;
    kv_StartPan(1, c.from);
    // The end is written straight into the mouse state, in place of the mouse moves of a real
    // drag.
    kv_Mouse().PanEnd = c.to;
    EXPECT_EQ(kv_PanByDrag(1), c.moved);
    // The tolerance grows with the high limit because a logarithmic range reaches 1e9 here.
    EXPECT_NEAR(d.Settled.ExtentXLow, c.xlo, 1e-9 * std::abs(c.xhi));
    EXPECT_NEAR(d.Settled.ExtentXHigh, c.xhi, 1e-9 * std::abs(c.xhi));
    EXPECT_NEAR(d.Settled.ExtentYLow[1], c.ylo, 1e-9);
    EXPECT_NEAR(d.Settled.ExtentYHigh[1], c.yhi, 1e-9);
    // The first pan keeps the extents from before it as the fixed ones and marks the document zoomed.
    EXPECT_EQ(d.Zoomed, 1);
    // Checked for the cases that shift nothing too, so a refused drag also leaves the earlier
    // extents stored.
    EXPECT_EQ(d.ManualXLow, log ? 1 : 0);
    EXPECT_EQ(d.WorkingYHigh[1], 40);
  }
}

// From (100, 100), a drag of 50 by 20 snaps to the horizontal and one of 10 by 60 to the vertical.
// At 40 by 30 neither direction dominates, so it snaps to the diagonal and both sides take the
// longer length, 40, each keeping its own sign.
TEST_F(PanTest, ConstrainedDragsFollowTheDominantDirection) {
  struct Case {
    POINT p;
    bool constrained;
    POINT want;
  } cases[] = {
      {{150, 120}, false, {150, 120}}, {{150, 120}, true, {150, 100}}, {{110, 160}, true, {100, 160}},
      {{140, 70}, true, {140, 60}},    {{70, 130}, true, {70, 130}},   {{60, 130}, true, {60, 140}},
  };
  for (const Case &c : cases) {
    const POINT end = kv_PanEndPoint({100, 100}, c.p, c.constrained);
    EXPECT_EQ(end.x, c.want.x) << c.p.x << "," << c.p.y;
    EXPECT_EQ(end.y, c.want.y) << c.p.x << "," << c.p.y;
  }
}

// A pan by the arrow keys: a fraction of the range on linear axes, whole decades (at least one) on logarithmic
// ones, the limits of grain-size and latitude axes, and the kinds that do not pan.
TEST_F(PanTest, EachKeyMovesTheRangeItsAxisAllows) {
  // Two limits act differently. Grain size 15..95 would move up by 40, but is shifted by only 5 to
  // 20..100 and keeps its width. Latitude 0..60 moves up by 30 and only its high end is cut, from
  // 90 to 85, so the range gets narrower. With Ctrl the step is 0.05 of the range: 4 of 80, or
  // 0.15 of 3 decades, which is raised to one.
  struct Case {
    const char *what;
    int kind, scale, view3d;
    UINT key;
    bool fine;
    double fraction;
    double xlo, xhi, ylo, yhi;      // before
    double nxlo, nxhi, nylo, nyhi;  // after
    bool moved;
  } cases[] = {
      {"right on linear X by half the range", 0, 1, 0, VK_RIGHT, false, 0.5, 0, 80, 0, 40, 40, 120, 0, 40, true},
      {"left with Ctrl by a twentieth", 0, 1, 0, VK_LEFT, true, 0.5, 0, 80, 0, 40, -4, 76, 0, 40, true},
      {"a fraction of 0 counts as a half", 0, 1, 0, VK_DOWN, false, 0, 0, 80, 0, 40, 0, 80, -20, 20, true},
      {"right over 3 decades: 1.5 rounds to 2", 0, 3, 0, VK_RIGHT, false, 0.5, 1, 1000, 0, 40, 100, 1e5, 0, 40, true},
      {"left over 3 decades: 1.5 decades", 0, 3, 0, VK_LEFT, false, 0.5, 1, 1000, 0, 40, 1 / std::pow(10, 1.5),
       1000 / std::pow(10, 1.5), 0, 40, true},
      {"a small log step is one decade", 0, 3, 0, VK_RIGHT, true, 0.5, 1, 1000, 0, 40, 10, 1e4, 0, 40, true},
      {"up on log Y by whole decades", 0, 2, 0, VK_UP, false, 0.5, 0, 80, 1, 1e4, 0, 80, 100, 1e6, true},
      {"down on a reversed log Y", 0, 2, 0, VK_DOWN, false, 0.5, 0, 80, 1e4, 1, 0, 80, 1e6, 100, true},
      {"grain size up stops at 100", 0, 7, 0, VK_UP, false, 0.5, 1, 1000, 15, 95, 1, 1000, 20, 100, true},
      {"grain size down stops at 0", 0, 7, 0, VK_DOWN, false, 0.5, 1, 1000, 10, 90, 1, 1000, 0, 80, true},
      {"latitude up keeps below 85", 0, 16, 0, VK_UP, false, 0.5, 0, 80, 0, 60, 0, 80, 30, 85, true},
      {"no X axis on a polar plot", 0, 8, 0, VK_RIGHT, false, 0.5, 0, 80, 0, 40, 0, 80, 0, 40, false},
      {"one-dimensional plots never pan", 6, 1, 0, VK_UP, false, 0.5, 0, 80, 0, 40, 0, 80, 0, 40, false},
      {"a grid viewed in 3D does not pan", 3, 3, 1, VK_RIGHT, false, 0.5, 0, 80, 0, 40, 0, 80, 0, 40, false},
      {"a flat grid pans linearly whatever the scale", 3, 3, 0, VK_RIGHT, false, 0.5, 0, 80, 0, 40, 40, 120, 0, 40,
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlotDocument &d = Doc();
    d.DocumentKind = c.kind;
    d.ScaleType = static_cast<uint8_t>(c.scale);
    d.Settled.View3D = c.view3d;
    // Cleared for each case, so that the check after the pan tells whether this case set it.
    d.Zoomed = 0;
    g_PanFraction = c.fraction;
    d.Settled.ExtentXLow = c.xlo, d.Settled.ExtentXHigh = c.xhi, d.Settled.ExtentYLow[1] = c.ylo,
    d.Settled.ExtentYHigh[1] = c.yhi;
    EXPECT_EQ(kv_PanByKey(1, c.key, c.fine), c.moved);
    EXPECT_NEAR(d.Settled.ExtentXLow, c.nxlo, 1e-9 * std::abs(c.nxhi));
    EXPECT_NEAR(d.Settled.ExtentXHigh, c.nxhi, 1e-9 * std::abs(c.nxhi));
    EXPECT_NEAR(d.Settled.ExtentYLow[1], c.nylo, 1e-9 * std::abs(c.nyhi));
    EXPECT_NEAR(d.Settled.ExtentYHigh[1], c.nyhi, 1e-9 * std::abs(c.nyhi));
    // A pan marks the document zoomed and keeps the moved extents as its fixed ones.
    EXPECT_EQ(d.Zoomed, c.moved ? 1 : 0);
    // Without a pan the fixed extents still hold what an earlier case left, so they are compared
    // only after a move.
    if (c.moved) { EXPECT_EQ(d.ManualXHigh, d.Settled.ExtentXHigh); }
  }
}

// On linear axes the share of the range is what carries over: axis 1 moves by half of its 40, so
// axis 2 moves by half of its 100.
TEST_F(PanTest, SecondaryYAxesFollowTheFirst) {
  PlotDocument &d = Doc();
  d.ScaleType = 1;
  d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 40;
  d.Settled.ExtentYLow[2] = 100, d.Settled.ExtentYHigh[2] = 200;
  ASSERT_TRUE(kv_PanByKey(1, VK_UP, false));
  EXPECT_DOUBLE_EQ(d.Settled.ExtentYLow[2], 150);
  EXPECT_DOUBLE_EQ(d.Settled.ExtentYHigh[2], 250);
  d.ScaleType = 2;
  // One decade up takes axis 1 to 10..1000. Axis 2 keeps its factor of ten to axis 1, and its high
  // limit becomes ten times 1000, so its own earlier high of 20 plays no part.
  d.Settled.ExtentYLow[1] = 1, d.Settled.ExtentYHigh[1] = 100;
  d.Settled.ExtentYLow[2] = 10, d.Settled.ExtentYHigh[2] = 20;
  ASSERT_TRUE(kv_PanByKey(1, VK_UP, false));
  EXPECT_DOUBLE_EQ(d.Settled.ExtentYLow[2], 100);  // ten times axis 1's low limit, as before
  EXPECT_DOUBLE_EQ(d.Settled.ExtentYHigh[2], 10000);
}

TEST_F(PanTest, APanCanBeUndone) {
  // Has to be on before the pan, as the step back needs the state from before it.
  g_AllowUndo = 1;
  PlotDocument &d = Doc();
  d.ScaleType = 1;
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 80;
  ASSERT_TRUE(kv_PanByKey(1, VK_RIGHT, false));
  EXPECT_EQ(d.Settled.ExtentXLow, 40);
  kv_UndoStep(1);
  // The document is looked up again after the undo, so the check does not depend on the earlier
  // reference.
  EXPECT_EQ(Doc().Settled.ExtentXLow, 0);
  EXPECT_EQ(Doc().Zoomed, 0);
}

}  // namespace
