// The size read-out of a plot resize: tenths of the user's unit, and the size stored in inches carrying the
// read-out's rounding.
#include <string>

#include "axes/length_units.h"
#include "mouse/plot_resize.h"
#include "mouse_fixture.h"

namespace {

using PlotResizeTest = MouseTest;

TEST_F(PlotResizeTest, TheReadOutRoundsToTenthsOfTheUnit) {
  struct Case {
    int unit;
    double width, height;  // inches
    const char *text;
    double storedWidth, storedHeight;
  } cases[] = {
      {kLengthMillimeters, 4.0001, 3, "101.6mm w x 76.2mm h", 101.6 / 25.4, 76.2 / 25.4},
      {kLengthCentimeters, 4, 2.99, "10.2cm w x 7.6cm h", 10.2 / 2.54, 7.6 / 2.54},
      {kLengthInches, 4.26, 3.04, "4.3\" w x 3\" h", 4.3, 3.0},
      {kLengthPoints, -4.26, 3.04, "4.3\" w x 3\" h", 4.3, 3.0},
  };
  const int32_t saved = g_LengthUnit;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    g_LengthUnit = c.unit;
    const PlotSizeReadout r = kv_PlotSizeReadout(c.width, c.height);
    EXPECT_EQ(r.text, c.text);
    EXPECT_DOUBLE_EQ(r.widthInches, c.storedWidth);
    EXPECT_DOUBLE_EQ(r.heightInches, c.storedHeight);
  }
  g_LengthUnit = saved;
}

}  // namespace
