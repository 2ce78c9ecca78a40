#include "plotaxes/linear_axes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "axes/serial_dates.h"
#include "axis_test_fixture.h"
#include "drawing/document_fonts.h"
#include "pixel_canvas.h"
#include "plotaxes/axis_output.h"

namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

constexpr double kNoY[2] = {0, 0};
constexpr double kYStep[2] = {2.5, 0};

class LinearAxes : public AxisDrawTest {
 protected:
  AxisPlan PlanX(double start, double step, int n, const double (&yStart)[2] = kNoY, const double (&yStep)[2] = kYStep,
                 int m = 5) {
    return kv_PlanLinearXAxis(Context(), axes_, start, step, n, yStart, yStep, m, AxisDrawTest::Measure);
  }
  AxisPlan PlanY(double start, double step, int m, double xStart = 0, double xStep = 2, int n = 6) {
    const double starts[2] = {start, 0}, steps[2] = {step, 0};
    return kv_PlanLinearYAxis(Context(), axes_, starts, steps, m, xStart, xStep, n, AxisDrawTest::Measure);
  }
};

TEST_F(LinearAxes, XTicksAndLabelsOfAPlainAxis) {
  AxisPlan plan = PlanX(0, 2, 6);
  // The first tick sits on the frame and is left out unless ticks point outside.
  EXPECT_EQ(XPositions(plan, AxisPen::kTick), (Ints{200, 300, 400, 500, 600}));
  const AxisLine &tick = plan.lines.front();
  EXPECT_EQ(tick.y0, 500);
  EXPECT_EQ(tick.y1, 489);  // inside: y0 - w - L - 1
  EXPECT_EQ(tick.mask, 1);
  EXPECT_EQ(Texts(plan, 1), (Strings{"0", "2", "4", "6", "8", "10"}));
  const TickLabel *label = Label(plan, 1, "4");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 300);
  EXPECT_EQ(label->y, 506);  // y0 + h/2
  EXPECT_EQ(label->hAlign, 6);
  EXPECT_EQ(label->vAlign, 0);
  EXPECT_EQ(label->size.cx, 8);
}

TEST_F(LinearAxes, XLabelsThinToFit) {
  // 11 ticks over 500 units, widest label 60 and cw 8: 10 * 68 = 680 does not fit, 680 / 2 = 340 does.
  doc().Drawn.FontCharWidth[1] = 8;
  AxisPlan plan = kv_PlanLinearXAxis(Context(), axes_, 0, 1, 11, kNoY, kYStep, 5, [](const char *, int) {
    return SIZE{60, 12};
  });
  EXPECT_EQ(Texts(plan, 1), (Strings{"0", "2", "4", "6", "8", "10"}));
}

TEST_F(LinearAxes, OutsideTicksAndShortTickLengthMoveLabels) {
  doc().TickOptions = 2;
  AxisPlan plan = PlanX(0, 2, 6);
  EXPECT_EQ(XPositions(plan, AxisPen::kTick), (Ints{100, 200, 300, 400, 500, 600}));
  EXPECT_EQ(plan.lines.front().y0, 511);  // outside: y0 + w + L + 1
  EXPECT_EQ(plan.lines.front().y1, 500);
  EXPECT_EQ(Label(plan, 1, "0")->y, 513);  // y0 + h/2 + L - h/4
  // 50 thousandths of an inch at 4 pixels a millimetre: 50 * 4 / 39.37 = 5.08, rounded 5 units nearer the axis.
  doc().TickLength = 30;
  EXPECT_EQ(Label(PlanX(0, 2, 6), 1, "0")->y, 508);
}

TEST_F(LinearAxes, GridLinesSpanThePlot) {
  doc().GridType = 1;
  AxisPlan x = PlanX(0, 2, 6);
  // The tick at x1 is the frame's.
  EXPECT_EQ(XPositions(x, AxisPen::kGrid), (Ints{200, 300, 400, 500}));
  EXPECT_EQ(x.lines.front().y0, 100);
  EXPECT_EQ(x.lines.front().y1, 501);
  EXPECT_EQ(x.lines.front().mask, 3);
  AxisPlan y = PlanY(0, 2.5, 5);
  EXPECT_EQ(YPositions(y, AxisPen::kGrid), (Ints{400, 300, 200}));
  EXPECT_EQ(y.lines.front().x0, 100);
  EXPECT_EQ(y.lines.front().x1, 601);
  EXPECT_TRUE(YPositions(y, AxisPen::kTick).empty());
}

TEST_F(LinearAxes, YTicksAndLabels) {
  AxisPlan plan = PlanY(0, 2.5, 5);
  EXPECT_EQ(YPositions(plan, AxisPen::kTick), (Ints{400, 300, 200, 100}));
  EXPECT_EQ(plan.lines.front().x0, 100);
  EXPECT_EQ(plan.lines.front().x1, 111);  // inside: x0 + w + L + 1
  EXPECT_EQ(Texts(plan, 2), (Strings{"0", "2.5", "5", "7.5", "10"}));
  const TickLabel *label = Label(plan, 2, "5");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 94);   // x0 - cw
  EXPECT_EQ(label->y, 294);  // y - h/2
  EXPECT_EQ(label->hAlign, 2);
  EXPECT_TRUE(plan.blackPenAtEnd);
}

TEST_F(LinearAxes, YLabelsThinByLineHeight) {
  // 41 ticks 10 units apart: 40 * 12 = 480 is not below 400, 480 / 2 = 240 is.
  SetExtents(0, 10, 0, 40);
  AxisPlan plan = PlanY(0, 1, 41);
  Strings texts = Texts(plan, 2);
  ASSERT_EQ(texts.size(), 21u);
  EXPECT_EQ(texts[1], "2");
  EXPECT_EQ(texts[20], "40");
}

// Thinning keeps the last tick's label, in place of the one before it when the two would stand closer than a line:
// 42 ticks 400 / 41 units apart label every second from 0, and 41 in place of 40.
TEST_F(LinearAxes, ThinnedLabelsReachTheLastTick) {
  SetExtents(0, 10, 0, 41);
  Strings want;
  for (int v = 0; v <= 38; v += 2) want.push_back(std::to_string(v));
  want.push_back("41");
  EXPECT_EQ(Texts(PlanY(0, 1, 42), 2), want);
  // Along X, labels 16 wide and 4 apart over 500 units: 41 * 20 = 820 does not fit, 820 / 2 does.
  SetExtents(0, 41, 0, 10);
  doc().Drawn.FontCharWidth[1] = 4;
  AxisPlan x = kv_PlanLinearXAxis(Context(), axes_, 0, 1, 42, kNoY, kYStep, 5, [](const char *, int) {
    return SIZE{16, 12};
  });
  EXPECT_EQ(Texts(x, 1), want);
}

// N1.85 ticks crowd at the low end: a label is left out where it comes within a character's width of the one before,
// and the last tick's label takes the place of the one it would reach.
TEST_F(LinearAxes, UnevenTicksKeepALetterApartAndTheLastLabel) {
  doc().ScaleType = 15;
  SetExtents(0, 1000, 0, 10);
  doc().Drawn.FontCharWidth[1] = 8;
  const auto measure = [](const char *text, int) { return SIZE{static_cast<LONG>(10 * std::strlen(text)), 12}; };
  AxisPlan plan = kv_PlanLinearXAxis(Context(), axes_, 0, 100, 11, kNoY, kYStep, 5, measure);
  const Strings texts = Texts(plan, 1);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "0");
  EXPECT_EQ(texts.back(), "1000");
  for (size_t i = 1; i < plan.labels.size(); ++i) {
    const TickLabel &a = plan.labels[i - 1], &b = plan.labels[i];
    EXPECT_GE(b.x - b.size.cx / 2 - (a.x + a.size.cx / 2), 8) << a.text << " " << b.text;
  }
}

TEST_F(LinearAxes, AxesThroughZero) {
  doc().AxesAtZero = 1;
  SetExtents(-5, 5, -2, 8);
  const double yStart[2] = {-2, 0}, yStep[2] = {1, 0};
  AxisPlan x = PlanX(-5, 1, 11, yStart, yStep, 11);
  // The X axis runs at Y = 0: z = 500 + (100 - 500) * 2 / 10 = 420; every tick crosses it.
  Ints all{100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600};
  EXPECT_EQ(XPositions(x, AxisPen::kTick), all);
  EXPECT_EQ(x.lines.front().y0, 410);
  EXPECT_EQ(x.lines.front().y1, 431);
  EXPECT_EQ(Label(x, 1, "0"), nullptr);
  EXPECT_EQ(Label(x, 1, "-5")->y, 426);  // z + h/2: below the zero line
  EXPECT_EQ(Texts(x, 1).size(), 10u);

  AxisPlan y = PlanY(-2, 1, 11, -5, 1, 11);
  // The Y axis runs at X = 0 (z = 350); no tick and no label at 0, where the X axis line runs.
  EXPECT_EQ(YPositions(y, AxisPen::kTick), (Ints{500, 460, 380, 340, 300, 260, 220, 180, 140, 100}));
  EXPECT_EQ(y.lines.front().x0, 340);
  EXPECT_EQ(Label(y, 2, "0"), nullptr);
  EXPECT_EQ(Label(y, 2, "4")->x, 334);  // z - cw - L
}

TEST_F(LinearAxes, ReversedXAxisRunsFromTheHighEnd) {
  doc().InvertAxis = 1;
  doc().TickOptions = 2;
  AxisPlan plan = PlanX(10, -2, 6);
  EXPECT_EQ(XPositions(plan, AxisPen::kTick), (Ints{100, 200, 300, 400, 500, 600}));
  EXPECT_EQ(Texts(plan, 1), (Strings{"10", "8", "6", "4", "2", "0"}));
  EXPECT_EQ(Label(plan, 1, "10")->x, 100);
}

TEST_F(LinearAxes, DateAxesStepByCalendarOnXAndByDaysOnY) {
  int32_t jan1 = kv_DateToSerial(1, 1, 2024), apr15 = kv_DateToSerial(4, 15, 2024);
  SetExtents(jan1, apr15, jan1, apr15);
  doc().NumberFormatX = doc().NumberFormatY = 6;
  // A hand-set interval of 20 days ticks the X axis at the 1st of each month; the upper extent, 67 units after
  // 1 April, is wider than the widest label (7 characters, 56 units) and gets its tick and label.
  AxisPlan x = PlanX(jan1, 20, 6);
  EXPECT_EQ(Texts(x, 1), (Strings{"1/1/24", "2/1/24", "3/1/24", "4/1/24", "4/15/24"}));
  EXPECT_EQ(Label(x, 1, "4/1/24")->x, 533);  // 100 + 500 * 91 / 105
  // The same interval on the Y axis ticks every 20 days, each tick within the extents however few steps the count
  // made room for; the last place is the upper extent, clear of 10 April's label.
  AxisPlan y = PlanY(jan1, 20, 6);
  EXPECT_EQ(Texts(y, 2), (Strings{"1/1/24", "1/21/24", "2/10/24", "3/1/24", "3/21/24", "4/10/24", "4/15/24"}));
  // A reversed date axis is ticked by plain steps.
  AxisPlan reversed = PlanX(apr15, -21, 6);
  EXPECT_EQ(Texts(reversed, 1).front(), "4/15/24");
  EXPECT_EQ(Texts(reversed, 1)[1], "3/25/24");
}

// The ends of a calendar run are labelled only where their labels read as their values and stand clear of the
// next calendar tick's: an end within a day shows no label (its date would read up to a day off), nor does an end
// whose label would run into its neighbour's.
TEST_F(LinearAxes, CalendarRunsLabelTheirEndsWhereTheyReadAsTheirValues) {
  const int32_t jan1 = kv_DateToSerial(1, 1, 2024), jan25 = kv_DateToSerial(1, 25, 2024);
  const int32_t apr15 = kv_DateToSerial(4, 15, 2024);
  doc().NumberFormatX = doc().NumberFormatY = 6;
  SetExtents(jan1 + 0.3, apr15 + 0.6, jan1 + 0.3, apr15 + 0.6);
  EXPECT_EQ(Texts(PlanX(jan1 + 0.3, 20, 6), 1), (Strings{"2/1/24", "3/1/24", "4/1/24"}));
  EXPECT_EQ(Texts(PlanY(jan1 + 0.3, 20, 6), 2), (Strings{"1/21/24", "2/10/24", "3/1/24", "3/21/24", "4/10/24"}));
  // 25 January lies 7 days (43 units) before 1 February, closer than a label is wide (56 units).
  SetExtents(jan25, apr15, jan25, apr15);
  EXPECT_EQ(Texts(PlanX(jan25, 20, 5), 1), (Strings{"2/1/24", "3/1/24", "4/1/24", "4/15/24"}));
}

TEST_F(LinearAxes, MinorTicksInsideThePlot) {
  doc().MinorGridLines[1] = 4;
  doc().MinorGridLines[2] = 2;
  AxisPlan x = PlanX(0, 2, 6);
  Ints minor = XPositions(x, AxisPen::kMinorTick);
  ASSERT_EQ(minor.size(), 15u);
  EXPECT_EQ(minor[0], 125);
  EXPECT_EQ(minor[14], 575);
  AxisPlan y = PlanY(0, 2.5, 5);
  EXPECT_EQ(YPositions(y, AxisPen::kMinorTick), (Ints{450, 350, 250, 150}));
  // A null minor pen draws no minor ticks.
  AxisOutput noMinor = axes_;
  noMinor.minorTick = static_cast<HPEN>(GetStockObject(NULL_PEN));
  EXPECT_TRUE(XPositions(kv_PlanLinearXAxis(Context(), noMinor, 0, 2, 6, kNoY, kYStep, 5, Measure), AxisPen::kMinorTick)
                  .empty());
}

// Extents kept as they stand (a zoom about the pointer) tick at the multiples of the step inside them: each placed
// by its value and drawn, none taken for the frame's, minor ticks before the first and after the last too; the axes
// through zero lie where zero is in the extents, not in the run.
TEST_F(LinearAxes, KeptExtentsTickAtTheMultiplesInsideThem) {
  SetExtents(0.3, 10.3, 0.3, 10.3);  // X: 50 units a unit from 100; Y: 40 units a unit up from 500
  axes_.xInset = axes_.yInset = true;
  doc().MinorGridLines[1] = doc().MinorGridLines[2] = 2;
  AxisPlan x = PlanX(2, 2, 5);
  EXPECT_EQ(XPositions(x, AxisPen::kTick), (Ints{185, 285, 385, 485, 585}));
  EXPECT_EQ(Texts(x, 1), (Strings{"2", "4", "6", "8", "10"}));
  EXPECT_EQ(Label(x, 1, "2")->x, 185);
  EXPECT_EQ(XPositions(x, AxisPen::kMinorTick), (Ints{135, 235, 335, 435, 535}));
  AxisPlan y = PlanY(2, 2, 5);
  EXPECT_EQ(YPositions(y, AxisPen::kTick), (Ints{432, 352, 272, 192, 112}));
  EXPECT_EQ(Texts(y, 2), (Strings{"2", "4", "6", "8", "10"}));
  EXPECT_EQ(Label(y, 2, "2")->y, 426);  // y - h/2
  EXPECT_EQ(YPositions(y, AxisPen::kMinorTick), (Ints{472, 392, 312, 232, 152}));

  doc().AxesAtZero = 1;
  SetExtents(-4.7, 5.3, -4.7, 5.3);
  const double yStart[2] = {-4, 0}, yStep[2] = {2, 0};
  // Zero lies 4.7 of 10 units from the low ends: z = 500 - 400 * 0.47 = 312 across X, 100 + 500 * 0.47 = 335 across Y.
  EXPECT_EQ(Label(PlanX(-4, 2, 5, yStart, yStep, 5), 1, "-4")->y, 318);  // z + h/2
  EXPECT_EQ(Label(PlanY(-4, 2, 5, -4, 2, 5), 2, "4")->x, 319);           // z - cw - L
}

TEST_F(LinearAxes, BoxEdgesRepeatTheTicks) {
  doc().GridType = 2;
  AxisPlan x = PlanX(0, 2, 6);
  // Inner ticks only on the top edge, from y1 inward.
  Ints top;
  for (const AxisLine &line : x.lines)
    if (line.y0 == 100) top.push_back(line.x0);
  EXPECT_EQ(top, (Ints{200, 300, 400, 500}));
  AxisPlan y = PlanY(0, 2.5, 5);
  Ints right;
  for (const AxisLine &line : y.lines)
    if (line.x0 == 600) right.push_back(line.y0);
  EXPECT_EQ(right, (Ints{400, 300, 200}));
  // Two ticks on an ordinary axis repeat nothing.
  AxisPlan two = PlanX(0, 10, 2);
  for (const AxisLine &line : two.lines) EXPECT_NE(line.y0, 100);
}

TEST_F(LinearAxes, SecondXScaleLabelsThePrimaryTicks) {
  doc().GridType = 1;
  doc().XAxisMode = 1;
  doc().X2Offset = 32;
  doc().X2Factor = 1.8;
  AxisPlan plan = PlanX(0, 2, 6);
  EXPECT_EQ(Texts(plan, 3), (Strings{"32", "35.6", "39.2", "42.8", "46.4", "50"}));
  const TickLabel *label = Label(plan, 3, "50");
  EXPECT_EQ(label->x, 600);
  EXPECT_EQ(label->y, 94);  // y1 - h/2
  EXPECT_EQ(label->vAlign, 8);
  // With ticks of its own the top edge ticks at whole steps of the second scale within 32..50 (the tick
  // spacing of that range in 6 ticks is 3).
  doc().IndependentTicks = 1;
  AxisPlan own = PlanX(0, 2, 6);
  EXPECT_EQ(Texts(own, 3), (Strings{"33", "36", "39", "42", "45", "48"}));
  EXPECT_EQ(Label(own, 3, "50"), nullptr);
  // 33 lies at X = (33 - 32) / 1.8: 100 + 50 * 0.5556 = 128.
  EXPECT_EQ(Label(own, 3, "33")->x, 128);
}

TEST_F(LinearAxes, IndependentSecondYAxisLabelsTheRightEdge) {
  doc().YAxisType = 2;
  const double starts[2] = {0, 100}, steps[2] = {2.5, 50};
  AxisPlan one = kv_PlanLinearYAxis(Context(), axes_, starts, steps, 5, 0, 2, 6, Measure);
  EXPECT_TRUE(Texts(one, 4).empty());  // one curve shown
  doc().NumCurves = doc().LastCurveShown = 2;
  AxisPlan two = kv_PlanLinearYAxis(Context(), axes_, starts, steps, 5, 0, 2, 6, Measure);
  EXPECT_EQ(Texts(two, 4), (Strings{"100", "150", "200", "250", "300"}));
  EXPECT_EQ(Label(two, 4, "200")->x, 606);  // x1 + cw
}

TEST_F(LinearAxes, HorizontalBarsTurnTheAxes) {
  doc().ScaleType = 9;
  doc().BarChartOptions |= 0x1000;  // horizontal bars
  // X runs up the left edge from y0 to y1; its ticks reach right from x0.
  AxisPlan x = PlanX(0, 2, 6);
  EXPECT_EQ(YPositions(x, AxisPen::kTick), (Ints{420, 340, 260, 180, 100}));
  EXPECT_EQ(x.lines.front().x0, 100);
  EXPECT_EQ(x.lines.front().x1, 111);
  const TickLabel *label = Label(x, 1, "4");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 94);   // x0 - cw
  EXPECT_EQ(label->y, 346);  // the tick plus h/2
  EXPECT_EQ(label->hAlign, 2);
  EXPECT_EQ(label->vAlign, 8);
  // Y runs along the bottom edge from x0 to x1, labels centred below it.
  AxisPlan y = PlanY(0, 2.5, 5);
  EXPECT_EQ(XPositions(y, AxisPen::kTick), (Ints{225, 350, 475, 600}));
  const TickLabel *five = Label(y, 2, "5");
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->x, 350);
  EXPECT_EQ(five->y, 506);  // y0 + cw
  EXPECT_EQ(five->hAlign, 6);
}

TEST_F(LinearAxes, DrawnTicksAndLabelsReachThePixels) {
  PixelCanvas canvas(700, 600);
  RECT area{0, 0, 700, 600};
  kv_MakeFonts(Context(canvas.dc()), canvas.dc(), canvas.dc(), area);
  int h = doc().Drawn.FontLineHeight[1];
  kv_DrawLinearXAxis(Context(canvas.dc()), axes_, 0, 2, 6, kNoY, kYStep, 5);
  // The tick at 200 covers y 490..500 (the end point is not drawn); none at the frame's x0.
  EXPECT_EQ(canvas.red(200, 495), 0);
  EXPECT_EQ(canvas.red(200, 490), 0);
  EXPECT_EQ(canvas.red(200, 489), 255);
  EXPECT_EQ(canvas.red(100, 495), 255);
  EXPECT_EQ(canvas.red(150, 495), 255);
  // Six labels, each recorded with its rectangle centred under its tick from y0 + h/2 down.
  ASSERT_EQ(doc().Drawn.TickLabelRectCount[1], 6);
  for (int i = 1; i <= 6; ++i) {
    const RECT &r = doc().Drawn.TickLabelRects[1][i];
    int x = 100 + 100 * (i - 1);
    EXPECT_NEAR((r.left + r.right) / 2.0, x, 1.0) << i;
    EXPECT_EQ(r.top, 500 + h / 2) << i;
    EXPECT_GT(r.bottom, r.top);
    int ink = 0;
    for (int px = r.left; px < r.right; ++px)
      for (int py = r.top; py < r.bottom; ++py) ink += canvas.red(px, py) < 128;
    EXPECT_GT(ink, 0) << i;
  }
  // Nothing is drawn between the labels.
  for (int py = 500 + h / 2; py < 500 + 2 * h; ++py) EXPECT_EQ(canvas.red(150, py), 255);
  kv_DeleteDocumentFonts(Context(canvas.dc()), canvas.dc(), canvas.dc());
}

}  // namespace
