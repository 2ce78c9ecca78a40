// The layout a drawing starts from: a fixed plot size in inches turned into units of the device, and the font scale
// at which a page holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "drawing/draw_layout.h"
#include "support/output_kind.h"

namespace {

struct SizeCase {
  const char *name;
  int32_t kind;
  int ppiX, ppiY;
  int32_t resolution;  // a magnified bitmap's percentage, 0 for none
  double width, height;
  double deviceWidth, deviceHeight, inchesWidth, inchesHeight, scale;  // what the rule gives
};

TEST(DrawLayoutTest, AFixedSizeIsItsInchesTimesTheDevicesPixelsAnInch) {
  const SizeCase cases[] = {
      {"screen", kOutputDisplay, 96, 96, 0, 2, 1.5, 192, 144, 2, 1.5, 1},
      {"printer", DT_RASPRINTER, 600, 600, 0, 2, 1.5, 1200, 900, 2, 1.5, 1},
      {"enhanced metafile", kOutputEnhMetafile, 2540, 2540, 0, 2, 1.5, 5080, 3810, 2, 1.5, 1},
      {"printer of unequal resolutions", DT_RASPRINTER, 300, 150, 0, 2, 1.5, 600, 225, 2, 1.5, 1},
      {"bitmap at 300 %", kOutputDisplay, 96, 96, 300, 2, 1.5, 576, 432, 6, 4.5, 3},
      {"bitmap at 101 %", kOutputDisplay, 96, 96, 101, 6, 4, 581.76, 387.84, 6.06, 4.04, 1.01},
      {"bitmap at 100 % (not magnified)", kOutputDisplay, 96, 96, 100, 1.5, 1, 144, 96, 1.5, 1, 1},
  };
  auto doc = std::make_unique<PlotDocument>();
  for (const SizeCase &c : cases) {
    SCOPED_TRACE(c.name);
    doc->UserSize = 1;
    doc->PlotWidth = c.width, doc->PlotHeight = c.height;
    DrawDevice device;
    device.kind = c.kind;
    device.metrics = {c.ppiX * 8, 8 * 25.4, c.ppiX, c.ppiY};
    device.hiDpiResolution = c.resolution;
    const DrawLayout layout = kv_RequestLayout(*doc, device);
    EXPECT_TRUE(layout.fixed);
    EXPECT_NEAR(layout.deviceWidth, c.deviceWidth, 1e-9);
    EXPECT_NEAR(layout.deviceHeight, c.deviceHeight, 1e-9);
    EXPECT_NEAR(layout.plotWidth, c.inchesWidth, 1e-12);
    EXPECT_NEAR(layout.plotHeight, c.inchesHeight, 1e-12);
    EXPECT_NEAR(layout.scale, c.scale, 1e-12);
  }
}

TEST(DrawLayoutTest, APlotWithoutAUsableSizeTakesItsRoom) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  struct Case {
    int32_t userSize;
    double width, height;
  };
  const Case cases[] = {{0, 2, 1.5}, {1, 0, 1.5}, {1, 2, 0}, {1, -2, 1.5}, {1, kNaN, 1.5}, {1, 2, kInfinite}};
  auto doc = std::make_unique<PlotDocument>();
  DrawDevice device;
  device.hiDpiResolution = 300;
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.userSize << ", " << c.width << " x " << c.height);
    doc->UserSize = c.userSize;
    doc->PlotWidth = c.width, doc->PlotHeight = c.height;
    const DrawLayout layout = kv_RequestLayout(*doc, device);
    EXPECT_FALSE(layout.fixed);
    EXPECT_EQ(layout.deviceWidth, 0);
    EXPECT_EQ(layout.deviceHeight, 0);
    EXPECT_EQ(layout.scale, 3);  // the magnification stays the page scale
  }
}

// The page counts inclusively: 400 x 300 units from (0, 0) to (399, 299). A plot wanted at 6 x 4 inches on a 96 dpi
// page whose margins leave 300 x 200: 400 / (576 + 400 - 300) across, 300 / (384 + 300 - 200) down.
TEST(DrawLayoutTest, TheFontScaleIsThePageOverWhatTheWantedPlotAndTheMarginsTake) {
  struct Case {
    RECT page;
    double wantedWidth, wantedHeight, roomWidth, roomHeight, scale;
  };
  const Case cases[] = {
      {{0, 0, 399, 299}, 576, 384, 300, 200, 400.0 / 676},
      {{100, 50, 499, 349}, 576, 384, 300, 200, 400.0 / 676},  // where the page lies does not count
      {{0, 0, 399, 299}, 300, 400, 300, 200, 300.0 / 500},     // the height is short
      {{0, 0, 399, 299}, 192, 144, 300, 200, 300.0 / 244},     // room to spare: above 1
      {{0, 0, 399, 299}, 300, 200, 300, 200, 1},               // the room holds it exactly
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.wantedWidth << " x " << c.wantedHeight << " in " << c.roomWidth << " x "
                                    << c.roomHeight);
    EXPECT_NEAR(kv_FixedSizeFontScale(c.page, c.wantedWidth, c.wantedHeight, c.roomWidth, c.roomHeight), c.scale,
                1e-12);
  }
}

}  // namespace
