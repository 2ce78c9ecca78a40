// Rounding of the values a plot click hands to a picking dialog: two significant digits on logarithmic axes, a
// tenth of the tick interval on linear ones, whole seconds to whole days on date axes.
#include "axes/number_format.h"
#include "mouse/plot_pick_hook.h"
#include "mouse_fixture.h"

namespace {

using PickRoundingTest = MouseTest;

TEST_F(PickRoundingTest, ValuesRoundToTheStepOfTheirAxis) {
  struct Case {
    const char *what;
    int scale, format;
    double interval;  // of the axis
    bool x;
    double value, rounded;
  } cases[] = {
      {"log X: two significant digits", 3, 0, 0, true, 1234.5, 1200},
      {"log Y below one", 2, 0, 0, false, 0.0456, 0.05},
      {"linear X: a tenth of the interval", 1, 0, 10, true, 12.6, 13},
      {"halves round up", 1, 0, 10, true, 12.5, 13},
      {"negative values keep their sign", 1, 0, 10, true, -12.6, -13},
      {"smaller than the step: 0", 1, 0, 10, true, 0.4, 0},
      {"linear Y", 1, 0, 5, false, 3.3, 3.5},
      {"no interval: unchanged", 1, 0, 0, true, 12.345, 12.345},
      {"date X with ticks of half a day: hours", 1, kFormatDate, 0.5, true, 45000.3, 1080007.0 / 24},
      {"date X with ticks of 20 days: whole days", 1, kFormatDateTime, 20, true, 45000.3, 45000},
      {"date X with ticks of a minute: seconds", 1, kFormatDate, 0.0003, true, 45000.00001, 45000 + 1.0 / 86400},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PlotDocument &d = Doc();
    d.ScaleType = static_cast<uint8_t>(c.scale);
    d.NumberFormatX = c.format;
    d.Settled.TickInterval[1] = d.Settled.TickInterval[2] = c.interval;
    EXPECT_NEAR(kv_RoundPickedValue(1, c.value, c.x), c.rounded, 1e-12 * std::abs(c.rounded) + 1e-12);
  }
}

}  // namespace
