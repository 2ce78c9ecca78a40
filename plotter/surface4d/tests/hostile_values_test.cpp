// Values that cannot be placed on an axis, empty documents and counts that lie about the blocks: the extents stay
// finite, nothing is read past a block and nothing divides by zero.
#include <cmath>
#include <cstring>
#include <limits>

#include "extents_fixture.h"

namespace {

using HostileValues = ExtentsTest;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

void ExpectFiniteExtents(const PlotDocument &d, const char *name) {
  EXPECT_TRUE(
      Finite({d.DataXMin,       d.DataXMax,           d.Settled.YDataLow[1], d.Settled.YDataHigh[1], d.DataMin,
              d.DataMax,        d.DataMean,           d.CurveXMin[0],        d.CurveXMax[0],         d.CurveYMin[0],
              d.CurveYMax[0],   d.CurveMean[1],       d.CurveStdDev[1],      d.CurveRms[1],          d.CurveArea[1],
              d.CurveLength[1], d.Settled.ContourLow, d.Settled.ContourHigh, d.ScaleFactorX,         d.ScaleFactorY,
              d.ScaleFactorZ}))
      << name;
  // XY and one-dimensional documents have no levels; a refused XYZV document keeps the ones it had.
  bool refused = d.DocumentKind == kKindXYZV && d.NumCurves == 0;
  if (d.DocumentKind != kKindXY && d.DocumentKind != kKindOneD && !refused) {
    EXPECT_GE(d.NumLevels, 1) << name;
    EXPECT_LE(d.NumLevels, kMaxContourLevels) << name;
  }
}

TEST_F(HostileValues, NotANumberAndInfinityInEveryKind) {
  for (int scale : {1, 2, 4, 6, 8, 9, 13, 15, 16}) {
    SetCurves({{{kNaN, 1}, {kInf, 2}, {1, -kInf}, {2, kNaN}, {3, 4}}, {{-kInf, kInf}}});
    Doc().ScaleType = scale;
    Doc().BarChartOptions = 0x02;
    Run();
    ExpectFiniteExtents(Doc(), "XY");
    EXPECT_EQ(X(1, 1), 0);     // a NaN becomes 0 in the data
    EXPECT_EQ(X(2, 1), kInf);  // an infinity stays in the data but takes no part
  }
  SetGrid(1, 1, 0, 1, 0, 1, {kNaN, kInf, -kInf, 2});
  Run();
  ExpectFiniteExtents(Doc(), "grid");
  EXPECT_EQ(Doc().DataMax, 2);
  SetPoints(kKindScattered, {{0, 0, kInf}, {kNaN, 1, 2}, {1, kInf, 3}, {2, 2, 5}});
  SetTriangles({{1, 2, 3}, {2, 3, 4}, {2, 4, 9}});
  Run();
  ExpectFiniteExtents(Doc(), "scattered");
  SetPoints(kKindXYZV, {{0, 0, 0, kNaN}, {1, 1, 1, kInf}, {2, 2, 2, 1}, {3, 3, 3, 2}});
  Run();
  ExpectFiniteExtents(Doc(), "XYZV");
  SetSets(kKindXYZVSets, {{{0, 0, 0, kNaN}, {1, 1, 1, 2}}, {{kInf, 0, 0, 1}}});
  Run();
  ExpectFiniteExtents(Doc(), "XYZV sets");
  SetGroups({{kNaN, kInf, 1, 2}, {-kInf}});
  Doc().DrawWhiskers = 1;
  Doc().BoxBasis = 1;
  Run();
  ExpectFiniteExtents(Doc(), "groups");
}

TEST_F(HostileValues, EmptyDocumentsKeepTheirExtents) {
  for (int kind : {kKindXY, kKindScattered, kKindXYZSets, kKindXYZV, kKindXYZVSets, kKindOneD}) {
    std::memset(&Doc(), 0, sizeof(PlotDocument));
    Doc().DocumentKind = kind;
    Doc().ScaleType = 1;
    Doc().NumCurves = kind == kKindXYZSets || kind == kKindXYZVSets ? 2 : 0;
    Doc().NumPoints[1] = 5;  // a count without a block behind it
    Doc().NumNodes = 5;
    Doc().DataXMin = -3;
    Doc().DataXMax = 4;
    Run();
    ExpectFiniteExtents(Doc(), "empty");
    if (kind != kKindOneD) {
      EXPECT_EQ(Doc().DataXMin, -3) << kind;
      EXPECT_EQ(Doc().DataXMax, 4) << kind;
    }
  }
}

TEST_F(HostileValues, CountsBeyondTheBlocksAreBounded) {
  SetCurves({{{0, 1}, {1, 2}}});
  Doc().NumPoints[1] = 1000000;  // far more than the block holds
  Doc().NumCurves = 100;         // more curves than allocated
  Run();
  ExpectFiniteExtents(Doc(), "curves");
  SetPoints(kKindXYZSets, {{0, 0, 1}, {1, 1, 2}});
  Doc().NumCurves = 50;
  Doc().NumPoints[1] = 1 << 30;
  Run();
  ExpectFiniteExtents(Doc(), "sets");
  SetGrid(1, 1, 0, 1, 0, 1, {1, 2, 3, 4});
  Doc().GridNx = 5000;  // the block is smaller than the grid the counts say
  Run();
  ExpectFiniteExtents(Doc(), "grid");
  SetPoints(kKindScattered, {{0, 0, 1}, {1, 1, 2}, {1, 0, 3}});
  SetTriangles({{1, 2, 3}});
  Doc().NumTriangles = 1000;
  Doc().TriangleData[0].Node[2] = -7;
  Run();
  ExpectFiniteExtents(Doc(), "triangles");
  EXPECT_EQ(Doc().CurveArea[1], 0);
}

TEST_F(HostileValues, HugeRangesStillGetLevels) {
  SetPoints(kKindScattered, {{0, 0, -1e308}, {1, 1, 1e308}});
  Run();
  ExpectFiniteExtents(Doc(), "huge");
  EXPECT_EQ(Doc().DataMin, -1e308);
  EXPECT_EQ(Doc().DataMax, 1e308);
  EXPECT_GE(Doc().Settled.ContourLow, -1e308);
  EXPECT_LT(Doc().Settled.ContourLow, -8e307);
  EXPECT_LE(Doc().Settled.ContourHigh, 1e308);
  EXPECT_GT(Doc().Settled.ContourHigh, 8e307);
  EXPECT_GE(Doc().NumLevels, 17);  // levels 1e307 apart
  EXPECT_LE(Doc().NumLevels, 21);
  // A narrow range far from zero: quotients beyond the 32-bit range are not cut.
  SetGrid(1, 1, 0, 1, 0, 1, {1e10, 1e10 + 1e-4, 1e10, 1e10});
  Doc().NumLevels = 0;
  Run();
  ExpectFiniteExtents(Doc(), "narrow");
  EXPECT_GE(Doc().Settled.ContourLow, 1e10);
  EXPECT_LE(Doc().Settled.ContourHigh, 1e10 + 1e-4);
}

}  // namespace
