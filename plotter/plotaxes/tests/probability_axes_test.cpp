/*
 * Plans probability axes without drawing them and checks the returned plan: label texts by slot,
 * label positions, and tick positions by pen. The fixture sets scale type 13 and extents of 0.1 to
 * 99.9 in both directions before each test; a test then changes document fields and plans again,
 * so a changed plan comes from those fields. Slot 1 holds the bottom X labels, slot 3 the top ones
 * and slot 2 those of Y. The X expectations rest on a frame from x 100 to 600.
 */
#include "plotaxes/probability_axes.h"

#include <gtest/gtest.h>

#include "axis_test_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class ProbabilityAxes : public AxisDrawTest {
 protected:
  void SetUp() override {
    AxisDrawTest::SetUp();
    doc().ScaleType = 13;
    SetExtents(0.1, 99.9, 0.1, 99.9);
  }
  // texts must hold at least n entries, because begin() + n is not checked; the first test asserts
  // the count before it calls this.
  static Strings Prefix(const Strings &texts, size_t n) { return Strings(texts.begin(), texts.begin() + n); }
  // Takes the labels as centred on x and compares each pair in the slot. The comparisons are
  // strict, so labels that merely touch fail: width 20 at x 100 and at x 120 gives a1 = 110 and b0
  // = 110.
  static void ExpectNoOverlap(const AxisPlan &plan, int slot) {
    std::vector<const TickLabel *> labels;
    for (const TickLabel &label : plan.labels)
      if (label.slot == slot) labels.push_back(&label);
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j) {
        int a0 = labels[i]->x - labels[i]->size.cx / 2, a1 = labels[i]->x + labels[i]->size.cx / 2;
        int b0 = labels[j]->x - labels[j]->size.cx / 2, b1 = labels[j]->x + labels[j]->size.cx / 2;
        EXPECT_TRUE(a1 < b0 || b1 < a0) << labels[i]->text << " " << labels[j]->text;
      }
  }
};

TEST_F(ProbabilityAxes, LabelsInOrderOfImportanceWhereTheyFit) {
  AxisPlan plan = kv_PlanProbabilityXAxis(Context(), axes_, Measure);
  Strings texts = Texts(plan, 1);
  ASSERT_GE(texts.size(), 6u);
  // Entries outside 0.1..99.9 are dropped; the first group fits whole.
  EXPECT_EQ(Prefix(texts, 6), (Strings{"0.1", "1", "10", "90", "99", "99.9"}));
  ExpectNoOverlap(plan, 1);
  EXPECT_EQ(Label(plan, 1, "0.1")->x, 100);
  EXPECT_EQ(Label(plan, 1, "99.9")->x, 600);
  // The scale is symmetric about 50, which therefore falls midway: (100 + 600) / 2 = 350.
  EXPECT_EQ(Label(plan, 1, "50")->x, 350);
  EXPECT_EQ(Label(plan, 1, "0.01"), nullptr);
  // On a narrow plot the later groups drop out first.
  doc().Drawn.PlotRect[2] = 200;
  Strings narrow = Texts(kv_PlanProbabilityXAxis(Context(), axes_, Measure), 1);
  EXPECT_LT(narrow.size(), texts.size());
  for (const char *late : {"30", "40", "60", "70", "80"})
    EXPECT_EQ(std::find(narrow.begin(), narrow.end(), late), narrow.end()) << late;
  EXPECT_EQ(narrow.front(), "0.1");
}

TEST_F(ProbabilityAxes, FractionsPlaceTheSameTicks) {
  doc().MinorGridLines[1] = 2;
  AxisPlan percent = kv_PlanProbabilityXAxis(Context(), axes_, Measure);
  doc().ProbabilityFlags = 4;
  // With flag 4 the values are shares of 1, so the extents are divided by 100 to cover the same
  // range.
  SetExtents(0.001, 0.999, 0.001, 0.999);
  AxisPlan fractions = kv_PlanProbabilityXAxis(Context(), axes_, Measure);
  EXPECT_EQ(XPositions(fractions, AxisPen::kTick), XPositions(percent, AxisPen::kTick));
  EXPECT_EQ(XPositions(fractions, AxisPen::kMinorTick), XPositions(percent, AxisPen::kMinorTick));
  EXPECT_EQ(Prefix(Texts(fractions, 1), 3), (Strings{"0.001", "0.01", "0.1"}));
}

TEST_F(ProbabilityAxes, InvertedScaleOnTopOnlyWithAGrid) {
  doc().ProbabilityFlags = 1;
  EXPECT_TRUE(Texts(kv_PlanProbabilityXAxis(Context(), axes_, Measure), 3).empty());
  doc().GridType = 1;
  AxisPlan plan = kv_PlanProbabilityXAxis(Context(), axes_, Measure);
  const TickLabel *top = Label(plan, 3, "99.9");
  ASSERT_NE(top, nullptr);
  // The top label is the complement, 100 - 0.1 = 99.9, at the same x.
  EXPECT_EQ(top->x, Label(plan, 1, "0.1")->x);
  EXPECT_EQ(top->y, 94);  // y1 - h/2
  EXPECT_EQ(Label(plan, 3, "90")->x, Label(plan, 1, "10")->x);
  // Grid lines at the ends lie on the frame.
  doc().NumberFormatX = 12;
  AxisPlan none = kv_PlanProbabilityXAxis(Context(), axes_, Measure);
  EXPECT_TRUE(none.labels.empty());
  EXPECT_FALSE(none.lines.empty());
}

TEST_F(ProbabilityAxes, EdgeTicksOnlyWithoutGridOrWithOutsideTicks) {
  doc().GridType = 2;
  AxisPlan box = kv_PlanProbabilityXAxis(Context(), axes_, Measure);
  std::vector<int> ticks = XPositions(box, AxisPen::kTick);
  // x 100 is the left frame line, which the box already draws.
  EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 100), 0);
  doc().TickOptions = 2;
  ticks = XPositions(kv_PlanProbabilityXAxis(Context(), axes_, Measure), AxisPen::kTick);
  EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 100), 2);  // bottom and top of the box
}

TEST_F(ProbabilityAxes, ReversedYAxisTriesTheComplementsFirst) {
  // Over 40 units the labels crowd: the reversed axis keeps 1 near its low end where the plain one keeps 0.1.
  doc().Drawn.PlotRect[3] = 460;
  Strings plain = Texts(kv_PlanProbabilityYAxis(Context(), axes_, 1, Measure), 2);
  Strings reversed = Texts(kv_PlanProbabilityYAxis(Context(), axes_, -1, Measure), 2);
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(reversed.empty());
  // front() is the first label of the plan, hence the checks for emptiness above; reversed, it is
  // 100 - 0.1.
  EXPECT_EQ(plain.front(), "0.1");
  EXPECT_EQ(reversed.front(), "99.9");
  EXPECT_NE(plain, reversed);
}

}  // namespace
