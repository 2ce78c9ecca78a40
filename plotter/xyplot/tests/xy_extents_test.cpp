#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>

#include "axes/number_format.h"
#include "document_fixture.h"
#include "documents/document_table.h"

#include "xyplot/xy_extents.h"
#include "documents/scale_type_names.h"

namespace {

TEST(XYExtents, LogEndsRoundToOneTwoFive) {
  struct {
    double lo, hi, wantLo, wantHi;
  } cases[] = {
      {150, 4000, 100, 5000},      {400, 700, 200, 1000},
      {700, 800, 500, 1000},       {0.05, 0.05, 0.05, 0.05},  // already on 1, 2, 5
      {1000.5, 9999, 1000, 10000},                            // within the 1.001 tolerance
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    EXPECT_DOUBLE_EQ(kv_RoundLogEnd(c.lo, false, false), c.wantLo);
    EXPECT_DOUBLE_EQ(kv_RoundLogEnd(c.hi, true, false), c.wantHi);
  }
  EXPECT_DOUBLE_EQ(kv_RoundLogEnd(400, false, true), 100);
  EXPECT_DOUBLE_EQ(kv_RoundLogEnd(400, true, true), 1000);
}

TEST(XYExtents, LinearExtentsSnapOutwardInTheirDirection) {
  struct {
    double lo, hi, step, wantLo, wantHi;
  } cases[] = {
      {0.3, 9.2, 1, 0, 10},
      {9.2, 0.3, 1, 10, 0},
      {-2.5, 2.5, 2, -4, 4},
      {0, 10, 2, 0, 10},
      // Far from zero in steps: 2^31 steps and more snap as near ones do.
      {2460000.0003, 2460000.0098, 0.001, 2460000.000, 2460000.010},
      {1e10 + 0.5, 1e10 + 9.5, 1, 1e10, 1e10 + 10},
      {-3e15 - 0.5, -3e15 + 5, 1, -3e15 - 1, -3e15 + 5},
  };
  for (const auto &c : cases) {
    double lo = c.lo, hi = c.hi;
    kv_SnapOutward(lo, hi, c.step);
    EXPECT_DOUBLE_EQ(lo, c.wantLo) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(hi, c.wantHi) << c.lo << ".." << c.hi;
  }
}

}  // namespace

namespace {

class XYExtentsDocTest : public DocumentTest {
 protected:
  PlotDocument &doc() { return *g_DocTable[1]; }
  // Extents and ticks of document 1 on the scale with X and Y extents as given.
  XYTicks Fix(int scale, double xlo, double xhi, double ylo, double yhi, RECT output = RECT{0, 0, 640, 480}) {
    PlotDocument &d = doc();
    d.ScaleType = static_cast<uint8_t>(scale);
    d.Settled.ExtentXLow = xlo, d.Settled.ExtentXHigh = xhi, d.Settled.ExtentYLow[1] = ylo,
    d.Settled.ExtentYHigh[1] = yhi;
    XYTicks t{};
    DrawResult result(d);
    EXPECT_EQ(kv_FixXYExtents(d, result, output, t), 1);
    return t;
  }
  void SetUp() override {
    DocumentTest::SetUp();
    PlotDocument &d = doc();
    d.NumberFormatX = d.NumberFormatY = kFormatDefault;
    d.TickMethod = 0, d.ManualScaleFlags = 0, d.Zoomed = 0, d.YAxisType = 0;
    d.NumCurves = d.FirstCurveShown = d.LastCurveShown = 1;
  }
};

TEST_F(XYExtentsDocTest, ScaleTypesFixTheirOwnExtentsAndSteps) {
  PlotDocument &d = doc();
  XYTicks t = Fix(3, 150, 4000, 0, 10);
  EXPECT_DOUBLE_EQ(t.xMin, 100);
  EXPECT_DOUBLE_EQ(t.xMax, 5000);
  EXPECT_EQ(t.xTicks, 3);

  t = Fix(7, 0.01, 10, 0, 10);  // grain size: larger value first
  EXPECT_DOUBLE_EQ(t.xMin, 10);
  EXPECT_DOUBLE_EQ(t.xMax, 0.01);
  d.GrainSizeOpts = static_cast<int32_t>(0x80000000u);
  t = Fix(7, 0.01, 10, 0, 10);
  EXPECT_DOUBLE_EQ(t.xMin, 0.01);
  d.GrainSizeOpts = 0;

  t = Fix(8, 0, 6.28, 0, 10);
  EXPECT_EQ(t.xTicks, 8);
  EXPECT_NEAR(t.xStep, M_PI / 4, 1e-12);
  d.TickMethod = 1, d.Settled.NumTicks[1] = 12;
  t = Fix(8, 0, 6.28, 0, 10);
  EXPECT_NEAR(t.xStep, M_PI / 6, 1e-12);
  EXPECT_NEAR(d.Settled.TickInterval[1], M_PI / 6, 1e-12);

  d.Settled.NumTicks[1] = 4, d.Settled.NumTicks[2] = 0;
  t = Fix(14, 3, 70, 1, 2);
  EXPECT_DOUBLE_EQ(t.xMin, 0);
  EXPECT_DOUBLE_EQ(t.xMax, 100);
  EXPECT_DOUBLE_EQ(t.xStep, 25);
  EXPECT_EQ(t.yTicks, 5);  // no count given for Y: five divisions of 20
  EXPECT_DOUBLE_EQ(d.Settled.TickInterval[2], 20);
  d.TickMethod = 0;

  t = Fix(16, 0, 100, -90, 90);
  EXPECT_DOUBLE_EQ(t.yMin, -85);
  EXPECT_DOUBLE_EQ(t.yMax, 85);
}

TEST_F(XYExtentsDocTest, TickIntervalsSnapToCalendarAndClockSteps) {
  PlotDocument &d = doc();
  d.NumberFormatX = d.NumberFormatY = kFormatDate;
  d.TickMethod = 2, d.Settled.TickInterval[1] = d.Settled.TickInterval[2] = 100;
  XYTicks t = Fix(1, 45000, 45400, 45000, 45400);
  EXPECT_DOUBLE_EQ(t.xStep, 90);
  EXPECT_DOUBLE_EQ(t.yStep, 60);

  d.NumberFormatX = kFormatElapsed, d.NumberFormatY = kFormatDefault, d.TickMethod = 0;
  t = Fix(1, 0, 5, 0, 1);
  EXPECT_DOUBLE_EQ(t.xStep, 0.5);
  t = Fix(1, 0, 30, 0, 1);
  EXPECT_DOUBLE_EQ(t.xStep, 2);
}

// Narrow ranges far from zero keep their data inside their extents, at steps their ticks read apart by: at least a
// unit of the 14th digit of the values.
TEST_F(XYExtentsDocTest, NarrowRangesFarFromZeroHoldTheirData) {
  struct {
    double lo, hi;
  } cases[] = {{2460000.00, 2460000.01},
               {1e10, 1e10 + 10},
               {1, 1 + 1e-15},
               {1, 1 + 1e-13},
               {1, 1 + 1e-10},
               {0.3, 0.1 + 0.2},
               {-1e300, -1e300 * (1 - 1e-15)}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.lo << ".." << c.hi);
    for (bool onY : {false, true}) {
      XYTicks t = onY ? Fix(1, 0, 10, c.lo, c.hi) : Fix(1, c.lo, c.hi, 0, 10);
      const double lo = onY ? t.yMin : t.xMin, hi = onY ? t.yMax : t.xMax, step = onY ? t.yStep : t.xStep;
      EXPECT_LE(lo, c.lo);
      EXPECT_GE(hi, c.hi);
      EXPECT_GE(step, std::max(std::fabs(c.lo), std::fabs(c.hi)) * 1e-14);
      EXPECT_LE(hi - lo, std::max(c.hi - c.lo, std::fabs(c.lo) * 1e-13) * 4);
      const int ticks = onY ? t.yTicks : t.xTicks;
      EXPECT_GE(ticks, 2);
      EXPECT_LE(lo + (ticks - 1) * step, hi + step * 1e-6);
    }
  }
}

// Extents left as set tick at the multiples of their step inside them: no tick past an end, however the span
// divides into steps. 45000.2 .. 45003.7 in dates and times takes one-day steps: ticks at 45001, 45002 and 45003.
TEST_F(XYExtentsDocTest, SetDateExtentsTickInsideThem) {
  PlotDocument &d = doc();
  d.ManualScaleFlags = 255;
  for (int format : {kFormatDate, kFormatDateTime})
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "format " << format << (reversed ? ", reversed" : ""));
      d.NumberFormatX = format;
      XYTicks t = reversed ? Fix(1, 45003.7, 45000.2, 0, 10) : Fix(1, 45000.2, 45003.7, 0, 10);
      EXPECT_DOUBLE_EQ(t.xMin, reversed ? 45003.7 : 45000.2);
      EXPECT_DOUBLE_EQ(t.xMax, reversed ? 45000.2 : 45003.7);
      EXPECT_DOUBLE_EQ(std::fabs(t.xStep), 1);
      EXPECT_TRUE(t.xRun.inset);
      EXPECT_EQ(t.xRun.count, 3);
      EXPECT_DOUBLE_EQ(t.xRun.from, reversed ? 45003 : 45001);
    }
}

// The automatic Y count of linear and bar-chart scales is 9 X steps x height / width (whole) + 1: a plot that fills
// its output takes the output's shape, so a window of 640 x 480, a page of 4961 x 7016 and a square metafile ask for
// 7, 13 and 10 steps over Y 0..9 (nice steps 1.5, 0.8 and 1); a plot of fixed size, 2 x 1.5 inches, takes its own
// shape on all three: 7 steps, 1.5 each. Bars over X 0..10 (10 steps) ask for 8, again of 1.5: 0..10.5.
TEST_F(XYExtentsDocTest, AutomaticYStepsFollowThePlotsOwnShape) {
  PlotDocument &d = doc();
  d.PlotWidth = 2, d.PlotHeight = 1.5;
  const RECT window{0, 0, 640, 480}, page{0, 0, 4961, 7016}, metafile{0, 0, 20319, 20319};
  const struct {
    int scale, fixed;
    RECT output;
    double yMax, yStep;
  } cases[] = {{1, 0, window, 9, 1.5},    {1, 0, page, 9.6, 0.8},  {1, 0, metafile, 9, 1},
               {1, 1, window, 9, 1.5},    {1, 1, page, 9, 1.5},    {1, 1, metafile, 9, 1.5},
               {9, 1, window, 10.5, 1.5}, {9, 1, page, 10.5, 1.5}, {9, 1, metafile, 10.5, 1.5}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " fixed " << c.fixed << " output " << c.output.right
                                    << " x " << c.output.bottom);
    d.UserSize = c.fixed;
    const XYTicks t = c.scale == kBarChartScale ? Fix(9, 0, 10, 0, 10, c.output) : Fix(1, 0, 9, 0, 9, c.output);
    EXPECT_DOUBLE_EQ(t.yMin, 0);
    EXPECT_NEAR(t.yMax, c.yMax, 1e-9);
    EXPECT_NEAR(t.yStep, c.yStep, 1e-9);
  }
}

// Intervals that cannot work are drawn as automatic ticks; the document keeps the user's tick method.
TEST_F(XYExtentsDocTest, IntervalsThatCannotWorkAreDrawnAsAutomaticTicks) {
  PlotDocument &d = doc();
  for (double interval : {0.0, -1.0, 0.001}) {  // none, negative, 3000 ticks
    SCOPED_TRACE(interval);
    d.TickMethod = 2, d.Settled.TickInterval[1] = interval, d.Settled.TickInterval[2] = 1;
    const XYTicks t = Fix(1, 0, 3, 0, 10);
    EXPECT_EQ(d.TickMethod, 2);
    EXPECT_GT(t.xStep, 0);
    EXPECT_LE(t.xTicks, 2000);
  }
}

// Where the drawing falls back from the user's tick setting (automatic ticks for an interval or a count that
// cannot work, a date interval snapped to a calendar step), it draws its own ticks and the record keeps the user's
// method, intervals and counts, so that the next drawing and the dialogs start from them again.
TEST_F(XYExtentsDocTest, FallBacksLeaveTheUsersTickSettings) {
  PlotDocument &d = doc();
  const struct {
    const char *what;
    int format, method;
    double interval;  // X interval with method 2 (Y 1, or 100 on dates)
    int32_t count;    // X count with method 1 (Y 5)
    double lo, hi;    // X extent
    double step;      // the drawn X step; 0: that of automatic ticks
  } cases[] = {
      {"3000 ticks", kFormatDefault, 2, 0.001, 6, 0, 3, 0},
      {"no interval", kFormatDefault, 2, 0, 6, 0, 3, 0},
      {"2001 intervals", kFormatDefault, 1, 1, 2001, 0, 3, 0},
      {"date interval of 100 days", kFormatDate, 2, 100, 6, 45000, 45400, 90},
      {"date interval of 45 days", kFormatDate, 2, 45, 6, 45000, 45400, 30},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    d.NumberFormatX = d.NumberFormatY = c.format;
    const double yHi = c.format == kFormatDate ? 45400 : 10, yLo = c.format == kFormatDate ? 45000 : 0;
    const double yInterval = c.format == kFormatDate ? 100 : 1;
    d.TickMethod = 0;
    const XYTicks automatic = Fix(1, c.lo, c.hi, yLo, yHi);
    for (int drawing = 1; drawing <= 2; ++drawing) {
      SCOPED_TRACE(testing::Message() << "drawing " << drawing);
      if (drawing == 1) {
        d.TickMethod = c.method;
        d.Settled.TickInterval[1] = c.interval, d.Settled.TickInterval[2] = yInterval;
        d.Settled.NumTicks[1] = c.count, d.Settled.NumTicks[2] = 5;
      }
      const XYTicks t = Fix(1, c.lo, c.hi, yLo, yHi);
      EXPECT_EQ(d.TickMethod, c.method);
      if (c.method == 2) {
        EXPECT_EQ(d.Settled.TickInterval[1], c.interval);
        EXPECT_EQ(d.Settled.TickInterval[2], yInterval);
      } else {
        EXPECT_EQ(d.Settled.NumTicks[1], c.count);
        EXPECT_EQ(d.Settled.NumTicks[2], 5);
      }
      EXPECT_DOUBLE_EQ(t.xStep, c.step != 0 ? c.step : automatic.xStep);
      if (c.step == 0) {
        EXPECT_DOUBLE_EQ(t.xMin, automatic.xMin);
        EXPECT_DOUBLE_EQ(t.xMax, automatic.xMax);
        EXPECT_EQ(t.xTicks, automatic.xTicks);
      }
    }
  }
  d.TickMethod = 0;
}

// Stored counts of more ticks than an axis can tell apart (from a settings or document file) are drawn as automatic
// ticks, and the document keeps the user's tick method; 2000 intervals are drawn as asked.
TEST_F(XYExtentsDocTest, CountsThatCannotWorkAreDrawnAsAutomaticTicks) {
  PlotDocument &d = doc();
  for (int32_t count : {2001, 10000000}) {
    SCOPED_TRACE(count);
    d.TickMethod = 1, d.Settled.NumTicks[1] = count, d.Settled.NumTicks[2] = 5;
    const XYTicks t = Fix(1, 0, 3, 0, 10);
    EXPECT_EQ(d.TickMethod, 1);
    EXPECT_LE(t.xTicks, 2000);
  }
  d.TickMethod = 1, d.Settled.NumTicks[1] = 2000, d.Settled.NumTicks[2] = 5;
  const XYTicks t = Fix(1, 0, 3, 0, 10);
  EXPECT_EQ(d.TickMethod, 1);
  EXPECT_DOUBLE_EQ(t.xStep * 2000, t.xMax - t.xMin);
}

// A redraw asked to keep the extents (a zoom about the pointer) shows them as they stand, once: their step is the
// one the same extents get when they are snapped (as a drag zoom's are), and their ticks are that step's multiples
// inside them. The next layout snaps outward again. Given intervals are kept as given.
TEST_F(XYExtentsDocTest, KeptExtentsAreShownAsTheyStandOnce) {
  PlotDocument &d = doc();
  d.Zoomed = 1;
  const XYTicks snapped = Fix(1, 1.95, 3.6, 2.25, 5.45);
  ASSERT_LT(snapped.xMin, 1.95);
  d.Settled.KeepTickStep = 1;
  XYTicks t = Fix(1, 1.95, 3.6, 2.25, 5.45);
  EXPECT_EQ(d.Settled.KeepTickStep, 0);
  EXPECT_DOUBLE_EQ(t.xMin, 1.95);
  EXPECT_DOUBLE_EQ(t.xMax, 3.6);
  EXPECT_DOUBLE_EQ(t.yMin, 2.25);
  EXPECT_DOUBLE_EQ(t.yMax, 5.45);
  EXPECT_DOUBLE_EQ(t.xStep, snapped.xStep);
  EXPECT_DOUBLE_EQ(t.yStep, snapped.yStep);
  const struct {
    const char *axis;
    TickRun run;
    double lo, hi, step;
  } runs[] = {{"X", t.xRun, 1.95, 3.6, t.xStep}, {"Y", t.yRun, 2.25, 5.45, t.yStep}};
  for (const auto &r : runs) {
    SCOPED_TRACE(r.axis);
    EXPECT_TRUE(r.run.inset);
    const double last = r.run.from + (r.run.count - 1) * r.step;
    EXPECT_NEAR(r.run.from / r.step, std::round(r.run.from / r.step), 1e-9);  // a multiple of the step
    EXPECT_GE(r.run.from, r.lo);
    EXPECT_LT(r.run.from - r.step, r.lo);
    EXPECT_LE(last, r.hi);
    EXPECT_GT(last + r.step, r.hi);
  }
  t = Fix(1, 1.95, 3.6, 2.25, 5.45);
  EXPECT_LT(t.xMin, 1.95);
  EXPECT_GT(t.yMax, 5.45);
  EXPECT_FALSE(t.xRun.inset);
  EXPECT_DOUBLE_EQ(t.xRun.from, t.xMin);
  EXPECT_EQ(t.xRun.count, t.xTicks);

  d.TickMethod = 2, d.Settled.TickInterval[1] = 0.15, d.Settled.TickInterval[2] = 0.4;
  d.Settled.KeepTickStep = 1;
  t = Fix(1, 1.95, 3.6, 2.25, 5.45);
  EXPECT_DOUBLE_EQ(t.xStep, 0.15);
  EXPECT_DOUBLE_EQ(t.yStep, 0.4);
  EXPECT_FALSE(t.xRun.inset);  // 1.95 and 3.6 are multiples of 0.15: the run is the plain one
  EXPECT_DOUBLE_EQ(t.xRun.from, 1.95);
  EXPECT_EQ(t.xRun.count, 12);
  EXPECT_TRUE(t.yRun.inset);
  EXPECT_DOUBLE_EQ(t.yRun.from, 2.4);
  EXPECT_EQ(t.yRun.count, 8);  // 2.4 to 5.2
  d.TickMethod = 0;
}

TEST_F(XYExtentsDocTest, AnIndependentSecondAxisSharesTheZeroLine) {
  PlotDocument &d = doc();
  d.YAxisType = 2;
  d.NumCurves = 2, d.LastCurveShown = 2;
  d.AxisNum[1] = 1, d.AxisNum[2] = 2;
  d.Settled.ExtentYLow[2] = 0, d.Settled.ExtentYHigh[2] = 400;
  const XYTicks t = Fix(1, 0, 10, -10, 30);
  ASSERT_EQ(t.lastAxis, 2);
  ASSERT_GT(t.y2Step, 0);
  EXPECT_LT(t.yMin, 0);
  EXPECT_NEAR(t.y2Min / t.y2Step, std::round(t.y2Min / t.y2Step), 1e-9);
  EXPECT_NEAR(-t.yMin / (t.yMax - t.yMin), -t.y2Min / (t.y2Max - t.y2Min), 1e-9);
  EXPECT_GE(t.y2Max, 400 - 1e-9);
  EXPECT_DOUBLE_EQ(d.Settled.ExtentYLow[2], t.y2Min);
}

}  // namespace
