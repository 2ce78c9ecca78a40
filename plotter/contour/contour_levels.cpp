/*
 * Measures the data in view and turns the result, or a custom list, into contour levels.
 * kv_ZStatsInExtents walks grid nodes or points through a shared StatsWalk and fills a DrawnPart.
 * The automatic levels read their range from Drawn, so the statistics must be there before
 * kv_ContourLevelRange runs. Custom levels and automatic ones both leave their ends in
 * Settled.ContourLow and Settled.ContourHigh.
 */
#include "contour/contour_levels.h"

#include <algorithm>
#include <cmath>

#include "surface4d/nice_interval.h"

inline namespace kv_contour {

void kv_SortContourLevels(PlotDocument &doc) {
  double *level = doc.ContourLevelValue;  // [1..256]
  int n = std::min(doc.NumLevels, kMaxContourLevels);
  if (n <= 1) {
    doc.Settled.ContourLow = doc.Settled.ContourHigh = level[1];
    return;
  }
  // Slot 0 is unused, hence level + 1. Sorting brings equal values together, which std::unique
  // needs: {5, 1, 5, 3} becomes {1, 3, 5} with count 3. Slots past the new count keep leftovers.
  std::sort(level + 1, level + n + 1);
  n = static_cast<int>(std::unique(level + 1, level + n + 1) - (level + 1));
  doc.NumLevels = n;
  doc.Settled.ContourLow = level[1];
  doc.Settled.ContourHigh = level[n];
}

void kv_ContourLevelRange(PlotDocument &doc, int &count) {
  kv_ContourLevelRange(doc, count, doc.Settled.ContourLow, doc.Settled.ContourHigh);
}

void kv_ContourLevelRange(const PlotDocument &doc, int &count, double &lowLevel, double &highLevel) {
  double a = doc.Drawn.ZStatMin, b = doc.Drawn.ZStatMax;
  if (a >= b) std::swap(a, b);
  if (a == b) {
    const double g = a == 0 ? 0.5 : static_cast<double>(0.05f) * std::fabs(a);
    a -= g;
    b += g;
  }
  const double step = kv_NiceContourInterval(a, b, std::max(count, 1));
  if (!(step > 0)) return;  // a range that cannot be measured keeps the levels it has
  double low = step * std::trunc(a / step), high = step * std::trunc(b / step);
  const bool lines = doc.ContourMethod == 1;
  if (lines) {
    if (low < a) low += step;
    if (high > b) high -= step;
  } else {
    if (low > a) low -= step;
    if (high < b) high += step;
  }
  const double k = std::trunc((high - low) / step - 0.5);
  if (lines) count = static_cast<int>(k) + 2;
  if (doc.ContourMethod == 0) count = static_cast<int>(k) + 1;
  lowLevel = low;
  highLevel = high;
}

namespace {

struct StatsWalk {
  const PlotDocument &doc;
  DrawnPart &stats;
  double sum = 0;
  long long counted = 0;

  bool inView(double x, double y) const {
    return doc.Settled.ExtentXLow <= x && x <= doc.Settled.ExtentXHigh && doc.Settled.ExtentYLow[1] <= y &&
           y <= doc.Settled.ExtentYHigh[1];
  }
  void count(double x, double y, double z) {
    stats.ZStatMin = std::min(stats.ZStatMin, z);
    stats.ZStatMax = std::max(stats.ZStatMax, z);
    stats.XStatMin = std::min(stats.XStatMin, x);
    stats.XStatMax = std::max(stats.XStatMax, x);
    stats.YStatMin = std::min(stats.YStatMin, y);
    stats.YStatMax = std::max(stats.YStatMax, y);
    sum += z;
    ++counted;
  }
};

void WalkGrid(StatsWalk &w) {
  const PlotDocument &d = w.doc;
  if (d.GridData == nullptr || d.GridNx < 1 || d.GridNy < 1) return;
  const double dx = (d.GridXMax - d.GridXMin) / d.GridNx, dy = (d.GridYMax - d.GridYMin) / d.GridNy;
  // GridNx and GridNy count intervals, so there is one node more each way. Values are stored row
  // by row with x running fastest.
  for (int i = 1; i <= d.GridNx + 1; ++i) {
    const double x = (i - 1) * dx + d.GridXMin;
    if (!(d.Settled.ExtentXLow <= x && x <= d.Settled.ExtentXHigh)) continue;
    for (int j = 1; j <= d.GridNy + 1; ++j) {
      const double y = (j - 1) * dy + d.GridYMin;
      const double z = d.GridData[(j - 1) * static_cast<long long>(d.GridNx + 1) + (i - 1)];
      if (w.inView(x, y) && z >= kMissingGridValue) w.count(x, y, z);  // NaN fails the test too
    }
  }
}

void WalkPoints(StatsWalk &w, const double *p, long long n) {
  if (p == nullptr) return;
  for (long long k = 0; k < n; ++k, p += 3)
    if (w.inView(p[0], p[1])) w.count(p[0], p[1], p[2]);
}

}  // namespace

void kv_ZStatsInExtents(const PlotDocument &doc, DrawnPart &stats) {
  if (doc.Zoomed == 0 && doc.ManualScaleFlags == 0) {
    stats.ZStatMin = doc.DataMin, stats.ZStatMax = doc.DataMax, stats.ZStatMean = doc.DataMean;
    stats.XStatMin = doc.DataXMin, stats.XStatMax = doc.DataXMax;
    stats.YStatMin = doc.Settled.YDataLow[1], stats.YStatMax = doc.Settled.YDataHigh[1];
    return;
  }
  // The limits start crossed, each minimum at the whole-data maximum and the reverse, so the
  // values in view pull them into place. This needs whole-data ranges that cover the data.
  stats.ZStatMin = doc.DataMax, stats.ZStatMax = doc.DataMin, stats.ZStatMean = 0;
  stats.XStatMin = doc.DataXMax, stats.XStatMax = doc.DataXMin;
  stats.YStatMin = doc.Settled.YDataHigh[1], stats.YStatMax = doc.Settled.YDataLow[1];
  StatsWalk w{doc, stats};
  switch (doc.DocumentKind) {
    case kKindGrid: WalkGrid(w); break;
    case kKindScattered: WalkPoints(w, doc.PointData, doc.NumNodes); break;
    case kKindXYZSets:
      // Each set occupies NumNodes triples of x, y, z, however few points it uses: with NumNodes
      // 100, set 3 starts 600 doubles in.
      for (int s = 1; s <= std::clamp(doc.NumCurves, 0, kMaxCurves); ++s)
        WalkPoints(w, doc.PointData + 3LL * doc.NumNodes * (s - 1), doc.NumPoints[s]);
      break;
    default: return;
  }
  // Keeps the crossed starting limits from reaching the caller, and avoids dividing by zero.
  if (w.counted == 0) {
    stats.ZStatMin = stats.ZStatMax = stats.ZStatMean = 0;
    stats.XStatMin = stats.XStatMax = stats.YStatMin = stats.YStatMax = 0;
    return;
  }
  stats.ZStatMean = w.sum / static_cast<double>(w.counted);
}

}  // namespace kv_contour
