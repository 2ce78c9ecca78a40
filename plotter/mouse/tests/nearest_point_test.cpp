// The data point under a position on an XY plot: points within the tolerance, the nearer end of a line segment,
// and curves that take no part.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "mouse/mouse_state.h"
#include "mouse/nearest_point.h"
#include "mouse_fixture.h"

namespace {

class NearestPointTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Curve(1, {10, 20, 30, 40, 90}, {10, 20, 10, 20, 10});
    Curve(2, {20, 50}, {20, 30});
  }
};

TEST_F(NearestPointTest, FindsPointsAndSegmentEnds) {
  struct Case {
    const char *what;
    POINT at;
    int segments;
    int curve, index;
    void (*prepare)(PlotDocument &);
  } cases[] = {
      {"exactly on a point, a later curve on the same spot", Pixel(20, 20), 0, 1, 2, nullptr},
      {"three pixels off", {Pixel(30, 10).x + 3, Pixel(30, 10).y}, 0, 1, 3, nullptr},
      {"five pixels off, no segments", {204, 397}, 0, 0, 0, nullptr},
      {"five pixels off, on the line: its nearer end", {204, 397}, 1, 1, 1, nullptr},
      {"on the line nearer the far end", {296, 303}, 1, 1, 2, nullptr},
      {"far from everything", Pixel(60, 35), 1, 0, 0, nullptr},
      {"a curve without lines has no segments", {204, 397}, 1, 0, 0, [](PlotDocument &d) { d.LineType[1] = 0; }},
      {"a hidden curve is skipped", Pixel(20, 20), 0, 2, 1, [](PlotDocument &d) { d.CurveHidden[1] = 1; }},
      {"an error curve is skipped", Pixel(20, 20), 0, 2, 1, [](PlotDocument &d) { d.HoldsErrorValues[1] = 1; }},
      {"a point beyond the X extents is skipped", Pixel(90, 10), 0, 0, 0, nullptr},
      {"a point beyond the Y extents is skipped", Pixel(20, 45), 0, 0, 0, [](PlotDocument &d) { kv_Y(d, 2, 1) = 45; }},
      {"a reversed X range still finds points",
       {700, 300},
       0,
       1,
       2,
       [](PlotDocument &d) { d.Settled.ExtentXLow = 80, d.Settled.ExtentXHigh = 0; }},
      {"the note dialog widens the tolerance", Pixel(25, 25), 0, 1, 2,
       [](PlotDocument &) { kv_Mouse().NotePicking = 1; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.prepare != nullptr) c.prepare(Doc());
    POINT found{-1, -1};
    int curve = -1, index = -1;
    kv_Mouse().PickedX = kv_Mouse().PickedY = -1;
    kv_FindNearestPoint(1, c.at, found, curve, index, c.segments);
    EXPECT_EQ(curve, c.curve);
    EXPECT_EQ(index, c.index);
    if (c.curve != 0) {
      EXPECT_EQ(kv_Mouse().PickedX, kv_X(Doc(), c.index, c.curve));
      EXPECT_EQ(kv_Mouse().PickedY, kv_Y(Doc(), c.index, c.curve));
      if (Doc().Settled.ExtentXLow < Doc().Settled.ExtentXHigh) {
        EXPECT_EQ(found.x, Pixel(kv_Mouse().PickedX, kv_Mouse().PickedY).x);
        EXPECT_EQ(found.y, Pixel(kv_Mouse().PickedX, kv_Mouse().PickedY).y);
      }
    }
    TearDown();
  }
  SetUp();
}

// A long ascending curve searched from the first point the cursor can reach gives what a search of every point
// gives.
TEST_F(NearestPointTest, LongAscendingCurveMatchesAFullSearch) {
  const int n = 4000;
  std::vector<double> x(n), y(n);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(0, 40);
  for (int i = 0; i < n; ++i) x[i] = 80.0 * i / n, y[i] = value(random);
  Curve(1, x, y);
  Doc().NumCurves = 1;
  std::uniform_int_distribution<int> px(90, 910), py(90, 510);
  int hits = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const POINT at{px(random), py(random)};
    int64_t best = 17;
    int want = 0;
    for (int i = 0; i < n; ++i) {
      const POINT p = Pixel(x[i], y[i]);
      const int64_t dx = p.x - at.x, dy = p.y - at.y, d = dx * dx + dy * dy;
      if (d < best) best = d, want = i + 1;
      if (d == 0) break;
    }
    if (best == 16) continue;  // a point exactly at the tolerance beyond the pointer ends the walk along the curve
    POINT found{};
    int curve = 0, index = 0;
    kv_FindNearestPoint(1, at, found, curve, index, 0);
    EXPECT_EQ(index, want) << at.x << "," << at.y;
    hits += want != 0;
  }
  EXPECT_GT(hits, 10);  // the trials do reach points
}

// A Z grid of 9 by 5 nodes, ten units apart: the node under the pointer within the tolerance, none in a 3D view.
TEST_F(NearestPointTest, GridNodes) {
  PlotDocument &d = Doc();
  d.DocumentKind = kKindGrid;
  d.GridNx = 8, d.GridNy = 4;
  int result = 0;
  kv_AllocGridArray(1, result);
  ASSERT_EQ(result, 0);
  for (int k = 0; k < 45; ++k) d.GridData[k] = 100 + k;
  struct Case {
    POINT at;
    int view3d, column, row;
  } cases[] = {
      {Pixel(20, 10), 0, 3, 2}, {{Pixel(80, 40).x - 2, Pixel(80, 40).y + 3}, 0, 9, 5},
      {Pixel(0, 0), 0, 1, 1},   {Pixel(25, 10), 0, 0, 0},
      {Pixel(20, 10), 1, 0, 0},
  };
  for (const Case &c : cases) {
    d.Settled.View3D = c.view3d;
    POINT found{};
    int column = -1, row = -1;
    kv_Mouse().PickedZ = -1;
    kv_FindNearestPoint(1, c.at, found, column, row, 0);
    EXPECT_EQ(column, c.column) << c.at.x << "," << c.at.y;
    EXPECT_EQ(row, c.row) << c.at.x << "," << c.at.y;
    if (c.column != 0) {
      EXPECT_EQ(kv_Mouse().PickedX, 10.0 * (c.column - 1));
      EXPECT_EQ(kv_Mouse().PickedZ, 100 + (c.row - 1) * 9 + (c.column - 1));
      EXPECT_EQ(found.x, Pixel(kv_Mouse().PickedX, kv_Mouse().PickedY).x);
    }
  }
}

// The scattered points of a document that is not the active one are placed by that document's own plot rectangle:
// X 0..80 over pixels 0..800 and Y 0..40 over pixels 400..0, where the active document's would put them elsewhere.
TEST_F(NearestPointTest, ScatteredPointsOfAnotherDocument) {
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  PlotDocument &d = *kv_Document(2);
  d.DocumentKind = kKindScattered;
  d.ScaleType = 1;
  d.Drawn.PlotRect[0] = 0, d.Drawn.PlotRect[1] = 400, d.Drawn.PlotRect[2] = 800, d.Drawn.PlotRect[3] = 0;
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 80, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 40;
  d.NumNodes = 2;
  int result = 0;
  kv_AllocPointArray(2, 1, result);
  ASSERT_EQ(result, 0);
  const double nodes[] = {10, 10, 5, 60, 30, 7};
  std::copy(std::begin(nodes), std::end(nodes), d.PointData.get());
  for (const int node : {1, 2}) {
    const POINT at{static_cast<LONG>(nodes[3 * node - 3] * 10), static_cast<LONG>(400 - nodes[3 * node - 2] * 10)};
    POINT found{};
    int curve = -1, index = -1;
    kv_FindNearestPoint(2, at, found, curve, index, 0);
    EXPECT_EQ(index, node);
    EXPECT_EQ(found.x, at.x);
    EXPECT_EQ(found.y, at.y);
    EXPECT_EQ(kv_Mouse().PickedZ, nodes[3 * node - 1]);
  }
}

}  // namespace
