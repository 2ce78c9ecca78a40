// A pan by dragging: whole tick intervals on linear axes, whole decades on logarithmic ones, the arrow's end
// constrained on request.
#include "mouse/mouse_state.h"
#include "mouse/pan.h"
#include "mouse_fixture.h"
#include "support/preferences.h"

namespace {

class PanTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Curve(1, {0, 80}, {0, 40});
    g_AllowUndo = 0;
  }
  void TearDown() override {
    g_AllowUndo = 1;
    g_PanDocument = 0;
    MouseTest::TearDown();
  }
};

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
    d.TickInterval[1] = d.TickInterval[2] = c.interval;
    d.Zoomed = 0;
    const bool log = c.scale == 3;
    d.ExtentXLow = log ? 1 : 0, d.ExtentXHigh = log ? 1e8 : 80;
    d.ExtentYLow[1] = 0, d.ExtentYHigh[1] = 40;
    kv_StartPan(1, c.from);
    g_PanEnd = c.to;
    EXPECT_EQ(kv_PanByDrag(1), c.moved);
    EXPECT_NEAR(d.ExtentXLow, c.xlo, 1e-9 * std::abs(c.xhi));
    EXPECT_NEAR(d.ExtentXHigh, c.xhi, 1e-9 * std::abs(c.xhi));
    EXPECT_NEAR(d.ExtentYLow[1], c.ylo, 1e-9);
    EXPECT_NEAR(d.ExtentYHigh[1], c.yhi, 1e-9);
    // The first pan keeps the extents from before it as the fixed ones and marks the document zoomed.
    EXPECT_EQ(d.Zoomed, 1);
    EXPECT_EQ(d.ManualXLow, log ? 1 : 0);
    EXPECT_EQ(d.WorkingYHigh[1], 40);
  }
}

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

}  // namespace
