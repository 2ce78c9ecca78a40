#include "plotaxes/layout_texts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "axis_test_fixture.h"

namespace {

using Strings = std::vector<std::string>;

std::vector<std::string> measured;

// 8 units a character and 12 high, as the axis fixture's measure; records what it measured.
SIZE Recording(const char *text, int) {
  measured.push_back(text);
  return SIZE{static_cast<LONG>(8 * std::strlen(text)), 12};
}

class LayoutTexts : public AxisDrawTest {
 protected:
  void SetUp() override {
    AxisDrawTest::SetUp();
    measured.clear();
  }
  LayoutMargins Measure(double yFirst, double yLast, double yStep, int yCount, double xFirst, double xStep,
                        int xCount) {
    const double first[2] = {yFirst, 0}, last[2] = {yLast, 0}, step[2] = {yStep, 0};
    LayoutMargins m{-1, -1, -1, -1, -1, -1};
    kv_MeasureLayoutTextsBy(doc(), axes_.majorTickLength, Recording, first, last, yCount, step, xFirst, xCount, xStep,
                            m);
    return m;
  }
  LayoutMargins Linear() { return Measure(0, 10, 2, 6, 0, 2, 6); }
};

TEST_F(LayoutTexts, LinearPlotWithLevelLabels) {
  LayoutMargins m = Linear();
  EXPECT_EQ(m.left, 16);  // the widest Y label, "10"
  EXPECT_EQ(m.right, 0);
  EXPECT_EQ(m.leftOverhang, 4);   // half of "0"
  EXPECT_EQ(m.rightOverhang, 8);  // half of "10"
  EXPECT_EQ(m.bottom, 12);
  EXPECT_EQ(m.top, 0);
}

TEST_F(LayoutTexts, TurnedLabels) {
  doc().LabelDir[1] = 1;
  LayoutMargins m = Linear();
  EXPECT_EQ(m.leftOverhang, 13);  // trunc(0.7 * (8 + 12)) in single precision
  EXPECT_EQ(m.rightOverhang, 0);
  EXPECT_EQ(m.bottom, 20);  // nearest(0.7 * (16 + 12))
  doc().LabelDir[1] = 0;
  doc().LabelDir[2] = 2;
  EXPECT_EQ(Linear().left, 12);  // turned 90 degrees: the height
}

TEST_F(LayoutTexts, OutsideTicksWidenByGridType) {
  doc().TickOptions = 2;
  doc().GridType = 2;
  LayoutMargins box = Linear();
  EXPECT_EQ(box.bottom, 22);
  EXPECT_EQ(box.top, 10);
  doc().GridType = 1;
  LayoutMargins grid = Linear();
  EXPECT_EQ(grid.bottom, 12);
  EXPECT_EQ(grid.top, 0);
}

TEST_F(LayoutTexts, LogarithmicYMeasuresEveryDigit) {
  doc().ScaleType = 2;
  LayoutMargins m = Measure(0.002, 50, 1, 5, 0, 2, 6);
  // 0.002 to 0.009, nine digits in each of three decades, 10 to 50; then the last and first level X labels.
  ASSERT_EQ(measured.size(), 8u + 27 + 5 + 2);
  EXPECT_EQ(measured.front(), "0.002");
  EXPECT_EQ(measured[8], "0.01");
  EXPECT_EQ(measured[39], "50");
  EXPECT_EQ(m.left, 40);
  // A range without a leading digit ends the measuring.
  measured.clear();
  LayoutMargins bad = Measure(0, 50, 1, 5, 0, 2, 6);
  EXPECT_TRUE(measured.empty());
  EXPECT_EQ(bad.bottom, 0);
}

TEST_F(LayoutTexts, ProbabilityScales) {
  doc().ScaleType = 13;
  LayoutMargins m = Linear();
  EXPECT_EQ(measured, (Strings{"99.99999", "99.999"}));
  EXPECT_EQ(m.left, 64);
  EXPECT_EQ(m.right, 64);
  EXPECT_EQ(m.leftOverhang, 24);
  EXPECT_EQ(m.bottom, 12);
  EXPECT_EQ(m.top, 12);
}

TEST_F(LayoutTexts, XAxisWithoutNumbersCountsOnlyForACustomLabel) {
  doc().NumberFormatX = 12;
  LayoutMargins none = Linear();
  EXPECT_EQ(none.bottom, 0);
  EXPECT_EQ(none.leftOverhang, 0);
  EXPECT_EQ(none.left, 16);
  doc().NumAxisTextLabels = 1;
  std::strcpy(doc().AxisTextLabels[1].Text, "start");
  EXPECT_EQ(Linear().bottom, 12);
}

TEST_F(LayoutTexts, DependentSecondYAxisWithTicksOfItsOwn) {
  doc().YAxisType = 1;
  doc().YPoly1 = 32;
  doc().YPoly2 = 1.8;
  doc().GridType = 2;
  // 32..50 in six ticks has an interval of 3 from trunc(32 / 3) * 3 = 30: 30 to 45.
  LayoutMargins m = Linear();
  EXPECT_EQ(m.right, 16);
  EXPECT_NE(std::find(measured.begin(), measured.end(), "45"), measured.end());
}

}  // namespace
