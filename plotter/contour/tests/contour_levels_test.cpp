// The level list, automatic levels and the statistics of the data in view.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "contour/contour_levels.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"

namespace {

// Builds a document from a plain list, shifting it to the 1-based level slots. NumLevels takes the
// full list size even when only the first kMaxContourLevels values fit, which lets a test pass in
// a count that is too large.
std::unique_ptr<PlotDocument> WithLevels(const std::vector<double> &levels) {
  auto doc = std::make_unique<PlotDocument>();
  doc->NumLevels = static_cast<int>(levels.size());
  for (size_t k = 0; k < levels.size() && k < kMaxContourLevels; ++k) doc->ContourLevelValue[k + 1] = levels[k];
  return doc;
}

// Checks order, count and both end levels together. Comparisons are exact, because sorting and
// dropping duplicates must not alter a value.
TEST(SortContourLevels, Table) {
  // The closest double above 1. It shows that only exactly equal levels are merged, with no
  // tolerance.
  const double next = std::nextafter(1.0, 2.0);
  struct Case {
    const char *name;
    std::vector<double> in;
    std::vector<double> out;
    double low, high;
  } cases[] = {
      {"sorted, duplicates dropped", {5, 1, 5, 3}, {1, 3, 5}, 1, 5},
      {"a run of equal values collapses", {2, 2, 2, 1}, {1, 2}, 1, 2},
      {"one level", {7}, {7}, 7, 7},
      {"values one bit apart both stay", {next, 1}, {1, next}, 1, next},
      {"negative values", {0, -3, -1}, {-3, -1, 0}, -3, 0},
  };
  for (const Case &c : cases) {
    auto doc = WithLevels(c.in);
    kv_SortContourLevels(*doc);
    ASSERT_EQ(doc->NumLevels, static_cast<int>(c.out.size())) << c.name;
    for (size_t k = 0; k < c.out.size(); ++k) EXPECT_EQ(doc->ContourLevelValue[k + 1], c.out[k]) << c.name;
    EXPECT_EQ(doc->Settled.ContourLow, c.low) << c.name;
    EXPECT_EQ(doc->Settled.ContourHigh, c.high) << c.name;
  }
}

TEST(SortContourLevels, CountsAreLimitedTo256AndZeroStays) {
  std::vector<double> many;
  for (int k = 300; k > 0; --k) many.push_back(k);
  auto doc = WithLevels(many);
  doc->NumLevels = 300;
  kv_SortContourLevels(*doc);
  EXPECT_EQ(doc->NumLevels, 256);
  EXPECT_EQ(doc->ContourLevelValue[1], 45);  // the first 256 values, 300 down to 45, sorted
  EXPECT_EQ(doc->Settled.ContourHigh, 300);

  // With a count of 0, slot 1 still supplies both ends, so the 9 placed there must come back
  // although it is not a counted level.
  auto none = WithLevels({});
  none->ContourLevelValue[1] = 9;
  kv_SortContourLevels(*none);
  EXPECT_EQ(none->NumLevels, 0);
  EXPECT_EQ(none->Settled.ContourLow, 9);
  EXPECT_EQ(none->Settled.ContourHigh, 9);
}

// Runs the same data through different methods to show how the ends are rounded. For negative
// data, -9.87 truncates to -9 and is moved out to -10, while -0.13 truncates to 0 and already
// encloses the data. In the last case 0..4.5 fits one band of 5.
TEST(ContourLevelRange, Table) {
  struct Case {
    const char *name;
    int method;
    double zMin, zMax;
    int count;
    double low, high;
    int countOut;
  } cases[] = {
      {"bands enclose the data", 0, 0.13, 9.87, 10, 0, 10, 10},
      {"lines stay inside the data", 1, 0.13, 9.87, 10, 1, 9, 9},
      {"other styles keep the count", 6, 0.13, 9.87, 10, 0, 10, 10},
      {"reversed statistics are ordered", 0, 9.87, 0.13, 10, 0, 10, 10},
      {"an empty range at 0 widens by a half", 0, 0, 0, 10, -0.5, 0.5, 10},
      {"negative data", 0, -9.87, -0.13, 10, -10, 0, 10},
      {"a count below 1 counts as 1", 0, 0, 4.5, 0, 0, 5, 1},
  };
  for (const Case &c : cases) {
    auto doc = std::make_unique<PlotDocument>();
    doc->ContourMethod = c.method;
    doc->Drawn.ZStatMin = c.zMin, doc->Drawn.ZStatMax = c.zMax;
    int count = c.count;
    kv_ContourLevelRange(*doc, count);
    EXPECT_DOUBLE_EQ(doc->Settled.ContourLow, c.low) << c.name;
    EXPECT_DOUBLE_EQ(doc->Settled.ContourHigh, c.high) << c.name;
    EXPECT_EQ(count, c.countOut) << c.name;
    EXPECT_EQ(doc->Drawn.ZStatMin, c.zMin) << c.name;  // the statistics stay as they were
  }
}

// The factor 0.05f is slightly above 0.05 once widened to double, and this decides which step the
// ends land on. For z = 10 the lower end lies just under 9.5, so the low level is 9.4; for z = -10
// it lies just under -10.5, so truncation gives -10.5 and one more step leads to -10.6.
TEST(ContourLevelRange, AnEmptyRangeWidensByTheSinglePrecisionFactor) {
  for (double z : {10.0, -10.0}) {
    auto doc = std::make_unique<PlotDocument>();
    doc->Drawn.ZStatMin = doc->Drawn.ZStatMax = z;
    int count = 10;
    kv_ContourLevelRange(*doc, count);
    const double g = static_cast<double>(0.05f) * 10;  // 0.5000000074505806
    const double step = 0.1;
    EXPECT_NEAR(doc->Settled.ContourLow, step * std::trunc((z - g) / step) - (z > 0 ? 0 : step), 1e-12) << z;
    EXPECT_LE(doc->Settled.ContourLow, z - g) << z;
    EXPECT_GE(doc->Settled.ContourHigh, z + g) << z;
  }
}

// Supplies document 1 of the table as a grid whose nodes are one unit apart, so node i lies at x =
// i - 1 and node j at y = j - 1. The values in z run along x first and must number (nx + 1) * (ny
// + 1) to fill it.
class ZStatsTest : public DocumentTest {
 protected:
  PlotDocument &Grid(int nx, int ny, const std::vector<double> &z) {
    PlotDocument &d = *g_DocTable[1];
    d.DocumentKind = kKindGrid;
    d.GridNx = nx, d.GridNy = ny;
    d.GridXMin = 0, d.GridXMax = nx, d.GridYMin = 0, d.GridYMax = ny;
    int result = 0;
    // The call receives only the document number, so the grid's dimensions have to be set before
    // it.
    kv_AllocGridArray(1, result);
    // EXPECT rather than ASSERT, since a googletest ASSERT can only be used in a function that
    // returns void.
    EXPECT_EQ(result, 0);
    std::copy(z.begin(), z.end(), d.GridData.get());
    // The whole-data range, as the data extents leave it: the searches start from its ends.
    d.DataMin = 1e300, d.DataMax = -1e300, d.DataMean = 7;
    for (double v : z)
      if (v >= kMissingGridValue) d.DataMin = std::min(d.DataMin, v), d.DataMax = std::max(d.DataMax, v);
    d.DataXMin = 0, d.DataXMax = nx, d.Settled.YDataLow[1] = 0, d.Settled.YDataHigh[1] = ny;
    return d;
  }
};

// The four values average 2.5; getting 7 proves that the stored whole-data figures were copied and
// the grid was not walked.
TEST_F(ZStatsTest, WholeDataWhenNeitherZoomedNorManual) {
  PlotDocument &d = Grid(1, 1, {1, 2, 3, 4});
  kv_ZStatsInExtents(d, d.Drawn);
  EXPECT_EQ(d.Drawn.ZStatMin, 1);
  EXPECT_EQ(d.Drawn.ZStatMax, 4);
  EXPECT_EQ(d.Drawn.ZStatMean, 7);
  EXPECT_EQ(d.Drawn.XStatMax, 1);
}

TEST_F(ZStatsTest, GridNodesInsideTheExtentsCount) {
  // The marker is -1.0e37 rounded to single precision, which lies slightly above the double of the
  // same name. The double therefore falls below the marker and counts as a hole.
  const double missing = kMissingGridValue, below = -1.0e37;
  // 3 x 2 nodes: row j = 1 then row j = 2.
  struct Case {
    const char *name;
    double x0, x1, y0, y1;
    std::vector<double> z;
    double zmin, zmax, mean, xmin, xmax;
  } cases[] = {
      {"bounds are inclusive", 1, 2, 0, 1, {1, 2, 3, 4, 5, 6}, 2, 6, 4, 1, 2},
      {"the marker itself is a value, below it a hole",
       0,
       2,
       0,
       0,
       {missing, below, NAN},
       missing,
       missing,
       missing,
       0,
       0},
      {"nothing in view", 5, 6, 0, 1, {1, 2, 3, 4, 5, 6}, 0, 0, 0, 0, 0},
      {"reversed extents hold nothing", 2, 0, 0, 1, {1, 2, 3, 4, 5, 6}, 0, 0, 0, 0, 0},
  };
  // In the first case the x range 1..2 keeps nodes 2, 3, 5 and 6, whose mean is 4. The marker case
  // limits y to 0, so the second row, filled with 100, stays out of view.
  for (const Case &c : cases) {
    std::vector<double> z = c.z;
    z.resize(6, 100);
    PlotDocument &d = Grid(2, 1, z);
    // Without this flag the whole-data shortcut would answer and the extents would not be looked
    // at.
    d.Zoomed = 1;
    d.Settled.ExtentXLow = c.x0, d.Settled.ExtentXHigh = c.x1, d.Settled.ExtentYLow[1] = c.y0,
    d.Settled.ExtentYHigh[1] = c.y1;
    kv_ZStatsInExtents(d, d.Drawn);
    EXPECT_EQ(d.Drawn.ZStatMin, c.zmin) << c.name;
    EXPECT_EQ(d.Drawn.ZStatMax, c.zmax) << c.name;
    EXPECT_EQ(d.Drawn.ZStatMean, c.mean) << c.name;
    EXPECT_EQ(d.Drawn.XStatMin, c.xmin) << c.name;
    EXPECT_EQ(d.Drawn.XStatMax, c.xmax) << c.name;
  }
}

// Takes the walk through ManualScaleFlags instead of Zoomed. The points are x, y, z triples: (0,
// 0) and (1, 1) lie on the inclusive corners and give 5, 7 and mean 6, while (3, 3) with its 100
// is left out.
TEST_F(ZStatsTest, ScatteredPointsInsideTheExtentsCount) {
  PlotDocument &d = *g_DocTable[1];
  d.DocumentKind = kKindScattered;
  d.NumNodes = 3;
  int result = 0;
  kv_AllocPointArray(1, 1, result);
  ASSERT_NE(d.PointData, nullptr);
  const double nodes[] = {0, 0, 5, 1, 1, 7, 3, 3, 100};
  std::copy(nodes, nodes + 9, d.PointData.get());
  // The search limits start from these two ends swapped, so they must span the three values even
  // though 100 is out of view.
  d.DataMin = 5, d.DataMax = 100;
  d.ManualScaleFlags = 1;
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 1, d.Settled.ExtentYLow[1] = 0, d.Settled.ExtentYHigh[1] = 1;
  kv_ZStatsInExtents(d, d.Drawn);
  EXPECT_EQ(d.Drawn.ZStatMin, 5);
  EXPECT_EQ(d.Drawn.ZStatMax, 7);
  EXPECT_EQ(d.Drawn.ZStatMean, 6);
  EXPECT_EQ(d.Drawn.YStatMax, 1);
}

}  // namespace
