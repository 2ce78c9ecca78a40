#include "plotaxes/mercator_axis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "axis_test_fixture.h"

namespace {

using Ints = std::vector<int>;

constexpr double kPi = 3.141592653589793;

// The Mercator ordinate of a latitude in degrees, in single precision.
double Ordinate(double latitude) { return static_cast<float>(std::log(std::tan(latitude * kPi / 360 + kPi / 4))); }

// Where latitude v of the extent lo..hi stands on the fixture's plot (bottom 500, top `top`): its share of the
// ordinates' span, to the nearest unit.
int PlotYOf(double v, double lo, double hi, int top = 100) {
  return static_cast<int>(
      std::lround(500 + (top - 500) * (Ordinate(v) - Ordinate(lo)) / (Ordinate(hi) - Ordinate(lo))));
}

std::string Text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The along positions of the horizontal lines of a plan that run from x0 to x1, in order.
Ints LinesFromTo(const AxisPlan &plan, int x0, int x1) {
  Ints ys;
  for (const AxisLine &line : plan.lines)
    if (line.y0 == line.y1 && line.x0 == x0 && line.x1 == x1) ys.push_back(line.y0);
  return ys;
}

// A run of ticks over a latitude extent: lo..hi, from start by step, n ticks.
struct LatitudeRun {
  double lo, hi, start, step;
  int n;
  double Value(int i) const { return start + (i - 1) * step; }
};

const LatitudeRun kEvery20{-80, 80, -80, 20, 9};

class MercatorAxis : public AxisDrawTest {
 protected:
  void SetUp() override {
    AxisDrawTest::SetUp();
    doc().ScaleType = 16;
    SetExtents(-180, 180, -80, 80);
  }
  AxisPlan Plan() {
    const double start[2] = {-80, 0}, step[2] = {10, 0};
    return kv_PlanMercatorYAxis(Context(), axes_, start, step, 17, -180, 60, 7, Measure);
  }
  // The axis of ticks from start by step over the latitudes lo..hi; the second scale from start2 by step2.
  AxisPlan Plan(double lo, double hi, double start, double step, int n, double start2 = 0, double step2 = 0) {
    SetExtents(-180, 180, lo, hi);
    const double starts[2] = {start, start2}, steps[2] = {step, step2};
    return kv_PlanMercatorYAxis(Context(), axes_, starts, steps, n, -180, 60, 7, Measure);
  }
  // The axis of kEvery20 with the grid type and a second scale of c + d x latitude.
  AxisPlan PlanWithSecondScale(int gridType, double c, double d) {
    doc().GridType = gridType;
    doc().YAxisType = 1;
    doc().YPoly1 = c;
    doc().YPoly2 = d;
    return Plan(kEvery20.lo, kEvery20.hi, kEvery20.start, kEvery20.step, kEvery20.n);
  }
};

const LatitudeRun kRuns[] = {
    {-80, 80, -80, 10, 17}, {0, 60, 0, 15, 5},      {-30, 75, -30, 15, 8},
    {20, 80, 20, 10, 7},    {-80, 80, 80, -10, 17}, {-60, 0, 0, -20, 4},
};

// Every tick but the first, which lies on the frame, stands where the projection puts its latitude, from the frame
// into the plot; every tick is labelled with its latitude half a line above it, left of the frame by the gap.
TEST_F(MercatorAxis, TicksAndLabelsStandWhereTheProjectionPutsTheirLatitudes) {
  for (const LatitudeRun &run : kRuns) {
    SCOPED_TRACE(Text(run.start) + " by " + Text(run.step));
    AxisPlan plan = Plan(run.lo, run.hi, run.start, run.step, run.n);
    Ints ticks;
    for (int i = 2; i <= run.n; ++i) ticks.push_back(PlotYOf(run.Value(i), run.lo, run.hi));
    EXPECT_EQ(LinesFromTo(plan, 100, 111), ticks);  // x0 to x0 + L + 1
    EXPECT_EQ(YPositions(plan, AxisPen::kTick), ticks);
    ASSERT_EQ(Texts(plan, 2).size(), static_cast<size_t>(run.n));
    for (int i = 1; i <= run.n; ++i) {
      const TickLabel *label = Label(plan, 2, Text(run.Value(i)).c_str());
      ASSERT_NE(label, nullptr) << run.Value(i);
      EXPECT_EQ(label->y, PlotYOf(run.Value(i), run.lo, run.hi) - 6) << run.Value(i);
      EXPECT_EQ(label->x, 94) << run.Value(i);
      EXPECT_EQ(label->hAlign, 2);
      EXPECT_EQ(label->vAlign, 0);
    }
  }
}

// Each interval between neighbouring major ticks gets its m - 1 minor ticks at equal steps of latitude, whichever way
// the run goes.
TEST_F(MercatorAxis, MinorTicksDivideEveryIntervalInEitherDirection) {
  doc().MinorGridLines[2] = 3;
  for (const LatitudeRun &run : kRuns) {
    SCOPED_TRACE(Text(run.start) + " by " + Text(run.step));
    AxisPlan plan = Plan(run.lo, run.hi, run.start, run.step, run.n);
    Ints minors;
    for (int i = 1; i < run.n; ++i)
      for (int j = 1; j < 3; ++j) minors.push_back(PlotYOf(run.Value(i) + j * run.step / 3, run.lo, run.hi));
    EXPECT_EQ(LinesFromTo(plan, 100, 106), minors);  // x0 to x0 + l + 1
    EXPECT_EQ(YPositions(plan, AxisPen::kMinorTick), minors);
  }
}

// The tick ends by the tick sides and the grid type: left A to B, and with a box the right ticks C to D at every
// tick (the ends on the frame's edges) where they point outside or stand inside the plot.
TEST_F(MercatorAxis, TickEndsFollowTheTickSidesAndTheGrid) {
  struct Case {
    int options, grid;
    int a, b;           // left major tick ends
    bool first, last;   // whether the first and the last tick get a left tick
    int c, d;           // right tick ends
    bool rightOnFrame;  // whether the right ticks on the frame's edges are drawn
    AxisPen pen;        // of the inner left ticks
  };
  const Case cases[] = {
      {1, 0, 100, 111, false, true, 0, 0, false, AxisPen::kTick},
      {2, 0, 90, 100, true, true, 0, 0, false, AxisPen::kTick},
      {3, 2, 90, 111, true, true, 610, 589, true, AxisPen::kTick},
      {1, 2, 100, 111, false, false, 600, 589, false, AxisPen::kTick},
      {2, 3, 90, 100, true, true, 610, 600, true, AxisPen::kTick},
      {1, 1, 100, 601, false, false, 0, 0, false, AxisPen::kGrid},
  };
  const LatitudeRun &run = kEvery20;
  for (const Case &c : cases) {
    SCOPED_TRACE("options " + std::to_string(c.options) + " grid " + std::to_string(c.grid));
    doc().TickOptions = c.options;
    doc().GridType = c.grid;
    AxisPlan plan = Plan(run.lo, run.hi, run.start, run.step, run.n);
    Ints left;
    for (int i = c.first ? 1 : 2; i <= (c.last ? run.n : run.n - 1); ++i)
      left.push_back(PlotYOf(run.Value(i), run.lo, run.hi));
    EXPECT_EQ(LinesFromTo(plan, c.a, c.b), left);
    for (const AxisLine &line : plan.lines) {
      const bool inner = line.x0 == c.a && line.x1 == c.b && line.y0 != 500 && line.y0 != 100;
      EXPECT_TRUE(!inner || line.pen == c.pen) << line.y0;
    }
    Ints right;
    if (c.c != 0) {
      if (c.rightOnFrame) right.push_back(500);
      for (int i = 2; i < run.n; ++i) right.push_back(PlotYOf(run.Value(i), run.lo, run.hi));
      if (c.rightOnFrame) right.push_back(100);
    }
    EXPECT_EQ(LinesFromTo(plan, c.c, c.d), right);
  }
}

// With the X range across zero the Y axis stands at X = 0: its ticks cross it there, the equator has neither tick
// nor label, and the labels keep the gap and a tick length from it.
TEST_F(MercatorAxis, AnAxisThroughZeroCarriesTheTicksAndLabels) {
  doc().AxesAtZero = 1;
  const LatitudeRun run{-60, 60, -60, 20, 7};
  AxisPlan plan = Plan(run.lo, run.hi, run.start, run.step, run.n);
  Ints ticks;
  for (int i = 1; i <= run.n; ++i)
    if (run.Value(i) != 0) ticks.push_back(PlotYOf(run.Value(i), run.lo, run.hi));
  EXPECT_EQ(LinesFromTo(plan, 340, 361), ticks);  // xz 350, less and more L + 1
  EXPECT_EQ(YPositions(plan, AxisPen::kTick), ticks);
  EXPECT_EQ(Label(plan, 2, "0"), nullptr);
  const TickLabel *label = Label(plan, 2, "20");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 334);  // xz - (w + L)
  EXPECT_EQ(label->y, PlotYOf(20, run.lo, run.hi) - 6);
}

// A second scale of C + D x latitude, with grid lines, labels the first axis's ticks on the right.
TEST_F(MercatorAxis, ASecondScaleLabelsTheTicksOnTheRight) {
  const LatitudeRun &run = kEvery20;
  AxisPlan plan = PlanWithSecondScale(1, 100, 2);
  ASSERT_EQ(Texts(plan, 4).size(), static_cast<size_t>(run.n));
  for (int i = 1; i <= run.n; ++i) {
    const TickLabel *label = Label(plan, 4, Text(100 + 2 * run.Value(i)).c_str());
    ASSERT_NE(label, nullptr) << run.Value(i);
    EXPECT_EQ(label->x, 606);  // x1 + w
    EXPECT_EQ(label->y, PlotYOf(run.Value(i), run.lo, run.hi) - 6);
    EXPECT_EQ(label->hAlign, 0);
  }
}

// An independent second axis labels the ticks with its own run; turned 45 degrees, its labels are thinned to every
// (k + 1)th, k the least with (nY - 1) x 3g/2 / (k + 1) below the plot's height: 16 x 18 / 4 < 80.
TEST_F(MercatorAxis, AnIndependentSecondAxisThinsItsTurnedLabels) {
  doc().YAxisType = 2;
  doc().NumCurves = doc().LastCurveShown = 2;
  doc().LabelDir[2] = 1;
  doc().Drawn.PlotRect[3] = 420;
  const LatitudeRun run{-80, 80, -80, 10, 17};
  AxisPlan plan = Plan(run.lo, run.hi, run.start, run.step, run.n, 1000, -50);
  std::vector<std::string> expected;
  for (int i = 1; i <= run.n; i += 4) expected.push_back(Text(1000 - 50 * (i - 1)));
  EXPECT_EQ(Texts(plan, 4), expected);
  for (int i = 1; i <= run.n; i += 4) {
    const TickLabel *label = Label(plan, 4, Text(1000 - 50 * (i - 1)).c_str());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, 600);                                                 // x1 + w - w
    EXPECT_EQ(label->y, PlotYOf(run.Value(i), run.lo, run.hi, 420) - 6 + 3);  // ly + g / 4
    EXPECT_EQ(label->dir, 1);
  }
}

// Turned labels keep within bands along the axis: below the plot's top where the X labels or a second X axis need the
// room, above its bottom on the left where the X labels do.
TEST_F(MercatorAxis, TurnedLabelsKeepClearOfTheXAxes) {
  struct Case {
    int dir, xDir, x2;
    bool leftBottom, leftTop, rightBottom, rightTop;  // whether the labels of -80 and 80 are planned
  };
  const Case cases[] = {
      {2, 0, 0, false, true, false, true}, {2, 0, 1, false, false, false, false}, {2, 1, 1, false, true, true, false},
      {1, 0, 1, false, true, true, false}, {1, 2, 1, true, true, true, true},     {0, 0, 1, true, true, true, true},
  };
  doc().YAxisType = 2;
  doc().NumCurves = doc().LastCurveShown = 2;
  for (const Case &c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.dir) + " X " + std::to_string(c.xDir) + " X2 " + std::to_string(c.x2));
    doc().LabelDir[2] = c.dir;
    doc().LabelDir[1] = c.xDir;
    doc().XAxisMode = c.x2;
    AxisPlan plan = Plan(-80, 80, -80, 10, 17, -80, 10);
    EXPECT_EQ(Label(plan, 2, "-80") != nullptr, c.leftBottom);
    EXPECT_EQ(Label(plan, 2, "80") != nullptr, c.leftTop);
    EXPECT_EQ(Label(plan, 4, "-80") != nullptr, c.rightBottom);
    EXPECT_EQ(Label(plan, 4, "80") != nullptr, c.rightTop);
    EXPECT_NE(Label(plan, 2, "70"), nullptr);
    EXPECT_NE(Label(plan, 4, "-70"), nullptr);
  }
}

// With its own round ticks, each label u of the second scale C + D x latitude stands half a line above the right
// tick at the latitude (u - C) / D.
TEST_F(MercatorAxis, OwnTicksOfASecondScaleStandAtTheirLatitudes) {
  const LatitudeRun &run = kEvery20;
  AxisPlan plan = PlanWithSecondScale(2, 32, 1.8);
  const Ints right = LinesFromTo(plan, 600, 589);
  ASSERT_GE(Texts(plan, 4).size(), 3u);
  for (const TickLabel &label : plan.labels) {
    if (label.slot != 4) continue;
    const int y = PlotYOf((std::atof(label.text) - 32) / 1.8, run.lo, run.hi);
    EXPECT_EQ(label.y, y - 6) << label.text;
    EXPECT_EQ(label.x, 606) << label.text;
    EXPECT_NE(std::find(right.begin(), right.end(), y), right.end()) << label.text;
  }
}

TEST_F(MercatorAxis, TicksSpreadTowardThePoles) {
  AxisPlan plan = Plan();
  std::vector<int> ys = YPositions(plan, AxisPen::kTick);
  ASSERT_EQ(ys.size(), 16u);  // the first tick lies on the frame
  EXPECT_EQ(ys.back(), 100);
  int nearEquator = ys[8] - ys[7], nearPole = ys[15] - ys[14];
  EXPECT_LT(std::abs(nearEquator), std::abs(nearPole));
  EXPECT_EQ(Label(plan, 2, "0")->y, 300 - 6);
  EXPECT_EQ(Label(plan, 2, "0")->x, 94);  // x0 - w
}

TEST_F(MercatorAxis, HemisphereLettersReplaceSigns) {
  doc().NumberFormatY = 16;
  doc().NSEW = 1;
  AxisPlan plan = Plan();
  int south = 0, north = 0;
  for (const TickLabel &label : plan.labels) {
    std::string text = label.text;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('-'), std::string::npos) << text;
    south += text.back() == 'S';
    north += text.back() == 'N';
  }
  EXPECT_EQ(south, 8);
  EXPECT_EQ(north, 9);  // the equator gains N
}

TEST_F(MercatorAxis, ShortTicksMoveLabelsAndZeroLineDropsItsTick) {
  doc().TickLength = 40;
  EXPECT_EQ(Label(Plan(), 2, "0")->x, 98);  // the gap 6 less 40 thousandths of an inch, 4 units
  doc().AxesAtZero = 1;
  std::vector<int> ys = YPositions(Plan(), AxisPen::kTick);
  EXPECT_EQ(std::count(ys.begin(), ys.end(), 300), 0);
}

TEST_F(MercatorAxis, CrowdedLeftLabelsAreLeftOut) {
  doc().Drawn.PlotRect[3] = 420;  // 80 units for 17 ticks
  AxisPlan plan = Plan();
  size_t left = Texts(plan, 2).size();
  EXPECT_LT(left, 17u);
  EXPECT_GT(left, 1u);
  int last = -10000;
  for (const TickLabel &label : plan.labels) {
    EXPECT_GT(std::abs(label.y - last), 12) << label.text;
    last = label.y;
  }
}

// The last tick of a crowded axis keeps its label, in place of the one below it where the two would be too near:
// latitudes -60 to 70 in steps of 5 over 160 units.
TEST_F(MercatorAxis, CrowdedLeftLabelsReachTheTopTick) {
  for (int top : {340, 360, 380, 400, 420}) {
    SetExtents(-180, 180, -60, 70);
    doc().Drawn.PlotRect[3] = top;
    const double start[2] = {-60, 0}, step[2] = {5, 0};
    const std::vector<std::string> texts =
        Texts(kv_PlanMercatorYAxis(Context(), axes_, start, step, 27, -180, 60, 7, Measure), 2);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "-60") << top;
    EXPECT_EQ(texts.back(), "70") << top;
  }
}

}  // namespace
