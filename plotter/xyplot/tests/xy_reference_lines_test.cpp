#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "stage_fixture.h"
#include "xyplot/xy_reference_lines.h"

namespace {

class ReferenceLineTest : public StageTest {
 protected:
  ReferenceLine &AddLine(int flags, double value) {
    PlotDocument &d = doc();
    ReferenceLine &line = d.RefLines[++d.NumRefLines];
    line = ReferenceLine{};
    line.RefLineFlags = flags;
    line.RefLineType = 1;
    line.RefLineColor = static_cast<int32_t>(kBlue);
    line.RefLineWidth = 10;
    line.RefLineValue = value;
    return line;
  }
  void DrawLines(PixelCanvas &canvas) {
    HRGN plot = CreateRectRgn(40, 20, 361, 261);
    SelectClipRgn(canvas.dc(), plot);
    kv_DrawReferenceLines(Context(canvas));
    SelectClipRgn(canvas.dc(), nullptr);
    DeleteObject(plot);
  }
  // Blue pixels in the row (or column) across the plot area.
  int BlueInRow(const PixelCanvas &c, int y) {
    int n = 0;
    for (int x = 40; x <= 360; ++x) n += c.at(x, y) == kBlue;
    return n;
  }
  int BlueInColumn(const PixelCanvas &c, int x) {
    int n = 0;
    for (int y = 20; y <= 260; ++y) n += c.at(x, y) == kBlue;
    return n;
  }
};

// Lines on the X axis, Y axis 1, Y axis 2 and the X2 axis; hidden lines and lines of missing axes are skipped.
TEST_F(ReferenceLineTest, LinesLieAtTheirAxisValues) {
  MakeCurve(1, {{0, 0}});
  PlotDocument &d = doc();
  d.Settled.ExtentYLow[2] = 0, d.Settled.ExtentYHigh[2] = 100;
  d.X2Offset = 1, d.X2Factor = 2;  // an X2 value v lies at X = (v - 1) / 2
  const struct {
    const char *name;
    int flags, yAxisType, x2;
    double value;
    bool horizontal;
    int at;  // device row or column expected
    bool drawn;
  } cases[] = {
      {"X", 0, 0, 0, 3, false, At(3, 0).x, true},
      {"Y", 1, 0, 0, 4, true, At(0, 4).y, true},
      {"hidden", 1 | 0x80, 0, 0, 4, true, At(0, 4).y, false},
      {"Y2", 0x10, 1, 0, 25, true, At(0, 2.5).y, true},
      {"Y2 without a second axis", 0x10, 0, 0, 25, true, At(0, 2.5).y, false},
      {"X2", 0x08, 0, 1, 7, false, At(3, 0).x, true},
      {"X2 without the axis", 0x08, 0, 0, 7, false, At(3, 0).x, false},
      {"outside the plot", 1, 0, 0, 12, true, 0, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    d.NumRefLines = 0;
    d.YAxisType = c.yAxisType;
    d.XAxisMode = c.x2;
    AddLine(c.flags, c.value);
    PixelCanvas canvas(400, 300);
    DrawLines(canvas);
    if (!c.drawn) {
      EXPECT_EQ(canvas.inked(), 0);
      continue;
    }
    EXPECT_GE(c.horizontal ? BlueInRow(canvas, c.at) : BlueInColumn(canvas, c.at), c.horizontal ? 320 : 240);
    EXPECT_EQ(canvas.inked(), c.horizontal ? BlueInRow(canvas, c.at) : BlueInColumn(canvas, c.at));
  }
}

// On polar plots flag 1 draws a circle at the radius and no flag a spoke at the angle, given in degrees whatever
// the plot's angle unit.
TEST_F(ReferenceLineTest, PolarCirclesAndSpokes) {
  for (int unit : {1, 0}) {
    SCOPED_TRACE(unit);
    MakeCurve(1, {{0, 0}}, 8);
    PlotDocument &d = doc();
    d.PolarAngleUnit = static_cast<uint8_t>(unit);
    d.NumRefLines = 0;
    AddLine(1, 5);
    AddLine(0, 45);
    PixelCanvas canvas(400, 300);
    DrawLines(canvas);
    // The circle of radius 5 of 10: half axes 80 and 60 about the centre (200, 140).
    EXPECT_TRUE(Near(canvas, {280, 140}, kBlue));
    EXPECT_TRUE(Near(canvas, {200, 80}, kBlue));
    EXPECT_TRUE(Near(canvas, {120, 140}, kBlue));
    EXPECT_FALSE(Near(canvas, {250, 140}, kBlue, 2));
    // The spoke at 45 degrees, halfway out.
    const double c = std::cos(3.141592653589793 / 4);
    EXPECT_TRUE(Near(
        canvas, {static_cast<LONG>(std::lround(200 + 80 * c)), static_cast<LONG>(std::lround(140 - 60 * c))}, kBlue));
  }
}

}  // namespace
