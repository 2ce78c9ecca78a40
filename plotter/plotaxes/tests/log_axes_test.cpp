#include "plotaxes/log_axes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "axes/number_format.h"
#include "axis_test_fixture.h"
#include "pixel_canvas.h"

namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

class LogAxes : public AxisDrawTest {
 protected:
  AxisPlan PlanX(double a, double b, double step = 1) {
    bool ok = false;
    AxisPlan plan = kv_PlanLogXAxis(Context(), axes_, a, b, step, Measure, ok);
    EXPECT_TRUE(ok);
    return plan;
  }
  AxisPlan PlanY(double a, double b, double a2 = 1, double b2 = 10) {
    bool ok = false;
    const double as[2] = {a, a2}, bs[2] = {b, b2}, steps[2] = {1, 1};
    AxisPlan plan = kv_PlanLogYAxis(Context(), axes_, as, bs, steps, Measure, ok);
    EXPECT_TRUE(ok);
    return plan;
  }
  // Where v lies on the X axis from a at x0 = 100 to b at x1 = 600.
  static int X(double v, double a, double b) {
    return static_cast<int>(std::lround(100 + 500 * (std::log10(v) - std::log10(a)) / (std::log10(b) - std::log10(a))));
  }
};

TEST_F(LogAxes, DigitsOfEachDecadeWithLabelsAtPowersOfTen) {
  AxisPlan plan = PlanX(3.5, 350);
  Ints expected;
  for (double v :
       {3.5, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0, 100.0, 200.0, 300.0})
    expected.push_back(X(v, 3.5, 350));
  EXPECT_EQ(XPositions(plan, AxisPen::kTick), expected);
  // The powers of ten reach L into the plot, the other digits l.
  for (const AxisLine &line : plan.lines) {
    bool power = line.x0 == X(10, 3.5, 350) || line.x0 == X(100, 3.5, 350);
    EXPECT_EQ(line.y0 - line.y1, power ? 11 : 6) << line.x0;
  }
  EXPECT_EQ(Texts(plan, 1), (Strings{"3.5", "10", "100", "350"}));
  EXPECT_EQ(Label(plan, 1, "350")->x, 600);  // the end label, without a tick of its own
  EXPECT_EQ(Label(plan, 1, "10")->y, 506);
}

TEST_F(LogAxes, WholeDecadesEndOnTheEndValue) {
  doc().GridType = 1;
  AxisPlan plan = PlanX(1, 1000);
  // Grid lines at every digit but the two ends, which the frame draws.
  Ints grid = XPositions(plan, AxisPen::kGrid);
  EXPECT_EQ(grid.size(), 26u);
  EXPECT_EQ(grid.front(), X(2, 1, 1000));
  EXPECT_EQ(grid.back(), X(900, 1, 1000));
  EXPECT_EQ(Texts(plan, 1), (Strings{"1", "10", "100", "1000"}));
}

TEST_F(LogAxes, RoundedEndDigitLabelsTheLastTickAndTheEndWhereTheyKeepClear) {
  // 300 stands 7 units before the end value 320: the end's label takes the place of the one it would run into.
  EXPECT_EQ(Texts(PlanX(3.2, 320), 1), (Strings{"3.2", "10", "100", "320"}));
  EXPECT_EQ(Texts(PlanY(3.2, 320), 2), (Strings{"3.2", "10", "100", "320"}));
  // On an axis ten times as long the two stand 70 units apart and both keep their labels.
  doc().Drawn.PlotRect[2] = 5100;
  EXPECT_EQ(Texts(PlanX(3.2, 320), 1), (Strings{"3.2", "10", "100", "300", "320"}));
}

TEST_F(LogAxes, FivesAreLabelledWhileTheyKeepClearOfTheirNeighbours) {
  doc().LogTicks = 1;
  EXPECT_EQ(Texts(PlanX(1, 100), 1), (Strings{"1", "5", "10", "50", "100"}));
  // Over 30 units the five would come within 2 units of the label of 1, and the label of 10 (at 115) within a
  // point (1.4 units at 4 units a millimetre) of the room the label of 1 takes: both are left out, and the end, 100,
  // is labelled.
  doc().Drawn.PlotRect[2] = 130;
  EXPECT_EQ(Texts(PlanX(1, 100), 1), (Strings{"1", "100"}));
}

TEST_F(LogAxes, PowersOfTenWithoutAUnitMantissaUnlessMoreTicksAreLabelled) {
  doc().NumberFormatX = 11;
  char plain[33], unit[33];
  plain[kv_FormatNumberFor(&doc(), plain, 32, 100, 0, 31, 0, -1)] = '\0';
  unit[kv_FormatNumberFor(&doc(), unit, 32, 100, 0, 11, 0, -1)] = '\0';
  ASSERT_STRNE(plain, unit);
  EXPECT_NE(Label(PlanX(1, 1000), 1, plain), nullptr);
  doc().LogTicks = 1;
  EXPECT_NE(Label(PlanX(1, 1000), 1, unit), nullptr);
}

TEST_F(LogAxes, ReversedAxisMirrorsPositionsAndTestsLabelsFromTheRight) {
  doc().LogTicks = 2;
  AxisPlan plan = PlanX(1000, 1, -1);
  EXPECT_EQ(Label(plan, 1, "1")->x, 600);
  EXPECT_EQ(Label(plan, 1, "1000")->x, 100);
  Ints ticks = XPositions(plan, AxisPen::kTick);
  EXPECT_EQ(ticks.front(), 600);
  EXPECT_EQ(ticks.back(), 100);
  // The same labels as on the forward axis, mirrored.
  AxisPlan forward = PlanX(1, 1000);
  EXPECT_EQ(Texts(plan, 1).size(), Texts(forward, 1).size());
  for (const TickLabel &label : forward.labels) {
    const TickLabel *mirrored = Label(plan, 1, label.text);
    ASSERT_NE(mirrored, nullptr) << label.text;
    EXPECT_NEAR(mirrored->x, 700 - label.x, 1) << label.text;
  }
  // Narrowed, labels are dropped from the right as they are from the left: 2 is tested against 1 at x1.
  doc().Drawn.PlotRect[2] = 160;
  AxisPlan narrow = PlanX(1000, 1, -1);
  EXPECT_EQ(Label(narrow, 1, "2"), nullptr);
  EXPECT_NE(Label(narrow, 1, "1"), nullptr);
}

TEST_F(LogAxes, TenthSubdivisions) {
  doc().MinorGridLines[1] = 5;
  AxisPlan plan = PlanX(1, 10);
  // Nine subdivisions on each of the digits 1 to 4, four on 5 to 9; every digit tick has major ends.
  EXPECT_EQ(XPositions(plan, AxisPen::kMinorTick).size(), 4u * 9 + 5 * 4);
  for (const AxisLine &line : plan.lines) {
    if (line.pen == AxisPen::kTick) { EXPECT_EQ(line.y0 - line.y1, 11); }
  }
}

TEST_F(LogAxes, YAxisAndIndependentSecondAxisDigits) {
  doc().GridType = 2;
  doc().YAxisType = 2;
  AxisPlan plan = PlanY(1, 1000, 5, 5000);
  EXPECT_EQ(Texts(plan, 2), (Strings{"1", "10", "100", "1000"}));
  const TickLabel *label = Label(plan, 2, "10");
  EXPECT_EQ(label->x, 94);                 // x0 - cw
  EXPECT_EQ(label->y, 500 - 400 / 3 - 6);  // y - h/2
  // The right side labels the primary ticks with axis 2's digits from its rounded start 5.
  EXPECT_EQ(Texts(plan, 4), (Strings{"5", "50", "500", "5000"}));
  EXPECT_EQ(Label(plan, 4, "50")->x, 606);
}

TEST_F(LogAxes, ExtentsWithoutADigitDrawNothing) {
  bool ok = true;
  AxisPlan plan = kv_PlanLogXAxis(Context(), axes_, 0, 100, 1, Measure, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(plan.lines.empty());
  PixelCanvas canvas(700, 600);
  kv_DrawLogXAxis(Context(canvas.dc()), axes_, -1, 100, 1);
  EXPECT_EQ(canvas.inked(), 0);
}

}  // namespace
