#include <algorithm>
#include <vector>

#include "surface4d/branches.h"
#include "surface4d/extent_data.h"
#include "surface4d/extent_rules.h"

inline namespace kv_surface4d {

namespace {

bool Valid(double z) { return z > kMissingValueLimit && std::isfinite(z); }

// The columns of a grid held row by row (X fastest), in ascending order as the sums take them (i outer, j inner):
// copied a strip of columns at a time, so that a column reads as one run instead of one value a row. With `flush`
// each value is flushed in the grid as it is copied.
class GridColumns {
 public:
  GridColumns(double *grid, long long nx, long long ny, bool flush)
      : grid_(grid), nx_(nx), ny_(ny), flush_(flush), buffer_(static_cast<size_t>((std::min(kStrip, nx) + 1) * ny)) {}

  // Column i (from 0, ascending); column i - 1 stays readable beside it.
  const double *Column(long long i) {
    if (i >= end_) Load(i);
    return &buffer_[static_cast<size_t>((i - first_) * ny_)];
  }

 private:
  static constexpr long long kStrip = 32;

  // Columns i - 1 to i + kStrip - 1.
  void Load(long long i) {
    first_ = std::max(0LL, i - 1), end_ = std::min(nx_, i + kStrip);
    for (long long j = 0; j < ny_; ++j) {
      double *row = grid_ + j * nx_;
      for (long long k = first_; k < end_; ++k) {
        if (flush_) kv_FlushTiny(row[k]);
        buffer_[static_cast<size_t>((k - first_) * ny_ + j)] = row[k];
      }
    }
  }

  double *grid_;
  const long long nx_, ny_;
  const bool flush_;
  long long first_ = 0, end_ = 0;
  std::vector<double> buffer_;
};

}  // namespace

void kv_GridExtents(PlotDocument &doc) {
  doc.DataXMin = doc.CurveXMin[1] = doc.CurveXMin[0] = doc.GridXMin;
  doc.DataXMax = doc.CurveXMax[1] = doc.CurveXMax[0] = doc.GridXMax;
  doc.Settled.YDataLow[1] = doc.CurveYMin[1] = doc.CurveYMin[0] = doc.GridYMin;
  doc.Settled.YDataHigh[1] = doc.CurveYMax[1] = doc.CurveYMax[0] = doc.GridYMax;

  double *grid = kv_GridValues(doc);
  const long long nx = doc.GridNx + 1LL, ny = doc.GridNy + 1LL;

  double sum = 0, area = 0, low = doc.DataMin, high = doc.DataMax;
  long long n = 0;
  GuardedSquares squares;
  if (grid != nullptr) {
    // Values flushed, range, sums and, beside them, the surface area: two triangles a cell; a cell with a missing
    // corner has no surface and is left out.
    const double dx = (doc.GridXMax - doc.GridXMin) / doc.GridNx, dy = (doc.GridYMax - doc.GridYMin) / doc.GridNy;
    GridColumns columns(grid, nx, ny, true);
    for (long long i = 0; i < nx; ++i) {
      const double *right = columns.Column(i);
      for (long long j = 0; j < ny; ++j) {
        const double v = right[j];
        if (!Valid(v)) continue;
        if (n == 0) low = high = v;
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
        squares.Add(v);
        ++n;
      }
      if (i == 0) continue;
      const double *left = columns.Column(i - 1);
      for (long long j = 0; j + 1 < ny; ++j) {
        const double z1 = left[j], z2 = right[j], z3 = right[j + 1], z4 = left[j + 1];
        if (!Valid(z1) || !Valid(z2) || !Valid(z3) || !Valid(z4)) continue;
        const double p1[3] = {0, 0, z1}, p2[3] = {dx, 0, z2}, p3[3] = {dx, dy, z3}, p4[3] = {0, dy, z4};
        area += kv_TriangleArea(p1, p2, p3) + kv_TriangleArea(p1, p3, p4);
      }
    }
  }
  // A grid without a valid value keeps its former range and gets zero statistics.
  doc.DataMin = low, doc.DataMax = high;
  doc.CurveMean[1] = n > 0 ? sum / n : 0;
  doc.CurveRms[1] = squares.Root(static_cast<double>(n), kGridRmsOverflow);
  doc.DataMean = doc.CurveMean[1];
  doc.CurveZMin[0] = doc.CurveZMin[1] = doc.DataMin;
  doc.CurveZMax[0] = doc.CurveZMax[1] = doc.DataMax;
  doc.CurveStdDev[1] = doc.CurveLength[1] = 0;
  doc.CurveArea[1] = grid != nullptr ? area : 0;

  if (n > 1) {
    GuardedSquares deviations;
    GridColumns columns(grid, nx, ny, false);
    for (long long i = 0; i < nx; ++i) {
      const double *column = columns.Column(i);
      for (long long j = 0; j < ny; ++j)
        if (Valid(column[j])) deviations.AddDeviation(column[j] - doc.CurveMean[1]);
    }
    doc.CurveStdDev[1] = deviations.Root(static_cast<double>(n - 1), kStdDevOverflow);
  }

  kv_SettleLevels(doc);
  kv_ScaleFactorStep(doc, doc.DataMin, doc.DataMax);
  kv_FinishExtents(doc);
}

}  // namespace kv_surface4d
