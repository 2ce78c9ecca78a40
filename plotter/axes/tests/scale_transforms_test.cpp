/*
 * Checks how data values on X and Y axes map to plot coordinates and back, by worked numbers for
 * single scale types and by round trips over nearly all of them. SetPlot gives the left, bottom,
 * right and top of the plot area, then the X and Y extents; the top is the smaller coordinate.
 * Forward calls take doc_ itself, while inverse calls take document number 1 and see the same
 * settings, so each test finishes its setup before calling either. A forward result of -1 marks a
 * value the axis cannot show.
 */
#include "axes/scale_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "axes/normal_math.h"
#include "axes/scale_types.h"
#include "axes_fixture.h"

namespace {

using ScaleTransforms = AxesTest;

// Scaling comes first, then the clamp, then rounding. -20000 would land at 100 - 2000 * 1000 =
// -1999900, so it stops at -1048576. On the axis 5 units wide, 0.5 and -0.5 scale to 2.5 and -2.5,
// which round to 3 and -3.
TEST_F(ScaleTransforms, LinearAxisClampsAndRoundsHalvesAway) {
  SetPlot(100, 1000, 1100, 0, 0, 10, 0, 1);
  EXPECT_EQ(kv_DataToPlotX(doc_, 5), 600);
  EXPECT_EQ(kv_DataToPlotX(doc_, 2.5), 350);
  EXPECT_EQ(kv_DataToPlotX(doc_, -20000), -1048576);
  EXPECT_EQ(kv_DataToPlotX(doc_, 1e12), 1048576);
  SetPlot(0, 1000, 5, 0, 0, 1, 0, 1);
  EXPECT_EQ(kv_DataToPlotX(doc_, 0.5), 3);
  EXPECT_EQ(kv_DataToPlotX(doc_, -0.5), -3);
}

TEST_F(ScaleTransforms, ReversedXAxis) {
  SetPlot(100, 1000, 1100, 0, 0, 10, 0, 1);
  // In InvertAxis the value 1 turns X and 2 turns Y. The inverse must honour it too, or 1100 would
  // read as 10.
  doc_.InvertAxis = 1;
  EXPECT_EQ(kv_DataToPlotX(doc_, 0), 1100);
  EXPECT_EQ(kv_DataToPlotX(doc_, 10), 100);
  EXPECT_DOUBLE_EQ(kv_PlotToDataX(1, 1100), 0.0);
}

// Three decades share 300 units, 100 to each. Zero and negative values have no logarithm and give
// -1. Halfway through the second decade, 150 reads as 10 to the power 1.5.
TEST_F(ScaleTransforms, LogarithmicAxis) {
  doc_.ScaleType = 3;
  SetPlot(0, 1000, 300, 0, 1, 1000, 0, 1);
  EXPECT_EQ(kv_DataToPlotX(doc_, 10), 100);
  EXPECT_EQ(kv_DataToPlotX(doc_, 100), 200);
  EXPECT_EQ(kv_DataToPlotX(doc_, 0), -1);
  EXPECT_EQ(kv_DataToPlotX(doc_, -5), -1);
  EXPECT_NEAR(kv_PlotToDataX(1, 150), 31.622776601683793, 1e-12);
}

// 1 and 99 lie equally far from 50 on this scale, so 50 falls midway between the edges: (0.4 +
// 1000.6) / 2 = 500.5, rounded to 501. With kProbabilityFractions the extents and the values are
// both fractions of one.
TEST_F(ScaleTransforms, ProbabilityAxisEnds) {
  doc_.ScaleType = 11;
  SetPlot(0.4, 1000, 1000.6, 0, 1, 99, 0, 1);
  EXPECT_EQ(kv_DataToPlotX(doc_, 1), 0);
  EXPECT_EQ(kv_DataToPlotX(doc_, 99), 1001);
  EXPECT_EQ(kv_DataToPlotX(doc_, 50), 501);
  doc_.ProbabilityFlags = kProbabilityFractions;
  SetPlot(0, 1000, 1000, 0, 0.01, 0.99, 0, 1);
  EXPECT_EQ(kv_DataToPlotX(doc_, 0.01), 0);
  EXPECT_EQ(kv_DataToPlotX(doc_, 0.99), 1000);
  EXPECT_EQ(kv_DataToPlotX(doc_, 0.5), 500);
  // The exact ends are not clamped.
  doc_.ProbabilityFlags = 0;
  // The edges lie beyond the 1048576 limit on purpose: a clamp applied to the ends would show
  // here.
  SetPlot(-2000000, 1000, 2000000, 0, 0.00001, 99.99999, 0, 1);
  EXPECT_EQ(kv_DataToPlotX(doc_, 0.00001), -2000000);
  EXPECT_EQ(kv_DataToPlotX(doc_, 99.99999), 2000000);
}

// Zero takes a path of its own: its edge, 100.7, is cut to 100, whereas the value 100 rounds to
// 101 at that same edge once the extents are swapped. Negative values give -1.
TEST_F(ScaleTransforms, N185Axis) {
  doc_.ScaleType = 15;
  SetPlot(100.7, 1000, 1100, 0, 0, 100, 0, 1);
  EXPECT_EQ(kv_DataToPlotX(doc_, 0), 100);
  EXPECT_EQ(kv_DataToPlotX(doc_, -1), -1);
  EXPECT_EQ(kv_DataToPlotX(doc_, 100), 1100);
  doc_.InvertAxis = 1;
  EXPECT_EQ(kv_DataToPlotX(doc_, 0), 1100);
  // Extents given the greater first put zero at the other end too, and both ways round turn back.
  doc_.Settled.ExtentXLow = 100, doc_.Settled.ExtentXHigh = 0;
  EXPECT_EQ(kv_DataToPlotX(doc_, 0), 100);
  doc_.InvertAxis = 0;
  EXPECT_EQ(kv_DataToPlotX(doc_, 0), 1100);
  EXPECT_EQ(kv_DataToPlotX(doc_, 100), 101);
  doc_.Settled.ExtentXLow = 0, doc_.Settled.ExtentXHigh = 100;
  // Before the zero of the axis the value is 0, not a NaN.
  doc_.InvertAxis = 0;
  EXPECT_EQ(kv_PlotToDataX(1, 50), 0.0);
  EXPECT_DOUBLE_EQ(kv_PlotToDataX(1, 100.7), 0.0);
}

// The projection is symmetric about the equator, so 0 falls midway on -60 to 60. Latitudes of 86
// either way are refused with -1, while the round trips below use 85 as an extent.
TEST_F(ScaleTransforms, MercatorAxis) {
  doc_.ScaleType = 16;
  SetPlot(0, 1000, 1000, 0, 0, 1, -60, 60);
  EXPECT_EQ(kv_DataToPlotY(doc_, 1, 0), 500);
  EXPECT_EQ(kv_DataToPlotY(doc_, 1, 86), -1);
  EXPECT_EQ(kv_DataToPlotY(doc_, 1, -86), -1);
  EXPECT_EQ(kv_DataToPlotY(doc_, 1, 60), 0);
  // Invert Axis does not turn a Mercator axis.
  doc_.InvertAxis = 2;
  EXPECT_EQ(kv_DataToPlotY(doc_, 1, 60), 0);
  // ln(tan(45 + 45 / 2 degrees)) = ln(2.41421) = 0.88137.
  EXPECT_NEAR(kv_MercatorY(45.0), 0.8813735870195430, 1e-7);
}

// Axis numbers out of range, such as 0 and 9, fall back to axis 1, where 5 of 0 to 10 is halfway.
// On axis 5 the same value is a twentieth of the way up: 1000 - 50 = 950.
TEST_F(ScaleTransforms, AxisNumbers) {
  SetPlot(0, 1000, 1000, 0, 0, 1, 0, 10);
  doc_.Settled.ExtentYLow[5] = 0;
  doc_.Settled.ExtentYHigh[5] = 100;
  EXPECT_EQ(kv_DataToPlotY(doc_, 0, 5), 500);
  EXPECT_EQ(kv_DataToPlotY(doc_, 9, 5), 500);
  EXPECT_EQ(kv_DataToPlotY(doc_, 5, 5), 950);
  doc_.Settled.ExtentXLow = 1, doc_.Settled.ExtentXHigh = 2;
  // Axis 8 gets extents of its own so that taking 12 as the nearest axis, 8, would show as 3 and
  // 4.
  doc_.Settled.ExtentYLow[8] = 3, doc_.Settled.ExtentYHigh[8] = 4;
  double xmin, xmax, ymin, ymax;
  kv_GetAxisExtents(doc_, 12, xmin, xmax, ymin, ymax);
  EXPECT_EQ(xmin, 1);
  EXPECT_EQ(xmax, 2);
  EXPECT_EQ(ymin, 0);
  EXPECT_EQ(ymax, 10);
}

// With horizontal bars the X axis runs up the plot and the Y axis across it. kv_DataToPlotX
// therefore returns a vertical coordinate, from 900 at the bottom to 100 at the top, and the
// inverses expect the same swap: (900 - 500) / 800 * 10 = 5.
TEST_F(ScaleTransforms, HorizontalBars) {
  doc_.ScaleType = 9;
  doc_.BarChartOptions |= 0x1000;  // horizontal bars
  SetPlot(100, 900, 1100, 100, 0, 10, 0, 50);
  EXPECT_EQ(kv_DataToPlotX(doc_, 0), 900);
  EXPECT_EQ(kv_DataToPlotX(doc_, 10), 100);
  EXPECT_EQ(kv_DataToPlotY(doc_, 1, 0), 100);
  EXPECT_EQ(kv_DataToPlotY(doc_, 1, 50), 1100);
  EXPECT_DOUBLE_EQ(kv_PlotToDataX(1, 500), 5.0);
  EXPECT_DOUBLE_EQ(kv_PlotToDataY(1, 1, 600), 25.0);
}

// The pair (0, 0) is the lower left corner, (100, 0) the lower right and (0, 100) the apex.
TEST_F(ScaleTransforms, TrianglePlot) {
  doc_.ScaleType = 14;
  SetPlot(100, 900, 1100, 100, 0, 1, 0, 1);
  int32_t px, py;
  kv_TriangleToPlot(doc_, 0, 0, px, py);
  EXPECT_EQ(px, 100);
  EXPECT_EQ(py, 900);
  kv_TriangleToPlot(doc_, 100, 0, px, py);
  EXPECT_EQ(px, 1100);
  EXPECT_EQ(py, 900);
  kv_TriangleToPlot(doc_, 0, 100, px, py);
  EXPECT_EQ(px, 562);  // 100 + 800 * 0.5773502691896
  EXPECT_EQ(py, 100);
  double a, b;
  kv_PlotToTriangle(1, 562, 100, a, b);
  // The apex was rounded from 561.88 to 562, so the first value comes back only nearly 0.
  EXPECT_NEAR(a, 0.0, 0.1);
  EXPECT_DOUBLE_EQ(b, 100.0);
  // This option moves the origin to the lower right corner. The inverse has to follow it, which
  // the trip from (600, 500) and back shows.
  doc_.TriangleOptions = 2;
  kv_TriangleToPlot(doc_, 0, 0, px, py);
  EXPECT_EQ(px, 1100);
  kv_PlotToTriangle(1, 600, 500, a, b);
  kv_TriangleToPlot(doc_, a, b, px, py);
  EXPECT_EQ(px, 600);
  EXPECT_EQ(py, 500);
  // With this option the values are fractions, so 0.5 is the middle of the base.
  doc_.TriangleOptions = 0x1000;
  kv_TriangleToPlot(doc_, 0.5, 0, px, py);
  EXPECT_EQ(px, 600);
}

// The logarithmic X axis comes from LogFlags3D, although ScaleType 1 is linear: 10 is halfway
// through 1 to 100, where a linear axis would put it near 18.
TEST_F(ScaleTransforms, GriddedDocumentsIgnoreScaleType) {
  doc_.DocumentKind = 3;
  doc_.ScaleType = 1;
  doc_.InvertAxis = 3;
  doc_.LogFlags3D = 0x100;
  SetPlot(0, 1000, 200, 0, 1, 100, 0, 10);
  EXPECT_EQ(kv_DataToPlotX(doc_, 10), 100);
  EXPECT_EQ(kv_DataToPlotY(doc_, 4, 5), 500);
  EXPECT_NEAR(kv_PlotToDataX(1, 100), 10.0, 1e-12);
}

// Without rotation X reads the groups, 0 to 4, and Y the values, 10 to 20. The Y bit of InvertAxis
// has no effect: 250 is three quarters up and reads 17.5, not 12.5.
TEST_F(ScaleTransforms, OneDimensionalInverses) {
  doc_.DocumentKind = 6;
  doc_.InvertAxis = 3;
  SetPlot(0, 1000, 1000, 0, 0, 4, 10, 20);
  EXPECT_DOUBLE_EQ(kv_PlotToDataX(1, 500), 2.0);
  EXPECT_DOUBLE_EQ(kv_PlotToDataY(1, 1, 250), 17.5);
  // Rotation trades the extents, so X now reads values and Y reads groups.
  doc_.stat_rotated = 1;
  EXPECT_DOUBLE_EQ(kv_PlotToDataX(1, 500), 15.0);
  EXPECT_DOUBLE_EQ(kv_PlotToDataY(1, 1, 250), 3.0);
  // The logarithmic flag follows the values, which X reads while rotated: halfway through 1 to 100
  // is 10.
  doc_.Settled.stat_logscale = 1;
  doc_.Settled.ExtentYLow[1] = 1;
  doc_.Settled.ExtentYHigh[1] = 100;
  EXPECT_NEAR(kv_PlotToDataX(1, 500), 10.0, 1e-12);
}

// Equal extents put every tested value at the left or bottom edge, and a plot area without width
// or height reads as 0, so no division by zero reaches the caller.
TEST_F(ScaleTransforms, ZeroExtentsAndEmptyPlotAreaGiveNumbers) {
  SetPlot(100, 1000, 1100, 0, 5, 5, 3, 3);
  EXPECT_EQ(kv_DataToPlotX(doc_, 5), 100);
  EXPECT_EQ(kv_DataToPlotY(doc_, 1, 7), 1000);
  SetPlot(100, 1000, 100, 1000, 0, 10, 0, 10);
  EXPECT_EQ(kv_PlotToDataX(1, 100), 0.0);
  EXPECT_EQ(kv_PlotToDataY(1, 1, 300), 0.0);
  doc_.ScaleType = 4;
  SetPlot(0, 1000, 1000, 0, -1, 10, 0, 10);
  EXPECT_EQ(kv_DataToPlotX(doc_, 5), -1);  // a non-positive logarithmic extent shows nothing
}

// Every scale type and both directions: a plot coordinate taken to data and back is the same coordinate.
TEST_F(ScaleTransforms, RoundTripOnEveryScaleType) {
  struct Extents {
    double lo, hi;
  };
  // Logarithmic types need extents above 0, probability types need them strictly between 0 and
  // 100, and type 15 starts at 0. The others cross zero to cover both signs.
  auto x_extents = [](int type) -> Extents {
    switch (type) {
      case 3:
      case 4:
      case 5:
      case 7:
      case 10: return {0.01, 1e5};
      case 11:
      case 12:
      case 13: return {0.00001, 99.99999};
      case 15: return {0, 250};
      default: return {-40, 75};
    }
  };
  auto y_extents = [](int type) -> Extents {
    switch (type) {
      case 2:
      case 4:
      case 5:
      case 12: return {3, 3e8};
      case 6:
      case 10:
      case 13: return {0.01, 99.99};
      case 16: return {-85, 85};
      default: return {-2, 9};
    }
  };
  for (int type = 1; type <= kScaleTypeCount; ++type) {
    if (type == 8 || type == 14) continue;  // points of these go through the polar and triangle transforms
    for (int invert : {0, 3}) {
      doc_.ScaleType = static_cast<uint8_t>(type);
      doc_.InvertAxis = invert;
      Extents xe = x_extents(type), ye = y_extents(type);
      SetPlot(50, 1050, 2050, 50, xe.lo, xe.hi, ye.lo, ye.hi);
      for (int p = 50; p <= 2050; p += 40) {
        // Starting from a whole coordinate makes exact equality a fair demand: the combined error
        // only has to stay under half a unit for rounding to restore p.
        double x = kv_PlotToDataX(1, p);
        EXPECT_EQ(kv_DataToPlotX(doc_, x), p) << "type " << type << " invert " << invert << " x " << x;
      }
      // Mercator inverses of the very ends land a little beyond 85 degrees in single precision.
      int y_end_margin = type == 16 ? 20 : 0;
      for (int p = 50 + y_end_margin; p <= 1050 - y_end_margin; p += 20) {
        double y = kv_PlotToDataY(1, 1, p);
        EXPECT_EQ(kv_DataToPlotY(doc_, 1, y), p) << "type " << type << " invert " << invert << " y " << y;
      }
      // The ends of the axes.
      int x_start = (invert & 1) ? 2050 : 50;
      if (type != 15) { EXPECT_EQ(kv_DataToPlotX(doc_, xe.lo), x_start) << type; }
      // Top and bottom, 50 and 1050, add up to 1100, so 1100 - y_bottom is the opposite end.
      int y_bottom = (invert & 2) && type != 16 ? 50 : 1050;
      EXPECT_EQ(kv_DataToPlotY(doc_, 1, ye.lo), y_bottom) << type;
      EXPECT_EQ(kv_DataToPlotY(doc_, 1, ye.hi), 1100 - y_bottom) << type;
    }
  }
}

// Commands 4216 to 4231 stand for types 1 to 16, the command less 4215: 4222 gives 7. Unknown
// commands and types fall back to 1, while unknown names are empty.
TEST(ScaleTypes, NamesAndCommands) {
  EXPECT_STREQ(kv_ScaleTypeName(1), "Linear X - Linear Y");
  EXPECT_STREQ(kv_ScaleTypeName(15), "N1.85 Hydraulic curve");
  EXPECT_STREQ(kv_ScaleTypeName(16), "Mercator Projection");
  EXPECT_STREQ(kv_ScaleTypeName(0), "");
  EXPECT_STREQ(kv_ScaleTypeName(17), "");
  EXPECT_EQ(kv_ScaleTypeFromCommand(4216), 1);
  EXPECT_EQ(kv_ScaleTypeFromCommand(4231), 16);
  EXPECT_EQ(kv_ScaleTypeFromCommand(4222), 7);
  EXPECT_EQ(kv_ScaleTypeFromCommand(4215), 1);
  EXPECT_EQ(kv_ScaleTypeFromCommand(4232), 1);
  EXPECT_EQ(kv_EffectiveScaleType(200), 1);
}

}  // namespace

namespace {

// Plot coordinates: clamped to +/-1048576, then rounded with halves away from zero (as std::round), NaN -1.
TEST(PlotCoordinateTest, ClampsAndRoundsHalvesAwayFromZero) {
  // 0.49999999999999994 guards against rounding by adding 0.5, since that sum is already 1.0 in
  // double precision. -3e9 does not fit in 32 bits, so the clamp has to come before the
  // conversion.
  const struct {
    double x;
    int32_t expected;
  } cases[] = {{2.5, 3},
               {-2.5, -3},
               {2.4999999999999996, 2},
               {0.49999999999999994, 0},
               {-0.49999999999999994, 0},
               {1048575.5, 1048576},
               {1048577.9, 1048576},
               {-3e9, -1048576},
               {std::nan(""), -1}};
  for (const auto &c : cases) EXPECT_EQ(kv_ClampedPlotCoordinate(c.x), c.expected) << c.x;
  // Eighths are exact in binary, so the loop meets true halves on both sides of zero.
  for (double x = -40.0; x <= 40.0; x += 0.125)
    EXPECT_EQ(kv_ClampedPlotCoordinate(x), static_cast<int32_t>(std::round(x))) << x;
}

}  // namespace
