#include "plotaxes/mercator_axis.h"

#include <gtest/gtest.h>

#include <cstring>

#include "axis_test_fixture.h"

namespace {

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
};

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
  doc().PlotRect[3] = 420;  // 80 units for 17 ticks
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
    doc().PlotRect[3] = top;
    const double start[2] = {-60, 0}, step[2] = {5, 0};
    const std::vector<std::string> texts =
        Texts(kv_PlanMercatorYAxis(Context(), axes_, start, step, 27, -180, 60, 7, Measure), 2);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "-60") << top;
    EXPECT_EQ(texts.back(), "70") << top;
  }
}

}  // namespace
