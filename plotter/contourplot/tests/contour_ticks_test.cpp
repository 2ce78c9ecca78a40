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
    doc.NumTicks[1] = 8;
    DrawContext draw(kv_ScreenRequest(nullptr), doc);
    ContourContext context(draw, false);
    context.axisXHigh = context.shownXMax = c.high;
    kv_ContourTickRange(context, true);
    EXPECT_DOUBLE_EQ(context.xTickStep, c.step);
  }
}

}  // namespace
