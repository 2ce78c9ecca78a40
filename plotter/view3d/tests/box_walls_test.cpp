/*
 * Checks how kv_Draw3DAxis picks, places and projects the three walls of the 3D box and how it
 * settles the tick intervals. A test builds a document with View, adjusts it, and passes it with a
 * BoxBounds through Draw. The results come back by two routes: the walls array holds visibility,
 * position, corners and tick steps, while the settled intervals and counts are read from the
 * document itself. The bounds are separate from the document's extents, so a test that changes a
 * scale factor has to change both.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "axes/number_format.h"
#include "view3d/box_walls.h"
#include "view3d/projection.h"

namespace {

// The axis arrays are filled from 1 to 3 for X, Y and Z. Fields not set here stay 0 from the
// memset, so the scale is not manual and the number formats are 0 until a test changes them.
PlotDocument View(int azimuth, int elevation, int tick_method) {
  PlotDocument doc;
  std::memset(&doc, 0, sizeof doc);
  doc.Azimuth = azimuth, doc.Elevation = elevation, doc.TickMethod = tick_method;
  doc.ScaleFactorX = doc.ScaleFactorY = doc.ScaleFactorZ = 1;
  doc.Settled.ExtentXLow = 0, doc.Settled.ExtentXHigh = 10;
  doc.Settled.ExtentYLow[1] = 0, doc.Settled.ExtentYHigh[1] = 20;
  doc.Settled.ExtentZLow = 0, doc.Settled.ExtentZHigh = 4;
  for (int a = 1; a <= 3; ++a) doc.Settled.TickInterval[a] = 1, doc.Settled.NumTicks[a] = 8;
  return doc;
}

// The box with the document's own view and tick settings.
void Draw(PlotDocument &doc, BoxWall walls[3], BoxBounds &b) {
  kv_Draw3DAxis(doc, kv_View3D(doc), BoxTicks{doc.TickMethod, doc.Settled.NumTicks, doc.Settled.TickInterval}, walls,
                b);
}

// Takes low and high in pairs per axis but fills the struct with the three lows first, then the
// three highs, then scale factors of 1.
BoxBounds Bounds(double xlo, double xhi, double ylo, double yhi, double zlo, double zhi) {
  return BoxBounds{xlo, ylo, zlo, xhi, yhi, zhi, 1, 1, 1};
}

// The walls belong on the far side of the box: at azimuth 45 they stand at y = 20 and x = 10, at
// 300 at y = 0 and x = 10. A wall seen edge-on gets 0 but its position is still checked. At
// elevation 0 the floor is negative: -1 with just the back wall shown, -2 with just the side wall,
// -3 with both. From below, at elevation -20, the floor wall moves to z = 4.
TEST(Draw3DAxis, WallsByView) {
  const struct {
    int azimuth, elevation;
    int floor, back, side;
    double floor_z, back_y, side_x;
  } cases[] = {
      {45, 30, 1, 1, 1, 0, 20, 10}, {180, 30, 1, 0, 1, 0, 0, 0},  {0, 30, 1, 0, 1, 0, 20, 10},
      {90, 30, 1, 1, 0, 0, 20, 0},  {270, 30, 1, 1, 0, 0, 0, 0},  {45, 0, -3, 1, 1, 0, 20, 10},
      {90, 0, -1, 1, 0, 0, 20, 0},  {180, 0, -2, 0, 1, 0, 0, 0},  {300, -20, 1, 1, 1, 4, 0, 10},
      {100, 10, 1, 1, 1, 0, 20, 0}, {450, 30, 1, 1, 0, 0, 20, 0}, {-90, 0, -1, 1, 0, 0, 0, 0},
  };
  for (const auto &c : cases) {
    PlotDocument doc = View(c.azimuth, c.elevation, 2);
    BoxWall walls[3];
    BoxBounds b = Bounds(0, 10, 0, 20, 0, 4);
    Draw(doc, walls, b);
    const int az = c.azimuth;
    EXPECT_EQ(walls[kFloorWall].visible, c.floor) << az;
    EXPECT_EQ(walls[kBackWall].visible, c.back) << az;
    EXPECT_EQ(walls[kSideWall].visible, c.side) << az;
    EXPECT_EQ(walls[kFloorWall].low[2], c.floor_z) << az;
    EXPECT_EQ(walls[kBackWall].low[1], c.back_y) << az;
    EXPECT_EQ(walls[kSideWall].high[0], c.side_x) << az;
  }
}

TEST(Draw3DAxis, CornersAreProjected) {
  PlotDocument doc = View(30, 20, 2);
  doc.ScaleFactorX = 2;
  BoxWall walls[3];
  BoxBounds b = Bounds(0, 10, 0, 20, 0, 4);
  // Has to match ScaleFactorX of the document, because the view takes its factor from there and
  // the walls take theirs from the bounds.
  b.sx = 2;
  Draw(doc, walls, b);
  // Back wall (X-Z at y = 20): corner 3 is (x1, z1).
  const View3D view = kv_View3D(doc);
  // kv_Project3D expects scaled coordinates, so the data corner x = 10 is passed as 10 * 2 = 20.
  double expected[3];
  kv_Project3D(view, 20, 20, 4, expected);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(walls[kBackWall].corners[2][k], expected[k]);
  // Index 3 of the floor is the corner at low X and high Y, here (0, 20, 0).
  kv_Project3D(view, 0, 20, 0, expected);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(walls[kFloorWall].corners[3][k], expected[k]);
}

TEST(Draw3DAxis, IntervalMode) {
  // With tick method 2 the interval is given and the count follows from it: 10 / 3 gives 3 whole Z
  // steps. In the last row 1e12 / 0.001 would be 1e15 ticks. 524288 is 2 to the power 19; after
  // that many doublings about 1.9e9 ticks remain, whereas 18 would leave about 3.8e9, more than a
  // signed 32-bit count holds.
  const struct {
    const char *name;
    int format_x;
    double x_span, x_interval, z_interval;
    double x_after;
    int z_count;
  } cases[] = {
      {"Z count from the interval", kFormatDefault, 10, 1, 3, 1, 3},
      {"date X 100 snaps to 60", kFormatDate, 400, 100, 1, 60, 10},
      {"date X 400 snaps to 365", kFormatDate, 400, 400, 1, 365, 10},
      {"date X 1000 stays", kFormatDate, 400, 1000, 1, 1000, 10},
      {"date X 20 stays", kFormatDate, 400, 20, 1, 20, 10},
      {"date X 45 snaps to 30", kFormatDateTime, 400, 45, 1, 30, 10},
      {"too many X ticks double the interval", kFormatDefault, 1e12, 0.001, 1, 0.001 * 524288, 10},
  };
  for (const auto &c : cases) {
    PlotDocument doc = View(45, 30, 2);
    doc.NumberFormatX = c.format_x;
    doc.Settled.TickInterval[1] = c.x_interval;
    doc.Settled.TickInterval[3] = c.z_interval;
    BoxWall walls[3];
    BoxBounds b = Bounds(0, c.x_span, 0, 20, 0, 10);
    Draw(doc, walls, b);
    EXPECT_DOUBLE_EQ(doc.Settled.TickInterval[1], c.x_after) << c.name;
    EXPECT_EQ(doc.Settled.NumTicks[3], c.z_count) << c.name;
    EXPECT_EQ(walls[kBackWall].tickA, doc.Settled.TickInterval[1]) << c.name;
    EXPECT_EQ(walls[kSideWall].tickB, doc.Settled.TickInterval[3]) << c.name;
  }
}

TEST(Draw3DAxis, AutomaticTicksAreChosen) {
  PlotDocument doc = View(45, 30, 0);
  // Starting from 0 shows that a positive interval was really chosen by the call. The upper limit
  // of half the span means that at least two intervals fit on the axis.
  doc.Settled.TickInterval[1] = doc.Settled.TickInterval[2] = doc.Settled.TickInterval[3] = 0;
  BoxWall walls[3];
  BoxBounds b = Bounds(0, 10, 0, 20, 0, 4);
  Draw(doc, walls, b);
  for (int a = 1; a <= 3; ++a) {
    EXPECT_GT(doc.Settled.TickInterval[a], 0) << a;
    EXPECT_LE(doc.Settled.TickInterval[a], (a == 1 ? 10 : a == 2 ? 20 : 4) / 2.0) << a;
  }
  EXPECT_EQ(walls[kFloorWall].tickB, doc.Settled.TickInterval[2]);
}

// Automatic ticks take the coarse steps 1, 2, 2.5, 3 and 5 times a power of ten on every axis; counted ticks only
// on a manually scaled X axis.
TEST(Draw3DAxis, CoarseStepsByTickMode) {
  // The raw steps are 12 / 8 = 1.5, 28 / 8 = 3.5 and 4.8 / 8 = 0.6, none of them a coarse step, so
  // the two kinds of rounding give different results. In the second row X alone becomes coarse
  // (2), while Y and Z keep 4 and 0.6.
  const struct {
    int method, manual;
    double x, y, z;  // steps of 0..12, 0..28 and 0..4.8 in eight intervals
  } cases[] = {
      {0, 0, 2, 5, 0.5},
      {1, 1, 2, 4, 0.6},
      {1, 0, 1.5, 4, 0.6},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " manual " << c.manual);
    PlotDocument doc = View(45, 30, c.method);
    doc.ManualScaleFlags = c.manual;
    BoxWall walls[3];
    BoxBounds b = Bounds(0, 12, 0, 28, 0, 4.8);
    Draw(doc, walls, b);
    EXPECT_DOUBLE_EQ(doc.Settled.TickInterval[1], c.x);
    EXPECT_DOUBLE_EQ(doc.Settled.TickInterval[2], c.y);
    EXPECT_DOUBLE_EQ(doc.Settled.TickInterval[3], c.z);
  }
}

}  // namespace
