// The tick steps of a contour plot's axes.
#include <gtest/gtest.h>

#include <cstring>

#include "contourplot/contour_context.h"
#include "contourplot/contour_setup.h"
#include "drawing/draw_context.h"

namespace {

// Automatic steps are the coarse ones, 1, 2, 2.5, 3 and 5 times a power of ten, over eight intervals; counted
// steps may take every nice step.
TEST(ContourTickRange, AutomaticStepsAreCoarse) {
  const struct {
    int method;
    double high, step;
  } cases[] = {{0, 12, 2}, {0, 28, 5}, {1, 12, 1.5}, {1, 28, 4}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " over 0.." << c.high);
    PlotDocument doc;
    std::memset(&doc, 0, sizeof doc);
    doc.TickMethod = c.method;
    doc.Settled.NumTicks[1] = 8;
    DrawContext draw(kv_ScreenRequest(nullptr), doc);
    ContourContext context(draw, false);
    context.axisXHigh = context.shownXMax = c.high;
    kv_ContourTickRange(context, true);
    EXPECT_DOUBLE_EQ(context.xTickStep, c.step);
  }
}

// Where the axis falls back from the user's setting (automatic steps for a step that is not positive or gives more
// than a thousand ticks, a date step snapped to a calendar step, a count of a short date axis drawn as whole days),
// it draws its own step and the record keeps the user's method, steps and counts.
TEST(ContourTickRange, FallBacksLeaveTheUsersSettings) {
  const struct {
    const char *what;
    int method, format;
    double interval;
    int32_t count;
    double high, step;
  } cases[] = {
      {"12000 ticks", 2, 0, 0.001, 8, 12, 2},
      {"no step", 2, 0, 0, 8, 12, 2},
      {"a date step of 100 days", 2, 6, 100, 8, 400, 60},
      {"a date step of 200 days", 2, 6, 200, 8, 400, 180},
      {"7 intervals over 14 days, drawn as days", 1, 6, 0.001, 7, 14, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PlotDocument doc;
    std::memset(&doc, 0, sizeof doc);
    doc.TickMethod = c.method, doc.NumberFormatX = c.format;
    doc.Settled.TickInterval[1] = c.interval, doc.Settled.NumTicks[1] = c.count;
    DrawContext draw(kv_ScreenRequest(nullptr), doc);
    ContourContext context(draw, false);
    context.axisXHigh = context.shownXMax = c.high;
    kv_ContourTickRange(context, true);
    EXPECT_DOUBLE_EQ(context.xTickStep, c.step);
    EXPECT_EQ(doc.TickMethod, c.method);
    if (c.method == 2) { EXPECT_EQ(doc.Settled.TickInterval[1], c.interval); }
    EXPECT_EQ(doc.Settled.NumTicks[1], c.count);
  }
}

}  // namespace
