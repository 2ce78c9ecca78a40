#include <algorithm>

#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"

inline namespace kv_surface4d {

namespace {

bool Valid(double z) { return z > kMissingValueLimit && std::isfinite(z); }

}  // namespace

void kv_GridExtents(PlotDocument &doc) {
  doc.DataXMin = doc.CurveXMin[1] = doc.CurveXMin[0] = doc.GridXMin;
  doc.DataXMax = doc.CurveXMax[1] = doc.CurveXMax[0] = doc.GridXMax;
  doc.YDataLow[1] = doc.CurveYMin[1] = doc.CurveYMin[0] = doc.GridYMin;
  doc.YDataHigh[1] = doc.CurveYMax[1] = doc.CurveYMax[0] = doc.GridYMax;

  double *grid = kv_GridValues(doc);
  const long long nx = doc.GridNx + 1LL, ny = doc.GridNy + 1LL;
  auto z = [&](long long i, long long j) -> double & { return grid[i + nx * j]; };

  double sum = 0;
  long long n = 0;
  GuardedSquares squares;
  if (grid != nullptr) {
    for (long long i = 0; i < nx; ++i) {
      for (long long j = 0; j < ny; ++j) {
        double &v = z(i, j);
        kv_FlushTiny(v);
        if (!Valid(v)) continue;
        if (n == 0) doc.DataMin = doc.DataMax = v;
        doc.DataMin = std::min(doc.DataMin, v);
        doc.DataMax = std::max(doc.DataMax, v);
        sum += v;
        squares.Add(v);
        ++n;
      }
    }
  }
  // A grid without a valid value keeps its former range and gets zero statistics.
  doc.CurveMean[1] = n > 0 ? sum / n : 0;
  doc.CurveRms[1] = squares.Root(static_cast<double>(n), kGridRmsOverflow);
  doc.DataMean = doc.CurveMean[1];
  doc.CurveZMin[0] = doc.CurveZMin[1] = doc.DataMin;
  doc.CurveZMax[0] = doc.CurveZMax[1] = doc.DataMax;
  doc.CurveStdDev[1] = doc.CurveArea[1] = doc.CurveLength[1] = 0;

  if (n > 1) {
    GuardedSquares deviations;
    for (long long i = 0; i < nx; ++i)
      for (long long j = 0; j < ny; ++j)
        if (Valid(z(i, j))) deviations.AddDeviation(z(i, j) - doc.CurveMean[1]);
    doc.CurveStdDev[1] = deviations.Root(static_cast<double>(n - 1), kStdDevOverflow);
  }

  // Surface area: two triangles a cell; a cell with a missing corner has no surface and is left out.
  if (grid != nullptr) {
    double dx = (doc.GridXMax - doc.GridXMin) / doc.GridNx, dy = (doc.GridYMax - doc.GridYMin) / doc.GridNy;
    double area = 0;
    for (long long i = 0; i + 1 < nx; ++i) {
      for (long long j = 0; j + 1 < ny; ++j) {
        double z1 = z(i, j), z2 = z(i + 1, j), z3 = z(i + 1, j + 1), z4 = z(i, j + 1);
        if (!Valid(z1) || !Valid(z2) || !Valid(z3) || !Valid(z4)) continue;
        const double p1[3] = {0, 0, z1}, p2[3] = {dx, 0, z2}, p3[3] = {dx, dy, z3}, p4[3] = {0, dy, z4};
        area += kv_TriangleArea(p1, p2, p3) + kv_TriangleArea(p1, p3, p4);
      }
    }
    doc.CurveArea[1] = area;
  }

  kv_SettleLevels(doc);
  kv_ScaleFactorStep(doc, doc.DataMin, doc.DataMax);
  kv_FinishExtents(doc);
}

}  // namespace kv_surface4d
