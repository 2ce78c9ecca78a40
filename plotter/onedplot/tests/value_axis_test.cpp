/*
 * Checks the rounding of the value axis and the mapping of values to device coordinates, with
 * tables of cases run on document 1. The first two tests go through Axis(), which refills the
 * document for each case, and then judge the returned axis; the first also reads back what was
 * stored in the document. The mapping test sets the plot rectangle and extents itself, because
 * kv_StatValueToDevice reads them straight from the document.
 */
#include "onedplot/value_axis.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include "document_fixture.h"
#include "documents/document_table.h"

namespace {

class ValueAxisTest : public DocumentTest {
 protected:
  PlotDocument &doc() { return *g_DocTable[1]; }
  // The axis of a cleared document with the scaling given: low and high are the data's or, fixed, the extents.
  ValueAxis Axis(int log, int fixed, int tickMethod, int wanted, double interval, double low, double high,
                 bool &logOff) {
    PlotDocument &d = doc();
    // Clearing the whole document keeps one case's flags, extents and stored tick count from
    // reaching the next.
    std::memset(&d, 0, sizeof d);
    d.Settled.stat_logscale = log;
    d.ManualScaleFlags = fixed;
    d.TickMethod = tickMethod;
    d.Settled.NumTicks[2] = wanted;
    d.Settled.TickInterval[2] = interval;
    (fixed ? d.Settled.ExtentYLow : d.Settled.YDataLow)[1] = low;
    (fixed ? d.Settled.ExtentYHigh : d.Settled.YDataHigh)[1] = high;
    // Built on the document once its inputs are set; the first test reads the values stored
    // through it back from the document.
    DrawResult result(d);
    return kv_OneDValueAxis(d, result, logOff);
  }
};

TEST_F(ValueAxisTest, ExtentsTicksAndLogarithmicChecks) {
  // In "log automatic", 3 to 70 widens to 2 to 100, and log10(100) - log10(2) + 1 = 2.7 rounds to
  // 3 ticks. In "given interval 0.3", 0.05 to 1 widens to 0 to 1.2, which is 4 intervals and so 5
  // ticks.
  struct Case {
    const char *name;
    int log, fixed, tickMethod;
    double interval, low, high;
    double wantLow, wantHigh;
    int wantTicks;
    bool logOff;
  } cases[] = {
      {"log automatic", 1, 0, 0, 0, 3, 70, 2, 100, 3, false},
      {"log whole decades", 1, 0, 0, 0, 1, 1000, 1, 1000, 4, false},
      {"log fixed", 1, 1, 0, 0, 3.456, 789, 3.4, 790, 3, false},
      {"log with zero", 1, 0, 2, 1, 0, 4, 0, 4, 5, true},
      {"given interval 0.3", 0, 0, 2, 0.3, 0.05, 1, 0, 1.2, 5, false},
      {"given interval 2", 0, 0, 2, 2, -3.7, 9.2, -4, 10, 8, false},
  };
  for (const Case &c : cases) {
    bool logOff = false;
    const ValueAxis axis = Axis(c.log, c.fixed, c.tickMethod, 0, c.interval, c.low, c.high, logOff);
    const PlotDocument &d = doc();
    EXPECT_NEAR(axis.low, c.wantLow, 1e-9) << c.name;
    EXPECT_NEAR(axis.high, c.wantHigh, 1e-9) << c.name;
    EXPECT_EQ(axis.ticks, c.wantTicks) << c.name;
    EXPECT_EQ(logOff, c.logOff) << c.name;
    EXPECT_EQ(d.Settled.stat_logscale, c.log != 0 && !c.logOff ? 1 : 0) << c.name;
  }
  // Tick mode 2 stores the count of intervals of the last case: -4 to 10 by 2.
  EXPECT_EQ(doc().Settled.NumTicks[2], 7);
}

// Ends at the largest doubles, or an interval far finer than the span, give a run of at most a thousand ticks:
// every tick is measured and labelled.
TEST_F(ValueAxisTest, ExtremeEndsGiveABoundedTickRun) {
  struct Case {
    const char *name;
    int log, fixed, tickMethod, wanted;
    double interval, low, high;
  } cases[] = {
      {"automatic to the largest double", 0, 0, 0, 0, 0, 0, DBL_MAX},
      {"automatic across every double", 0, 0, 0, 0, 0, -DBL_MAX, DBL_MAX},
      {"fixed across every double", 0, 1, 0, 0, 0, -DBL_MAX, DBL_MAX},
      {"given interval 1 over 2e150", 0, 1, 2, 0, 1, -1e150, 1e150},
      {"given interval 1e-300 over 1", 0, 0, 2, 0, 1e-300, 0, 1},
      {"a count of ticks asked for", 0, 1, 1, 2147483647, 0, 0, 1e150},
      {"log to the largest double", 1, 0, 0, 0, 0, DBL_MIN, DBL_MAX},
  };
  for (const Case &c : cases) {
    bool logOff = false;
    const ValueAxis axis = Axis(c.log, c.fixed, c.tickMethod, c.wanted, c.interval, c.low, c.high, logOff);
    // Only the upper bound is checked here, not the ends or the interval.
    EXPECT_LE(axis.ticks, 1000) << c.name;
  }
}

TEST_F(ValueAxisTest, ValuesToDeviceCoordinates) {
  PlotDocument &d = doc();
  // The bottom (300) is larger than the top (100), so an upright axis has a negative extent and
  // larger values get smaller y.
  d.Drawn.PlotRect[0] = 100, d.Drawn.PlotRect[1] = 300, d.Drawn.PlotRect[2] = 500, d.Drawn.PlotRect[3] = 100;
  d.Settled.ExtentYLow[1] = 1, d.Settled.ExtentYHigh[1] = 100;
  struct Case {
    int rotated, log;
    double value;
    int want;
  } cases[] = {
      {0, 0, 1, 300},  {0, 0, 100, 100}, {0, 0, 50.5, 200}, {1, 0, 50.5, 300}, {1, 0, 100, 500},
      {0, 1, 10, 200}, {1, 1, 10, 300},  {0, 1, 0, -1},     {1, 1, -5, -1},    {0, 1, 1000, 0},
  };
  // The cases share one document, so both flags are set again for each. On the logarithmic scale
  // 1000 is one decade past the high end and maps to 0: values outside the extents are not
  // clamped.
  for (const Case &c : cases) {
    d.stat_rotated = c.rotated;
    d.Settled.stat_logscale = c.log;
    EXPECT_EQ(kv_StatValueToDevice(d, c.value), c.want) << c.rotated << c.log << " " << c.value;
  }
}

}  // namespace
