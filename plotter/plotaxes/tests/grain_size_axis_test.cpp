#include "plotaxes/grain_size_axis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "axes/scale_transforms.h"
#include "axis_test_fixture.h"
#include "documents/grain_size_scale.h"
#include "drawing/document_fonts.h"
#include "pixel_canvas.h"
#include "scalechecks/plot_option_checks.h"

namespace {

class GrainSizeAxis : public AxisDrawTest {
 protected:
  void SetUp() override {
    AxisDrawTest::SetUp();
    doc().ScaleType = 7;
    SetExtents(100, 0.001, 0, 100);  // sizes fall from left to right
  }
  static std::string Title(const char (&title)[200]) {
    std::string text(title, sizeof title);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Whether anything is drawn within one unit of x between rows y0 and y1 (dashed lines have gaps).
  static bool Inked(const PixelCanvas &c, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int dx = -1; dx <= 1; ++dx)
        if (c.at(x + dx, y) != RGB(255, 255, 255)) return true;
    return false;
  }
  int Draw(PixelCanvas &canvas) {
    RECT area{0, 0, 700, 700};
    kv_MakeFonts(Context(canvas.dc()), canvas.dc(), canvas.dc(), area);
    int h = doc().Drawn.FontLineHeight[1];
    kv_DrawGrainSizeAxis(Context(canvas.dc()), axes_);
    kv_DeleteDocumentFonts(Context(canvas.dc()), canvas.dc(), canvas.dc());
    return h;
  }
};

TEST_F(GrainSizeAxis, ScaleSetsTitlesAndTheCoarserAxis) {
  struct {
    int units;
    const char *title;
  } cases[] = {{0, "Grain Size in Millimeters"}, {1, "Grain Size in Inches"}, {127, "Grain Size in microns"}};
  std::strcpy(doc().Settled.UnitLabel1, "microns");
  for (const auto &c : cases) {
    doc().PolarAngleUnit = static_cast<uint8_t>(c.units);
    kv_SetGrainSizeScale(doc());
    EXPECT_EQ(Title(doc().XAxis), c.title);
  }
  EXPECT_EQ(Title(doc().YAxis[1]), "Percent Finer by Weight");
  EXPECT_EQ(Title(doc().YAxis[2]), "Percent Coarser by Weight");
  EXPECT_EQ(doc().YAxisType, 1);
  EXPECT_EQ(doc().NumYAxes, 2);
  EXPECT_DOUBLE_EQ(doc().YPoly1, 100.0);
  EXPECT_DOUBLE_EQ(doc().YPoly2, -1.0);
}

TEST_F(GrainSizeAxis, SieveTicksBoldBoundariesAndClassBand) {
  doc().GrainSizeOpts = static_cast<int32_t>(0x10000000);  // bold lines, AASHTO classes, U.S. sieves
  PixelCanvas canvas(700, 700);
  int h = Draw(canvas);
  int x2 = kv_DataToPlotX(doc(), 2), x1mm = kv_DataToPlotX(doc(), 1);
  // Full-height bold lines at the AASHTO boundaries, none between them.
  EXPECT_TRUE(Inked(canvas, x2, 280, 320));
  EXPECT_FALSE(Inked(canvas, x1mm, 200, 400));
  // The class band below the plot: its top line at y0 + 1.5 h + the X title's line height.
  int top = static_cast<int>(500 + 1.5 * h + doc().Drawn.FontLineHeight[4]);
  EXPECT_TRUE(Inked(canvas, x1mm, top, top));
  // A labelled sieve that is not a boundary gets a tick from the top frame, half a line long.
  int x70 = kv_DataToPlotX(doc(), 0.212);
  EXPECT_TRUE(Inked(canvas, x70, 101, 100 + h / 2));
  EXPECT_FALSE(Inked(canvas, x70, 100 + h / 2 + 2, 200));
  // #270 would touch the label of #200: no label and no tick.
  EXPECT_FALSE(Inked(canvas, kv_DataToPlotX(doc(), 0.053), 101, 100 + h / 2));
}

TEST_F(GrainSizeAxis, ScaleChangeSetsUpTheGrainSizeScale) {
  doc().ScaleType = 1;
  doc().XAxisMode = 1;
  kv_ValidateAndRedraw(1, 7);
  EXPECT_EQ(doc().ScaleType, 7);
  EXPECT_EQ(doc().XAxisMode, 0);
  EXPECT_EQ(Title(doc().XAxis), "Grain Size in Millimeters");
  EXPECT_EQ(doc().YAxisType, 1);
}

}  // namespace
