#include "plotaxes/label_room.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "axis_test_fixture.h"

namespace {

// Resolutions of the outputs a fixed page goes to: a 300 % export, a printer, a metafile.
constexpr int kResolutions[] = {288, 600, 2540};
constexpr double kPlotInches = 2;

class LabelRoomTest : public AxisDrawTest {
 protected:
  // A drawing of a plot fixed at 2 in wide on a device of the resolution, its plot rectangle in that device's units.
  DrawContext &FixedPage(int resolution) {
    PlotDocument &d = doc();
    d.Drawn.PlotRect[0] = 0, d.Drawn.PlotRect[2] = std::round(kPlotInches * resolution);
    DrawContext &context = Context();
    context.device.metrics = {resolution * 10, 254.0, resolution, resolution};
    context.layout.fixed = true;
    context.layout.plotWidth = kPlotInches, context.layout.plotHeight = 1.5;
    return context;
  }
  // A label's width in inches as the device measures it: in its whole units.
  static int Units(double inches, int resolution) { return static_cast<int>(std::lround(inches * resolution)); }
};

// The N1.85 axis places a value at its 1.85th power's share of the plot, whatever the device's units (within a
// ten-millionth of an inch, far below any device's unit).
TEST_F(LabelRoomTest, PlacesFollowTheScaleOnEveryResolution) {
  doc().ScaleType = 15;
  SetExtents(0, 1000, 0, 10);
  for (const int resolution : kResolutions) {
    SCOPED_TRACE(resolution);
    const LabelRoom room(FixedPage(resolution), false);
    for (double v = 0; v <= 1000; v += 100) EXPECT_NEAR(room.Place(v), kPlotInches * std::pow(v / 1000, 1.85), 1e-7);
    EXPECT_TRUE(std::isnan(room.Place(-1)));
  }
}

// Two labels a character's width apart, or a fraction of a point nearer or farther, meet on every output alike;
// two points farther they stand apart on every output.
TEST_F(LabelRoomTest, LabelsThatJustTouchMeetAlikeOnEveryResolution) {
  const double first = 0.1, second = 0.2, gap = 0.06;  // widths and the gap asked for, in inches
  // The second label's centre, in inches from the first's (at 0), when their gap is exactly `gap`.
  const double touching = first / 2 + gap + second / 2;
  const double point = 1 / 72.0;
  struct Case {
    double shift;  // in inches, away from the first label
    bool meet;
  };
  for (const Case c : {Case{-0.4 * point, true}, Case{0, true}, Case{0.4 * point, true}, Case{2 * point, false}}) {
    SCOPED_TRACE(c.shift / point);
    for (const int resolution : kResolutions) {
      SCOPED_TRACE(resolution);
      const LabelRoom room(FixedPage(resolution), false);  // 0..10 over 2 in: a unit of value is 0.2 in
      const int gapUnits = Units(gap, resolution);
      const LabelReach a = room.Around(0, Units(first, resolution), gapUnits);
      const LabelReach b = room.Around((touching + c.shift) / 0.2, Units(second, resolution), gapUnits);
      EXPECT_EQ(kv_ReachesMeet(a, b), c.meet);
      KeptLabels kept;
      kept.Keep(a);
      EXPECT_EQ(kept.Clear(b), !c.meet);
    }
  }
}

// Ticks 0.2 in apart over the 2 in plot: labels as wide as that just touch and are thinned to every second on every
// output, labels three points narrower all stay; with nine steps the last tick's label takes the place of the one
// before it, which it would touch.
TEST_F(LabelRoomTest, ThinningByCountIsAlikeOnEveryResolution) {
  const double point = 1 / 72.0;
  const struct Case {
    int count;
    double label;  // inches
    int k;
    bool lastReplaces;
  } cases[] = {{11, 0.2, 1, false}, {11, 0.2 - 3 * point, 0, false}, {10, 2.0 / 9, 1, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " ticks, labels of " + std::to_string(c.label) + " in");
    for (const int resolution : kResolutions) {
      SCOPED_TRACE(resolution);
      const LabelRoom room(FixedPage(resolution), false);
      const LabelThinning thin = kv_LabelThinningAlong(c.count, room.Inches(Units(c.label, resolution)), kPlotInches);
      EXPECT_EQ(thin.k, c.k);
      EXPECT_EQ(thin.lastReplaces, c.lastReplaces);
    }
  }
}

}  // namespace
