#include "axes/point_transforms.h"

#include <gtest/gtest.h>

#include <cmath>

#include "axes/polar_transforms.h"
#include "axes_fixture.h"
#include "documents/document_table.h"
#include "documents/scale_type_names.h"

namespace {

using PolarTransforms = AxesTest;
using PointTransforms = AxesTest;

struct PolarCase {
  int options;
  double angle;
  double radius;
  int px;
  int py;
};

TEST_F(PolarTransforms, AnglesByOption) {
  doc_.ScaleType = 8;
  doc_.PolarAngleUnit = 1;
  SetPlot(0, 200, 200, 0, 0, 360, 0, 10);
  const PolarCase cases[] = {
      {0, 0, 10, 200, 100},               // the right end of the outer ring
      {0, 90, 5, 100, 50},                // halfway up
      {kPolarZeroAtTop, 0, 10, 100, 0},   // 0 points up
      {kPolarZeroAtTop, 90, 10, 0, 100},  // 90 points left
      {kPolarZeroAtTop | kPolarClockwise, 90, 10, 200, 100},
      {kPolarClockwise, 90, 10, 100, 200},  // 90 points down
      {0, 45, -3, 100, 100},                // below the centre radius: the pole
  };
  for (const PolarCase &c : cases) {
    doc_.PolarOptions = c.options;
    int32_t px = 0, py = 0;
    kv_PolarToPlot(doc_, c.angle, c.radius, px, py);
    EXPECT_EQ(px, c.px) << c.options << " " << c.angle;
    EXPECT_EQ(py, c.py) << c.options << " " << c.angle;
  }
}

TEST_F(PolarTransforms, RadiansAndReversedRadius) {
  doc_.ScaleType = 8;
  doc_.PolarAngleUnit = 0;
  SetPlot(0, 200, 200, 0, 0, 6.283185307179586, 10, 0);
  int32_t px = 0, py = 0;
  kv_PolarToPlot(doc_, 3.141592653589793 / 2, 10, px, py);  // the centre radius of a reversed axis
  EXPECT_EQ(px, 100);
  EXPECT_EQ(py, 100);
  kv_PolarToPlot(doc_, 3.141592653589793 / 2, 0, px, py);  // the outer ring
  EXPECT_EQ(px, 100);
  EXPECT_EQ(py, 0);
  kv_PolarToPlot(doc_, 0, 12, px, py);  // above the centre radius: the pole
  EXPECT_EQ(px, 100);
  double angle = 0, radius = 0;
  kv_PlotToPolar(1, 100, 0, angle, radius);
  EXPECT_NEAR(angle, 90.0, 1e-9);  // degrees, whatever unit the data use
  EXPECT_NEAR(radius, 0.0, 1e-9);
}

TEST_F(PolarTransforms, InverseUndoesForwardForEveryOption) {
  doc_.ScaleType = 8;
  doc_.PolarAngleUnit = 1;
  SetPlot(0, 2000, 2000, 0, 0, 360, 0, 10);
  for (int options : {0, 1, 2, 3}) {
    doc_.PolarOptions = options;
    for (double angle : {10.0, 100.0, 200.0, 300.0}) {
      int32_t px = 0, py = 0;
      kv_PolarToPlot(doc_, angle, 7, px, py);
      double a = 0, r = 0;
      kv_PlotToPolar(1, px, py, a, r);
      EXPECT_NEAR(a, angle, 0.2) << options;
      EXPECT_NEAR(r, 7, 0.01) << options;
    }
  }
  doc_.PolarOptions = kPolarSignedAngles;
  int32_t px = 0, py = 0;
  kv_PolarToPlot(doc_, 270, 5, px, py);
  double a = 0, r = 0;
  kv_PlotToPolar(1, px, py, a, r);
  EXPECT_NEAR(a, -90.0, 1e-9);
}

TEST_F(PolarTransforms, FreeDocumentSlots) {
  double a = 0, r = 0;
  kv_PlotToPolar(7, 1, 1, a, r);
  EXPECT_TRUE(std::isnan(a) && std::isnan(r));
}

TEST_F(PointTransforms, DispatchOnScaleType) {
  SetPlot(0, 200, 200, 0, 0, 100, 0, 100);
  doc_.Settled.ExtentYLow[2] = 0;
  doc_.Settled.ExtentYHigh[2] = 50;
  struct Case {
    int scale;
    int axis;
    double x, y;
    int px, py;
  } cases[] = {
      {1, 0, 25, 25, 50, 150},  // axis 0 taken as 1
      {1, 2, 25, 25, 50, 100},  // against Y axis 2
      {8, 1, 0, 50, 150, 100},  // angle 0, half the radius
      {14, 1, 0, 100, 115, 0},  // triangle apex: x0 + h tan 30
      {3, 1, -1, 50, -1, 100},  // a log X axis cannot show -1
  };
  doc_.PolarAngleUnit = 1;
  for (const Case &c : cases) {
    doc_.ScaleType = static_cast<uint8_t>(c.scale);
    if (c.scale == kLogLinearScale) doc_.Settled.ExtentXLow = 1;
    int32_t px = 0, py = 0;
    kv_DataToPlotPoint(doc_, c.axis, c.x, c.y, px, py);
    EXPECT_EQ(px, c.px) << c.scale;
    EXPECT_EQ(py, c.py) << c.scale;
    if (c.px < 0) continue;
    double x = 0, y = 0;
    kv_PlotPointToData(doc_, c.axis < 1 ? 1 : c.axis, px, py, x, y);
    EXPECT_NEAR(x, c.x, 0.6) << c.scale;
    EXPECT_NEAR(y, c.y, 0.6) << c.scale;
  }
}

TEST_F(PointTransforms, OneDimensionalGroupsAndBins) {
  doc_.DocumentKind = kKindOneD;
  SetPlot(0, 100, 300, 0, 0, 3, 0, 10);
  int32_t px = 0, py = 0;
  kv_DataToPlotPoint(doc_, 1, 1, 5, px, py);
  EXPECT_EQ(px, 100);
  EXPECT_EQ(py, 50);
  doc_.stat_rotated = 1;  // values across, first group at the top
  kv_DataToPlotPoint(doc_, 1, 1, 5, px, py);
  EXPECT_EQ(px, 150);
  EXPECT_EQ(py, 33);
  // A binned dot graph: 5.7 falls into the bin 5..6 centred on 5.5, then the group offset moves it.
  doc_.stat_rotated = 0;
  doc_.stat_plottype = 1;
  doc_.Drawn.DotBinning = 1;
  doc_.Drawn.DotBinWidth = 1;
  doc_.Drawn.GroupOffset = 40;
  doc_.Drawn.GroupWidth = 30;
  kv_DataToPlotPoint(doc_, 1, 1, 5.7, px, py);
  EXPECT_EQ(py, 45);
  EXPECT_EQ(px, 100 + 40 - 15);
}

TEST_F(PointTransforms, GriddedKindsUseAxisOneAndHorizontalBarsSwap) {
  SetPlot(0, 100, 100, 0, 0, 10, 0, 10);
  doc_.Settled.ExtentYLow[3] = 0;
  doc_.Settled.ExtentYHigh[3] = 1;
  doc_.DocumentKind = kKindGrid;
  doc_.ScaleType = 8;  // ignored by gridded documents
  double x = 0, y = 0;
  kv_PlotPointToData(doc_, 3, 50, 20, x, y);
  EXPECT_DOUBLE_EQ(x, 5.0);
  EXPECT_DOUBLE_EQ(y, 8.0);
  doc_.DocumentKind = kKindXY;
  doc_.ScaleType = 9;
  doc_.BarChartOptions |= 0x1000;             // horizontal bars
  kv_PlotPointToData(doc_, 1, 20, 30, x, y);  // X is read from the vertical coordinate
  EXPECT_DOUBLE_EQ(x, 7.0);
  EXPECT_DOUBLE_EQ(y, 2.0);
}

}  // namespace
